/*
 * Answers questions about thread standards and thread sizes by running named stored queries and
 * reducing the first row to a text, a flag or a number. The builders in the unnamed namespace make
 * the parameter lists, while TextOf and FlagIn cover the lookups whose missing values need no
 * special treatment. Lookups asked over and over during a search go through a function-local
 * static CatalogueMemo, one per function, so equal keys of different lookups cannot collide. The
 * six dimension readers share ReadThreadDimension, which rewrites the caller's pitch text.
 * OpenStandardData stands apart: it hands out a record set instead of a single value.
 */
#include "catalogue/ThreadLookups.h"

#include "core/Globals.h"
#include "core/modHelpers.h"
#include "core/modUIStrings.h"
#include "catalogue/CatalogueMemo.h"
#include "catalogue/modDatabase.h"
#include "langmngr/IKZLanguageManager.h"

#include <optional>
#include <utility>

namespace {

ParameterSpec Param(const QString& name, int type, const QVariant& value)
{
    return ParameterSpec{name, type, value};
}

// Parameter list for the queries keyed by the numeric id; ByKey is its counterpart for those keyed
// by the standard's text key.
std::vector<ParameterSpec> ById(int standardId)
{
    return {Param(QStringLiteral("stdID"), ado::adNumeric, standardId)};
}

std::vector<ParameterSpec> ByKey(const QString& standard)
{
    return {Param(QStringLiteral("std"), ado::adBSTR, standard)};
}

// One thread of a standard; pitchType says whether the pitch goes as a number or as its text.
std::vector<ParameterSpec> ByThread(const QString& standard, const QString& externalInternal, int pitchType,
                                    const QString& pitchText, const QString& designation)
{
    // The pitch always travels as a QString, even when pitchType names a numeric type, so the
    // caller has to bring the text into a form that suits the type it passes.
    return {Param(QStringLiteral("std"), ado::adBSTR, standard),
            Param(QStringLiteral("EIVal"), ado::adBSTR, externalInternal),
            Param(QStringLiteral("pitchVal"), pitchType, pitchText),
            Param(QStringLiteral("thread"), ado::adBSTR, designation)};
}

QString TextOf(const QString& query, const std::vector<ParameterSpec>& params, int column = 0)
{
    return FirstText(RunStoredQuery(query, params), column);
}

// Column 0 of the first row as a flag; False for no row or Null.
bool FlagIn(const RecordsetPtr& rs)
{
    // The row test comes first because a column can only be read while the record set stands on a
    // row.
    if (!HasRow(rs))
        return false;
    const QVariant v = rs->Fields(0);
    return !v.isNull() && v.toBool();
}

// Runs its query on every call. IsTaperedStandard uses FlagIn directly instead, because its memo
// callback has to hand the record set out as well.
bool FlagOf(const QString& query, const QString& standard)
{
    return FlagIn(RunStoredQuery(query, ByKey(standard)));
}

} // namespace

QString ReadStandardName(int standardId)
{
    return TextOf(QStringLiteral("GetStandardName"), ById(standardId));
}

QString ReadStandardDescription(int standardId)
{
    // The Russian column follows the system-locale language, whatever the interface shows.
    const bool russian = gLanguageManager && gLanguageManager->GetLanguageName() == QLatin1String("Russian");
    // Without a language manager the flag is false, so column 0 is read.
    return TextOf(QStringLiteral("GetStandardDescription"), ById(standardId), russian ? 1 : 0);
}

QString ReadStandardDesignation(int standardId)
{
    return TextOf(QStringLiteral("GetStandardDesignation"), ById(standardId));
}

QString ReadStandardTolerance(int standardId)
{
    RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetStandardTolerance"), ById(standardId));
    // TextOf is not used here because it would turn a missing value into "". This way a missing
    // tolerance reads as gTextUndefined, while an empty text stored in the column comes back as it
    // is.
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return gTextUndefined;
    return rs->Fields(0).toString();
}

QString ReadPitchUnit(const QString& standard)
{
    // The key is replaced before the memo is asked, so "BSP", "BSW" and "W" share one entry and
    // one query. The match is exact: "BSPT" is looked up under its own name.
    const QString key = (standard == QLatin1String("BSP") || standard == QLatin1String("BSW"))
                            ? QStringLiteral("W") : standard;
    // Asked for every candidate run of a search.
    static CatalogueMemo<QString> memo;
    // The callback assigns its record set to the reference parameter as well as returning the
    // value, so the memo can see the record set behind a result. The other memoised lookups follow
    // the same pattern.
    return memo.get(key, [&](RecordsetPtr& rs) {
        rs = RunStoredQuery(QStringLiteral("GetPitchUnit"), ByKey(key));
        return FirstText(rs).trimmed();
    });
}

QString ReadStandardPicturePath(const QString& standard)
{
    const QString name = TextOf(QStringLiteral("GetStandardPicture"), ByKey(standard)).trimmed();
    // Without this test a standard that has no picture would yield the bare folder
    // "img/standards/", which a caller could not tell from a real path by checking for "".
    if (name.isEmpty())
        return QString();
    return QStringLiteral("img/standards/") + name;
}

bool IsTaperedStandard(const QString& standard)
{
    // Asked on every calculation and every candidate run of the search.
    static CatalogueMemo<bool> memo;
    return memo.get(standard, [&](RecordsetPtr& rs) {
        rs = RunStoredQuery(QStringLiteral("IsStandardTaper"), ByKey(standard));
        return FlagIn(rs);
    });
}

bool IsDiameterListStandard(const QString& standard)
{
    return FlagOf(QStringLiteral("IsDiametersInList"), standard);
}

bool IsDiameterTableStandard(const QString& standard)
{
    return FlagOf(QStringLiteral("IsNomDiaFromTable"), standard);
}

// Works as an optional override: the caller sets both angles to its own defaults first, and they
// survive when the catalogue has no complete pair. IsSymmetricProfile depends on this.
void ReadStandardFlankAngles(const QString& standard, double& angle1, double& angle2)
{
    // Asked for every candidate run of a search.
    static CatalogueMemo<std::optional<std::pair<double, double>>> memo;
    const auto angles = memo.get(standard, [&](RecordsetPtr& rs) -> std::optional<std::pair<double, double>> {
        rs = RunStoredQuery(QStringLiteral("GetStandardFlankAngels"), ByKey(standard));
        if (!HasRow(rs))
            return std::nullopt;
        const QVariant a1 = rs->Fields(0);
        const QVariant a2 = rs->Fields(1);
        // The angles count only as a pair. One Null column discards the other value too, so a
        // caller never ends up with one catalogue angle next to one default.
        if (a1.isNull() || a2.isNull())
            return std::nullopt;
        return std::pair{a1.toDouble(), a2.toDouble()};
    });
    // The memo holds an optional rather than a plain pair, so "no angles" stays distinct from a
    // stored pair of 0 and 0.
    if (!angles)
        return;
    angle1 = angles->first;
    angle2 = angles->second;
}

double ReadStandardRFCminimum(const QString& standard, bool internalThread)
{
    // Asked for every candidate run of a search.
    static CatalogueMemo<double> memo;
    // The thread side is part of the key because one standard has two values, one per side. With
    // the standard alone as key, whichever side was asked first would answer for both.
    return memo.get(standard + (internalThread ? QStringLiteral("\x1fI") : QStringLiteral("\x1fE")),
                    [&](RecordsetPtr& rs) {
                        rs = RunStoredQuery(QStringLiteral("GetStandardRFCminimum"), ByKey(standard));
                        // Column 0 decides for both sides: when it is Null the result is 0 even
                        // for an internal thread whose column 1 holds a value.
                        if (!HasRow(rs) || rs->Fields(0).isNull())
                            return 0.0;
                        const QVariant v = rs->Fields(internalThread ? 1 : 0);
                        return v.isNull() ? 0.0 : v.toDouble();
                    });
}

// Maps the kind to a query name, then reads one number. An unknown kind returns before the pitch
// text is converted, so in that case pitchText is unchanged and no query runs. Results are not
// memoised, so each call with a known kind reaches the database.
double ReadThreadDimension(const QString& kind, const QString& standard, const QString& externalInternal,
                           QString& pitchText, const QString& designation)
{
    QString query;
    if (kind == kDimEffective)
        query = QStringLiteral("GetEffectiveDiameter");
    else if (kind == kDimMinor)
        query = QStringLiteral("GetMinorDiameter");
    else if (kind == kDimNominal)
        query = QStringLiteral("GetNominalDiameter");
    else if (kind == kDimProfileHeight)
        query = QStringLiteral("GetProfileHight");
    else if (kind == kDimThreadLength)
        query = QStringLiteral("GetThreadLength");
    else if (kind == kDimIPF)
        query = QStringLiteral("GetIPF");
    else
        return 0.0;

    // The pitch is sent as adDouble although it is held as text, so its decimal form is adjusted
    // first. Since pitchText is a reference, the caller goes on with the converted text even when
    // no row is found.
    pitchText = ToLocaleDecimal(pitchText);
    RecordsetPtr rs = RunStoredQuery(query, ByThread(standard, externalInternal, ado::adDouble, pitchText, designation));
    if (!HasRow(rs))
        return 0.0;
    const QVariant v = rs->Fields(0);
    // A result of 0 does not tell a missing row or a Null apart from a stored 0, so callers can
    // only treat it as "no usable dimension".
    return v.isNull() ? 0.0 : v.toDouble();
}

// Like the five readers after it, this only fixes the kind. The pitch text must be a modifiable
// variable, because the conversion in ReadThreadDimension is written back to it.
double ReadEffectiveDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                             const QString& designation)
{
    return ReadThreadDimension(kDimEffective, standard, externalInternal, pitchText, designation);
}

double ReadMinorDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                         const QString& designation)
{
    return ReadThreadDimension(kDimMinor, standard, externalInternal, pitchText, designation);
}

double ReadNominalDiameter(const QString& standard, const QString& externalInternal, QString& pitchText,
                           const QString& designation)
{
    return ReadThreadDimension(kDimNominal, standard, externalInternal, pitchText, designation);
}

double ReadProfileHeight(const QString& standard, const QString& externalInternal, QString& pitchText,
                         const QString& designation)
{
    return ReadThreadDimension(kDimProfileHeight, standard, externalInternal, pitchText, designation);
}

double ReadThreadLength(const QString& standard, const QString& externalInternal, QString& pitchText,
                        const QString& designation)
{
    return ReadThreadDimension(kDimThreadLength, standard, externalInternal, pitchText, designation);
}

double ReadIPF(const QString& standard, const QString& externalInternal, QString& pitchText,
               const QString& designation)
{
    return ReadThreadDimension(kDimIPF, standard, externalInternal, pitchText, designation);
}

// Keys are compared exactly, including case. The empty name is the signal for "no taper data" that
// OpenStandardData tests, so a new tapered family needs a branch here before its data can be
// opened.
QString TaperDataQueryName(const QString& standard)
{
    if (standard == QLatin1String("API"))
        return QStringLiteral("GetAPIdata");
    if (standard == QLatin1String("BUT") || standard == QLatin1String("OTTM"))
        return QStringLiteral("GetBUTdata");
    if (standard == QLatin1String("VAM"))
        return QStringLiteral("GetVAMdata");
    if (standard == QLatin1String("ELC"))
        return QStringLiteral("GetELCdata");
    if (standard == QLatin1String("H90"))
        return QStringLiteral("GetH90data");
    if (standard == QLatin1String("APIRD"))
        return QStringLiteral("GetAPIRDdata");
    if (standard == QLatin1String("BSPT"))
        return QStringLiteral("GetBSPTdata");
    if (standard == QLatin1String("NPT") || standard == QLatin1String("NPTF"))
        return QStringLiteral("GetNPTdata");
    return QString();
}

void OpenStandardData(RecordsetPtr& recordset, const QString& standard, const QString& externalInternal,
                      const QString& pitchText, const QString& designation)
{
    const QString query = TaperDataQueryName(standard);
    // Leaves before the record set is touched. A caller that reuses a variable still holds its
    // earlier rows afterwards, so it should pass an empty one if it needs to notice this case.
    if (query.isEmpty())
        return;
    // The pitch goes as adBSTR here, unlike the adDouble in ReadThreadDimension, and is therefore
    // passed on without the locale conversion.
    ExecuteStoredQuery(query, recordset, ByThread(standard, externalInternal, ado::adBSTR, pitchText, designation));
}
