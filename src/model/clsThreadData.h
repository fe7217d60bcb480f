#pragma once
// The computed dimensions of the thread: diameters (at both ends for tapered standards), profile
// height, pre-drill hole, taper and helix angle. Lengths are millimetres; the nodes show them in
// the display unit. The node set follows the kind of standard and the thread type.
#include "model/DataObject.h"

#include <memory>

class clsThreadData : public DataObject {
public:
    // Root node "ThreadData" with the parallel-thread nodes, the pre-drill node included.
    clsThreadData();

    // Total cutting depth of the multi-tooth insert line (mm); not shown in the tree.
    double TrivaneThreadHeight() const { return m_TrivaneThreadHeight; }
    void SetTrivaneThreadHeight(double value) { m_TrivaneThreadHeight = value; }

    // Gets return the stored value, or the empty value when the property has no node now.
    QVariant EffectiveDiameter() const;
    QVariant MinorDiameter() const;
    QVariant ProfileHeight() const;
    QVariant NominalDiameter() const;
    QVariant MinorDiameterLarge() const;
    QVariant MinorDiameterSmall() const;
    QVariant MajorDiameterLarge() const;
    QVariant MajorDiameterSmall() const;

    // Sets store the value unchanged with the length unit; nothing when there is no node.
    void SetNominalDiameter(const QVariant& dia);
    void SetEffectiveDiameter(const QVariant& dia);
    void SetMinorDiameter(const QVariant& minorDia);
    void SetProfileHeight(const QVariant& profHeight);
    // Values not above 0 are stored as 0.
    void SetPredrillHoleDiameter(double preDrillDia);
    void SetMinorDiameterLarge(const QVariant& minorDia);
    void SetMinorDiameterSmall(const QVariant& minorDia);
    void SetMajorDiameterLarge(const QVariant& majorDia);
    void SetMajorDiameterSmall(const QVariant& majorDia);
    void SetEffectiveDiameterLarge(const QVariant& dia);
    void SetEffectiveDiameterSmall(const QVariant& dia);

    // Taper in inches per foot, stored unchanged without unit.
    void SetIPF(const QVariant& ipfValue);
    QVariant IPF() const;
    // Degrees. The get gives 0 without node and throws VbError for a value that is not a number.
    void SetHelixAngle(double Helix);
    double HelixAngle() const;

    // Rebuild the node set for a parallel or a tapered standard; ei is the thread type text
    // (the pre-drill node only for gTextInternal).
    void NonTaperStandard(const QString& ei);
    void TaperStandard(const QString& ei);
    // Remove or put back (as the last node) the pre-drill node.
    void ExternalThread();
    void InternalThread();

    void InitializeNodes();
    // bIsSummary does not change the rows.
    void GetData(NameValueRows& arr, bool bIsSummary = false) const;

private:
    void InitializePropertyTable();
    void MakeNodes(const QStringList& keys);
    int EntryOf(const QString& key) const;
    void SetLength(const QString& key, const QVariant& value);

    double m_TrivaneThreadHeight = 0;
};

extern std::unique_ptr<clsThreadData> gThreadData;
