#pragma once
// The machining data: material, grade, cutting speed and spindle speed (each recomputes the
// other from NominalDiameter), passes with their detail rows, type of passes, machining time and
// extra depth.
#include "model/DataObject.h"

#include <memory>

class clsCuttingData : public DataObject {
public:
    // Root node "CutData" with nine property nodes; "CutSpeed" is bound to the wizard's
    // txtSpeedUnit.
    clsCuttingData();

    // The extra-depth box's text, stored unchanged with the length unit.
    QVariant ExtraDepth() const;
    void SetExtraDepth(const QVariant& ExtraDepthHeight);
    // Key of the chosen type of passes ("ConstDepth", "ConstVolume", "ModVolume", "TrivanePass",
    // "Trivane"); not shown.
    void SetTypeOfPass(const QString& value) { m_TypeOfPass = value; }
    QString TypeOfPass() const { return m_TypeOfPass; }
    // Diameter (mm) linking cutting speed and spindle speed; not shown.
    void SetNominalDiameter(double dia) { m_NominalDiameter = dia; }
    // Depth (mm) of the final zero-cut pass; not shown.
    void SetZeroCut(double zc) { m_ZeroCut = zc; }
    double ZeroCut() const { return m_ZeroCut; }

    // Metres per minute; also stores the matching spindle speed while NominalDiameter is not 0.
    void SetCuttingSpeed(const QVariant& speed);
    // Revolutions per minute; also stores the matching cutting speed (failures ignored).
    void SetRPM(const QVariant& rpmVal);
    // Shows the cutting speed and the extra depth in the display unit now in force; no value
    // changes (a display-unit switch).
    void ShowInDisplayUnit();
    // Pair (N, PassesTable): N with one row per pass (columns 0 and 1).
    void SetNumberPasses(const QVariant& NumPasses);
    // The same pair; the rows come from columns 3 and 4 while gAccumulatedDetails is set.
    void SetNumberAcc(const QVariant& NumPasses);
    void SetTypePasses(const QVariant& typeOfpasses);
    // Minutes, stored as the text "m ' s ''"; a value that is not a number is stored unchanged,
    // a negative one not at all.
    void SetMachiningTime(const QVariant& MachTime);
    void SetMaterial(const QVariant& mat);
    void SetCarbide(const QVariant& carb);

    // 0 for the not-set marker; the empty value without node.
    QVariant CuttingSpeed() const;
    QVariant RPM() const;
    QVariant NumberPasses() const;
    QVariant Material() const;

    void InitializeNodes();
    void GetData(NameValueRows& arr) const { FillData(arr); }
    void ExpandNode(const QString& propertyName, bool modeEx) { ExpandProperty(propertyName, modeEx); }

private:
    void InitializePropertyTable();

    QString m_TypeOfPass;
    double m_NominalDiameter = 0;
    double m_ZeroCut = 0;
};

extern std::unique_ptr<clsCuttingData> gCuttingData;
