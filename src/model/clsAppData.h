#pragma once
// The application data: thread type and hand, standard, designation, nominal diameter, pitch,
// thread length, number of starts, and the lead computed from pitch and starts.
#include "model/DataObject.h"

#include <functional>
#include <memory>

class clsAppData : public DataObject {
public:
    // Makes the root node "Application" under the tree's top node and its nine property nodes;
    // binds the wizard's unit boxes for nominal diameter, pitch and thread length.
    clsAppData();

    void SetExternalInternal(const QString& ei);
    QString ExternalInternal() const;
    // The thread-type code "E" or "I", kept beside the thread type; "" before it is set.
    void SetEi(const QString& ei);
    QString ei() const;
    void SetRightLeft(const QString& RL);
    QString RightLeft() const;
    // First character of the hand.
    QString RL() const;
    // "designation@name" (or a ValueWithDetails whose value is such a text): the node keeps the
    // designation and shows the name.
    void SetStandard(const QVariant& Std);
    QVariant Standard() const;
    // Unit keyword from the standard's pitch unit; recomputes the lead.
    void SetPitch(const QVariant& ptch);
    QVariant pitch() const;
    QString PitchUnit() const;
    void SetThreadLength(const QVariant& leng);
    QVariant threadLength() const;
    void SetNumberStarts(int16_t num);
    int16_t NumberStarts() const;
    void SetNominalDiameter(const QVariant& nomDia);
    QVariant NominalDiameter() const;
    void SetThreadDesignation(const QVariant& thDesign);
    QVariant ThreadDesignation() const;

    void InitializeNodes();
    void GetData(NameValueRows& arr) const { FillData(arr); }
    void ExpandNode(const QString& propertyName, bool modeEx) { ExpandProperty(propertyName, modeEx); }
    // "ThreadDes" directly after "Std" / removed.
    void WithDesignation();
    void WithoutDesignation();
    // "NomDia" removed, or for "H90" put back after "NumStarts".
    void TaperStandard();
    // "NomDia" put back after "ThreadDes" (nothing without "ThreadDes").
    void NonTaperStandard();

    // Where the pitch unit of a standard comes from (the catalogue by default).
    std::function<QString(const QString& standard)> PitchUnitSource;

private:
    void InitializePropertyTable();
    void CalculateLead();
    void ShowNominalDiameterUnit();
};

extern std::unique_ptr<clsAppData> gAppData;
