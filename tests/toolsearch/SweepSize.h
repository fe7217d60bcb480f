#pragma once
// Shared by the tool-search sweep test and the sweep benchmark: the size box a user picks from on
// step 3, and the check that the thread the search ran on is the size picked.
#include "calc/clsCalculator.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"
#include "core/Globals.h"
#include "core/modHelpers.h"
#include "model/clsAppData.h"
#include "model/clsThreadData.h"
#include "wizard/frmKZWizard.h"

#include <QStringList>
#include <cmath>

namespace sweep {

inline double Number(const QVariant& v)
{
    try {
        return VariantToDouble(v);
    } catch (const VbError&) {
        return 0.0;
    }
}

// The size box the user sees: a closed size list shows its own box over the one that takes a
// typed size.
inline QComboBox* SizeBox(frmKZWizard* wizard)
{
    return wizard->cmbNomDiam[1]->isHidden() ? wizard->cmbNomDiam[0] : wizard->cmbNomDiam[1];
}

// The major or minor diameter the search works with: the large end of a tapered external thread,
// the small end of a tapered internal one.
inline double SearchDiameter(bool major)
{
    const QString std = VariantText(gAppData->Standard());
    if (!IsTaperedStandard(std))
        return Number(major ? gThreadData->NominalDiameter() : gThreadData->MinorDiameter());
    const bool internal = gAppData->ei() == QStringLiteral("I");
    if (major)
        return Number(internal ? gThreadData->MajorDiameterSmall() : gThreadData->MajorDiameterLarge());
    return Number(internal ? gThreadData->MinorDiameterSmall() : gThreadData->MinorDiameterLarge());
}

// Empty when the thread now defined is the named size of the current standard and pitch: its
// designation, and the major and minor diameters the calculation gives that size (and the size
// table, where it holds a minor diameter); otherwise what differs.
inline QStringList SizeFaults(const QString& name)
{
    QStringList faults;
    const QString designation = VariantText(gAppData->ThreadDesignation());
    if (designation != name)
        faults << QStringLiteral("the thread is %1").arg(designation);
    QString side = gAppData->ExternalInternal(), standard = VariantText(gAppData->Standard());
    QString size = name, pitch = VariantText(gAppData->pitch()), unit = gAppData->PitchUnit();
    const RecordsetPtr row = gDbConnection->Query(
        QStringLiteral("SELECT NomDia, IFNULL(MinorDia, 0) FROM ThreadSizes WHERE Standard = ?1 AND Designation = ?2 "
                       "AND abs(Pitch - ?3) < 0.0005"),
        {standard, name, Number(gAppData->pitch())});
    if (row->EOF_())
        return faults << QStringLiteral("no size %1 in the table").arg(name);
    double nominal = row->Fields(0).toDouble();
    const double tableMinor = row->Fields(1).toDouble();
    bool typed = false;
    double length = Number(gAppData->threadLength());
    int16_t starts = 1;
    double minor = 0, eff = 0, height = 0, predrill = 0, helix = 0, adj = 0, minorLarge = 0, effLarge = 0,
           majorLarge = 0, minorSmall = 0, effSmall = 0, majorSmall = 0, calcLength = 0;
    gCalculator->CalcDiameters(typed, length, side, standard, size, nominal, pitch, unit, starts, minor, eff, height,
                               predrill, helix, adj, minorLarge, effLarge, majorLarge, minorSmall, effSmall,
                               majorSmall, calcLength);
    double major = nominal;
    if (IsTaperedStandard(standard)) {
        const bool internal = gAppData->ei() == QStringLiteral("I");
        major = internal ? majorSmall : majorLarge;
        minor = internal ? minorSmall : minorLarge;
    }
    if (std::fabs(SearchDiameter(true) - major) > 1e-6 || std::fabs(SearchDiameter(false) - minor) > 1e-6)
        faults << QStringLiteral("searched with diameters %1 / %2, the size's are %3 / %4")
                      .arg(SearchDiameter(true))
                      .arg(SearchDiameter(false))
                      .arg(major)
                      .arg(minor);
    if (tableMinor > 0 && std::fabs(minor - tableMinor) > 1e-6)
        faults << QStringLiteral("minor diameter %1, the size table's is %2").arg(minor).arg(tableMinor);
    return faults;
}

} // namespace sweep
