/*
 * Looks up inserts, holders, materials, infeed and passes in the catalogue, and classifies inserts
 * from their code, style and details. Numeric columns mostly pass through WholeNumber, which
 * accepts numbers stored as text. GetInsertKind combines several lookups into one kind, and
 * ReadNumberOfPasses uses that kind to choose its query and parameters. Lookups repeated during a
 * search are held in function-local memos. The two multi-pass readers use OpenRecordset instead of
 * RunStoredQuery, so they work on the connection as it stands. Profile symmetry builds on the
 * standard lookups of ThreadLookups.
 */
#include "catalogue/ToolLookups.h"

#include "catalogue/CatalogueMemo.h"
#include "catalogue/ThreadLookups.h"
#include "catalogue/modDatabase.h"

#include <cmath>
#include <optional>

namespace {

ParameterSpec Param(const QString& name, int type, const QVariant& value)
{
    return ParameterSpec{name, type, value};
}

// The parameter name is an argument because the queries name their single text parameter
// differently, for example "InsertOC", "holderOC" or "matDesc".
std::vector<ParameterSpec> Code(const QString& name, const QString& code)
{
    return {Param(name, ado::adBSTR, code)};
}

// Column of the first row as trimmed text; "" for no row or Null.
QString TrimmedText(const RecordsetPtr& rs, int column = 0)
{
    return FirstText(rs, column).trimmed();
}

// A whole number from a column value (a text is trimmed first); nullopt when it is not one.
std::optional<long long> WholeNumber(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    // nearbyint follows the current rounding mode, by default half to even: 2.5 becomes 2 and 3.5
    // becomes 4.
    return static_cast<long long>(std::nearbyint(d));
}

// The kind-defining style tests, exact and case-sensitive.
bool StartsWithHiddenLine(const QString& code)
{
    // A code shorter than two characters comes back from left() whole, so it simply matches none
    // of the prefixes.
    const QString two = code.left(2);
    return two == QLatin1String("2H") || two == QLatin1String("3H") || two == QLatin1String("4H") ||
           two == QLatin1String("5H");
}

} // namespace

void OpenInsertDetails(const QString& insertCode, RecordsetPtr& recordset)
{
    recordset = RunStoredQuery(QStringLiteral("GetInsertDetails"), Code(QStringLiteral("InsertOC"), insertCode));
}

QString ReadInsertStyle(const QString& insertCode)
{
    // Asked for every candidate's special anvil and by the insert rules.
    static CatalogueMemo<QString> memo;
    return memo.get(insertCode, [&](RecordsetPtr& rs) {
        rs = RunStoredQuery(QStringLiteral("GetInsertStyle"), Code(QStringLiteral("InsertOC"), insertCode));
        return TrimmedText(rs);
    });
}

short ReadHolderCoolant(const QString& holderCode)
{
    // Asked for every combination the search accepts.
    static CatalogueMemo<short> memo;
    return memo.get(holderCode, [&](RecordsetPtr& rs) -> short {
        rs = RunStoredQuery(QStringLiteral("GetHolderCoolant"), Code(QStringLiteral("holderOC"), holderCode));
        if (!HasRow(rs))
            return 0;
        const auto n = WholeNumber(rs->Fields(0));
        return n ? static_cast<short>(*n) : 0;
    });
}

QString ReadHolderType(const QString& holderCode)
{
    return TrimmedText(RunStoredQuery(QStringLiteral("GetHolderType"), Code(QStringLiteral("holderOC"), holderCode)));
}

void OpenHolderTypeMask(const QString& holderType, const QString& ei, RecordsetPtr& recordset)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetHolderTypeMask"),
                                {Param(QStringLiteral("HoldType"), ado::adBSTR, holderType),
                                 Param(QStringLiteral("ExIn"), ado::adBSTR, ei)});
    // The result is first held in a local, so a query without rows leaves the caller's record set
    // alone. A caller that must notice "no mask" has to pass in an empty one. OpenInsertStyleMask
    // works the same way.
    if (HasRow(rs) && rs->RecordCount() != 0)
        recordset = rs;
}

void OpenInsertStyleMask(const QString& insertStyle, const QString& ei, RecordsetPtr& recordset, short singleDouble)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetInsertStyleMask"),
                                {Param(QStringLiteral("InsertStyle"), ado::adBSTR, insertStyle),
                                 Param(QStringLiteral("ExIn"), ado::adBSTR, ei),
                                 Param(QStringLiteral("single-double"), ado::adInteger, int(singleDouble))});
    if (HasRow(rs) && rs->RecordCount() != 0)
        recordset = rs;
}

int ReadMaterialID(const QString& materialText)
{
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetMaterialID"), Code(QStringLiteral("matDesc"), materialText));
    if (!HasRow(rs))
        return 0;
    const auto n = WholeNumber(rs->Fields(0));
    return n ? static_cast<int>(*n) : 0;
}

int ReadRecommendedInfeed(const QString& standard, double pitchMillimetres, QString& methodName)
{
    // Both parameters carry the same name, so only type and position tell them apart: the pitch
    // comes first, the standard second.
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetInfeedMethod"),
                                {Param(QStringLiteral("pitchValue"), ado::adDouble, pitchMillimetres),
                                 Param(QStringLiteral("pitchValue"), ado::adBSTR, standard)});
    // The column count is checked before column 1 is read below.
    if (!HasRow(rs) || rs->FieldCount() < 2)
        return 0;
    const QVariant name = rs->Fields(0);
    const auto position = WholeNumber(rs->Fields(1));
    // Only a complete recommendation counts: the caller turns the position into a list index.
    if (name.isNull() || !position || *position < 1 || *position > 4)
        return 0;
    // Written only after every check has passed, so each path that returns 0 leaves the caller's
    // method name as it was.
    methodName = name.toString().trimmed();
    return static_cast<int>(*position);
}

bool IsQPXInsert(const QString& insertCode)
{
    // Asked for every combination the search accepts.
    static CatalogueMemo<bool> memo;
    return memo.get(insertCode, [&](RecordsetPtr& rs) {
        rs = RunStoredQuery(QStringLiteral("GetInsertQPX"), Code(QStringLiteral("insertOC"), insertCode));
        if (!HasRow(rs))
            return false;
        const auto n = WholeNumber(rs->Fields(0));
        return n && *n == 1;
    });
}

void OpenAnvilsAngles(RecordsetPtr& recordset)
{
    // Read for every candidate run of a search; each caller gets its own cursor.
    static CatalogueMemo<RecordsetPtr> memo;
    // The query takes no parameters, so one fixed key is enough and the memo holds a single entry.
    const RecordsetPtr rows = memo.get(QString(), [](RecordsetPtr& rs) {
        rs = RunStoredQuery(QStringLiteral("GetAnvilsAngles"), {});
        return rs;
    });
    // Handing out the memo's own record set would let one caller's moves shift the position for
    // the next. A null record set is passed on as null, since it cannot be cloned.
    recordset = rows ? rows->Clone() : rows;
}

// Tests the rules from the top and returns at the first match, so their order is part of the
// result. The details come first: without a row, an "IC" column or a value in it, the kind is None
// whatever the style says.
int GetInsertKind(const QString& insertCode)
{
    const QString style = ReadInsertStyle(insertCode);
    RecordsetPtr details;
    OpenInsertDetails(insertCode, details);
    if (!HasRow(details) || details->FieldIndex(QStringLiteral("IC")) < 0)
        return InsertKind::None;
    const QVariant ic = details->Fields(QStringLiteral("IC"));
    if (ic.isNull())
        return InsertKind::None;
    // Compared as text, so "4" or "4.00" does not match. This rule outranks the style: an insert
    // of style "Micro" with "4.0" here is IC4, not Micro.
    if (ic.toString() == QLatin1String("4.0"))
        return InsertKind::IC4;
    if (style == QLatin1String("Micro"))
        return InsertKind::Micro;
    if (style.startsWith(QLatin1String("Mini")) && style != QLatin1String("Zelto"))
        return InsertKind::Mini;
    // Decided by the code alone and ahead of the QPX query, so a code with "X" in second place is
    // Cobalo even if the catalogue also flags it as QPX.
    if (IsCobaloInsertCode(insertCode))
        return InsertKind::Cobalo;
    if (IsQPXInsert(insertCode))
        return InsertKind::QPX;
    if (style == QLatin1String("Vurir1uduv"))
        return InsertKind::Vurir1uduv;
    if (style == QLatin1String("Q9"))
        return InsertKind::Q9;
    if (style == QLatin1String("HalvardDouble"))
        return InsertKind::Vurir1uduv;
    if (style == QLatin1String("63K"))
        return InsertKind::K63;
    if (style == QLatin1String("Zelto"))
        return InsertKind::Zelto;
    // For this style the code decides: "3H16" gives HiddenLine, "16ER" gives None.
    if (style == QLatin1String("Standard"))
        return StartsWithHiddenLine(insertCode) ? InsertKind::HiddenLine : InsertKind::None;
    return InsertKind::None;
}

// Asks the QPX flag itself instead of comparing the kind, because GetInsertKind ranks IC4 and
// Cobalo before QPX. An IC4 insert flagged QPX therefore still gets the "QPX" pass counts. Micro
// and Mini are settled before that question.
QString GetPassesInsertType(const QString& insertCode, int insertKind)
{
    if (insertKind == InsertKind::Micro || insertKind == InsertKind::Mini)
        return kInsertTypeM;
    if (IsQPXInsert(insertCode))
        return kInsertTypeQPX;
    if (insertKind == InsertKind::Q9)
        return kInsertTypeQ9;
    return kInsertTypeRegular;
}

QString ReadNumberOfPasses(const QString& pitchUnit, double pitch, const QString& selectedInsert,
                           const QString& typeOfPass)
{
    const int kind = GetInsertKind(selectedInsert);
    const QString insertType = GetPassesInsertType(selectedInsert, kind);
    // Zelto pass counts are stored per insert, so pitch and unit play no part in this branch.
    if (kind == InsertKind::Zelto) {
        const RecordsetPtr rs =
            RunStoredQuery(QStringLiteral("GetNumberOfPassesZelto"), Code(QStringLiteral("InsertOC"), selectedInsert));
        // Column 0 acts as a gate: when it is Null the result is empty even if the column for the
        // chosen type of passes is filled.
        if (!HasRow(rs) || rs->Fields(0).isNull())
            return {};
        int column = 0;
        if (typeOfPass == QLatin1String("ConstVolume"))
            column = 1;
        else if (typeOfPass == QLatin1String("ConstDepth"))
            column = 2;
        // Guards against a result with fewer columns than the chosen type of passes needs.
        if (column >= rs->FieldCount())
            return {};
        const QVariant v = rs->Fields(column);
        return v.isNull() ? QString() : v.toString();
    }
    // Pitch and unit must belong together, because the pitch is sent without conversion.
    const RecordsetPtr rs = RunStoredQuery(QStringLiteral("GetNumberOfPassesSingle"),
                                {Param(QStringLiteral("ptch"), ado::adDouble, pitch),
                                 Param(QStringLiteral("ptchUN"), ado::adBSTR, pitchUnit),
                                 Param(QStringLiteral("InsertType"), ado::adBSTR, insertType)});
    return TrimmedText(rs);
}

short ReadNumberOfPassesMulti(const QString& selectedInsert)
{
    // Runs on the connection as it is (no reopening), like the depths below.
    const RecordsetPtr rs =
        OpenRecordset(QStringLiteral("GetNumberOfPassesMulti"), Code(QStringLiteral("insertOC"), selectedInsert));
    if (!HasRow(rs))
        return 0;
    const auto n = WholeNumber(rs->Fields(0));
    return n ? static_cast<short>(*n) : 0;
}

bool ReadDepthsMulti(std::vector<double>& depths, const QString& selectedInsert, double& trivaneThreadHeight)
{
    const RecordsetPtr rs =
        OpenRecordset(QStringLiteral("GetDepthsMulti"), Code(QStringLiteral("insertOC"), selectedInsert));
    // Returns before either output is written, so on False the caller keeps its earlier depths and
    // height.
    if (!HasRow(rs) || rs->Fields(0).isNull())
        return false;
    double sum = 0.0;
    for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant v = rs->Fields(i);
        const double d = v.isNull() ? 0.0 : v.toDouble();
        // Null was turned into 0 above, so empty and zero columns are skipped alike. Columns 0.3,
        // 0.2, Null, 0.1 resize the array to 1, 2 and then 4, giving 0.3, 0.2, 0, 0.1 and a sum of
        // 0.6.
        if (d == 0.0)
            continue;
        // Re-dimensioned to end at this column, keeping what lies below it: the array ends at
        // the last non-zero column, and a gap between two non-zero columns holds 0.
        depths.resize(static_cast<size_t>(i) + 1, 0.0);
        // Only non-zero columns are written. If the row starts with zeros, elements already in the
        // vector at those places stay, so pass an empty vector to get this row's depths alone. A
        // row of zeros leaves the vector unchanged but still sets the height to 0.
        depths[static_cast<size_t>(i)] = d;
        sum += d;
    }
    trivaneThreadHeight = sum;
    return true;
}

bool IsTrivaneInsertCode(const QString& insertCode)
{
    return insertCode.toUpper().contains(u'+');
}

bool IsCobaloInsertCode(const QString& insertCode)
{
    const QString up = insertCode.toUpper();
    // The length test must come first, because at() requires a valid index. The empty test in
    // IsZeltoInsertCode has the same purpose.
    return up.size() >= 2 && up.at(1) == u'X';
}

bool IsZeltoInsertCode(const QString& insertCode)
{
    const QString up = insertCode.toUpper();
    return !up.isEmpty() && up.at(0) == u'V';
}

bool IsQ9InsertCode(const QString& insertCode)
{
    return insertCode.toUpper().contains(QLatin1String("-6C"));
}

// Judges by the catalogue style, while IsTrivaneInsertCode looks only at the code text, so the two
// can disagree on one insert.
bool IsSelectedInsertTrivane(const QString& selectedInsert)
{
    const QString style = ReadInsertStyle(selectedInsert);
    return style == QLatin1String("T Style") || style == QLatin1String("M Style") ||
           style == QLatin1String("Z Style") || style == QLatin1String("63K");
}

QString GetSubStyle(const QString& insertStyle)
{
    return insertStyle == QLatin1String("U Style") ? QStringLiteral("U Style") : QStringLiteral("RegularSubStyle");
}

bool IsSymmetricProfile(const QString& standard)
{
    // Tapered standards are settled first, so their flank angles are never queried here.
    if (IsTaperedStandard(standard))
        return false;
    // Equal starting values are what make a standard without stored angles symmetric:
    // ReadStandardFlankAngles leaves them alone and the difference is 0.
    double angle1 = 0.0;
    double angle2 = 0.0;
    ReadStandardFlankAngles(standard, angle1, angle2);
    // The tolerance absorbs floating-point noise: 30 and 30 are symmetric, 30 and 3 differ by 27
    // and are not.
    return std::fabs(angle1 - angle2) <= 0.0001;
}
