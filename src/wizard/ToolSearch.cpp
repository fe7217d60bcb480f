/*
 * Decides whether a holder and insert pair, read from a record set row, can cut a given thread,
 * and picks the anvil that best balances its two flank clearances. Small predicates test hand,
 * pitch, taper, coarse pitch and API rules on a row. CheckToolFit works through holder type, bore
 * and overhang, then computes the rake flank angles and hands over to ChooseAnvil. Columns are
 * read through CandidateField, which remembers their positions, and repeated catalogue queries go
 * through memos keyed by their arguments. Both caches are function-local statics and outlive a
 * single search.
 */
#include "wizard/ToolSearch.h"

#include "core/modHelpers.h"
#include "catalogue/CatalogueMemo.h"
#include "catalogue/ToolLookups.h"
#include "catalogue/modDatabase.h"
#include "model/ModelTypes.h"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

double ToolRadians(double degrees) { return degrees * kToolPi / 180.0; }
double ToolDegrees(double radians) { return radians * 180.0 / kToolPi; }

namespace {

// In an anvil column a dash counts like a Null: no anvil is named there.
const QString kDash = QStringLiteral("-");

using Col = CandidateColumn;
// Sizes the name table below: one name too many does not compile, but a missing one leaves a null
// pointer at the end, so the enum and the table have to change together.
constexpr int kColumnCount = int(Col::Count);

// The names of CandidateColumn, in its order.
constexpr const char* kColumnNames[kColumnCount] = {
    "HolderCode",      "InsertCode",      "HolderType", "Style",     "Standard",     "QPX",
    "Coolant",         "IC",              "Inserts.RL", "Holders.RL", "InsertEI",    "PitchRangeMM",
    "PitchRangeTPI",   "Anvil RH",        "Anvil LH",   "IRH",       "FRA",          "D",
    "H",               "A",               "Taper",      "Thread",    "RakeAngle",    "Helix",
    "Inserts.Minbore", "Holders.MinBore", "Inserts.F",  "Holders.F", "F1",           "X",
    "D1",              "dMicro",          "T",          "Inserts.L1", "Holders.L1",  "L1_Range",
};

// The column positions of the record set read last. Record sets of one query share their list of
// names, so the positions are looked up again only when another query's rows come; the kept list
// holds its names alive, so an equal address is the same list.
const std::array<int, kColumnCount>& columnPositions(const Recordset& rs)
{
    static QStringList names;
    static bool resolved = false;
    static std::array<int, kColumnCount> positions{};
    const QStringList& current = rs.FieldNames();
    // Without the flag, a first record set with no fields could pass for the empty initial list
    // and leave all positions at 0, which would read as the first column.
    if (!resolved || current.constData() != names.constData() || current.size() != names.size()) {
        names = current;
        resolved = true;
        for (int i = 0; i < kColumnCount; ++i)
            positions[size_t(i)] = rs.FieldIndex(QLatin1String(kColumnNames[i]));
    }
    // This is a reference to the shared array, which the next call with another query's rows
    // overwrites, so a position is to be used at once and not kept.
    return positions;
}

// A text field; a Null gives the null QString, which equals no literal.
QString text(const Recordset& rs, Col column) { return CandidateField(rs, column).toString(); }

// A field as a number: Null or a non-number throws.
double number(const QVariant& v)
{
    if (v.isNull())
        throw VbError(94, "Invalid use of Null");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    return CDbl(v.toString());
}
double number(const Recordset& rs, Col column) { return number(CandidateField(rs, column)); }

// Field equality of two numeric values; a Null (or non-number) on either side is no match.
bool numbersEqual(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    try {
        return number(a) == number(b);
    } catch (const std::exception&) {
        return false;
    }
}
// Field = 0 as the catalogue rules test it: a Null is no match (nor is it a match of "<> 0").
bool isZero(const QVariant& v)
{
    // As Null gives false here, !isZero is true for it, and a caller that means "not zero" has to
    // test for Null as well.
    if (v.isNull())
        return false;
    try {
        return number(v) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool isOneOf(const QString& s, std::initializer_list<const char*> list)
{
    // Qt treats a null QString and an empty literal as equal, so a Null is ruled out before the
    // comparisons.
    if (s.isNull())
        return false;
    for (const char* item : list)
        if (s == QLatin1String(item))
            return true;
    return false;
}

// These types take their d1 from the dMicro column in CheckToolFit and get no default L1 from
// GetDefaultL1.
bool isSmallBoreHolderType(const QString& t)
{
    return isOneOf(t, {"Micro", "Vurir1uduv", "Vurir1uduvSquare", "HalvardDouble", "Zelto", "Zelto-Steel",
                       "Zelto-MicroStyle", "Vurir1uduv DropHead"});
}
bool isMiniatureHolderType(const QString& t) { return isOneOf(t, {"Miniature Square Shank", "Miniature Round Shank"}); }

// A text read as a number in the user locale; "." turned into the locale's separator first.
bool readLocaleNumber(const QString& part, double& value)
{
    return TryCDbl(ToLocaleDecimal(part), value);
}

PitchRange splitRange(const QString& s)
{
    // The first dash divides the text, so "0.5-3" gives first 0.5 and second 3. A text without a
    // dash returns the range with its defaults, and the right half is not read when the left one
    // fails.
    PitchRange range;
    const int dash = s.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        range.readable = readLocaleNumber(s.left(dash).trimmed(), range.first) &&
                         readLocaleNumber(s.mid(dash + 1).trimmed(), range.second);
    return range;
}

PitchRange readRange(const QVariant& field, PitchRangeMemo* memo)
{
    if (field.isNull())
        return {};
    const QString s = field.toString();
    if (!memo)
        return splitRange(s);
    // Unreadable texts are kept too, so each distinct text is split once per memo.
    auto it = memo->constFind(s);
    if (it == memo->constEnd())
        it = memo->insert(s, splitRange(s));
    return *it;
}

// The arguments of a kept lookup: texts (a Null text binds as Null, so it is told apart from an
// empty one), a number by its bits (one key per double, without formatting it) and small flags.
template <size_t N>
struct LookupKey {
    LookupKey(std::array<QString, N> texts_, quint64 bits_ = 0, int flags_ = 0)
        : texts(std::move(texts_)), bits(bits_), flags(flags_)
    {
        // QString's == takes a null and an empty text as equal, so the defaulted comparison relies
        // on this mask to separate them. A Null in the third text alone gives nulls = 4.
        for (size_t i = 0; i < N; ++i)
            if (texts[i].isNull())
                nulls |= 1u << i;
    }
    std::array<QString, N> texts;
    // Compared as bits, 0.0 and -0.0 are two keys, which costs no more than a second query.
    quint64 bits = 0;
    int flags = 0;
    unsigned nulls = 0;
    bool operator==(const LookupKey&) const = default;
};
// FNV-1a over the texts' characters: asked for every anvil angle of every candidate, where the
// library's string hash, set up anew for each text, costs more than the lookup it serves.
template <size_t N>
size_t qHash(const LookupKey<N>& key, size_t seed = 0)
{
    constexpr quint64 kPrime = 0x100000001b3ULL;
    quint64 h = 0xcbf29ce484222325ULL ^ seed;
    for (const QString& text : key.texts) {
        for (const QChar c : text)
            h = (h ^ c.unicode()) * kPrime;
        // Closes each text, so that "ab", "c" and "a", "bc" do not run together into the same
        // sequence of characters.
        h = (h ^ 0x1f) * kPrime;
    }
    // The flags are shifted clear of the low bits, where nulls has one bit per text.
    h ^= key.bits ^ (quint64(key.flags) << 8) ^ key.nulls;
    // Mixed so that every bit reaches the low bits that pick the bucket (an angle's bits differ
    // only in the high ones).
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
    h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ULL;
    return size_t(h ^ (h >> 33));
}

} // namespace

// --- Catalogue lookups -------------------------------------------------------------------------

QString ToolSearchCatalogue::FindAnvilByAngle(const QString& holdApplication, double anvilAngle,
                                              const QString& holderCode, const QString& insertStyle,
                                              const QString& anvilStdCode, const QString& insertCode)
{
    // Asked for every anvil angle of every candidate, and again by the next search.
    static CatalogueMemo<QString, LookupKey<5>> memo;
    // Each value bound below, and the choice of query, is covered by this key. A parameter added
    // to the query but not to the key would return the answer kept for another call.
    const LookupKey<5> key{{holdApplication, holderCode, insertStyle, anvilStdCode, insertCode},
                           std::bit_cast<quint64>(anvilAngle)};
    return memo.get(key, [&](RecordsetPtr& rs) {
        const std::vector<ParameterSpec> params{
            {QStringLiteral("holdApplication"), ado::adBSTR, holdApplication},
            {QStringLiteral("holderName"), ado::adBSTR, holderCode},
            {QStringLiteral("AnvilAngle"), ado::adDouble, anvilAngle},
            {QStringLiteral("insStyle"), ado::adBSTR, insertStyle},
            {QStringLiteral("std"), ado::adBSTR, anvilStdCode},
            {QStringLiteral("insertOC"), ado::adBSTR, insertCode},
        };
        ExecuteStoredQuery(insertStyle == QStringLiteral("63K") ? QStringLiteral("GetAnvilByAngle63K")
                                                                : QStringLiteral("GetAnvilByAngle"),
                           rs, params);
        if (!rs || rs->EOF_())
            return QString();
        // A holder code beginning with N or n gets no anvil here, even when the query found a row.
        if (holderCode.left(1).toUpper() == QStringLiteral("N"))
            return QString();
        const QVariant v = rs->Fields(0);
        return v.isNull() ? QString() : v.toString();
    });
}

QString ToolSearchCatalogue::FindSpecialAnvil(const ToolFitThread& thread, const QString& insertCode,
                                              const QString& ic, bool tailToChuck)
{
    // Stays an invalid variant when the thread has no pitch or an unreadable one, and is then
    // bound in that state rather than as 0.
    QVariant pitch;
    double p = 0;
    if (thread.pitch.isValid() && !thread.pitch.isNull()) {
        try {
            p = VariantToDouble(thread.pitch);
            pitch = p;
        } catch (const std::exception&) {
            // left empty
        }
    }
    // Asked twice for most candidates, and again by the next search.
    static CatalogueMemo<QString, LookupKey<5>> memo;
    // A missing pitch and a real 0 both leave p at 0, so bit 0 of the flags tells them apart; bit
    // 1 carries the direction. The insert style needs no place in the key because it is read from
    // the insert code, which is there.
    const LookupKey<5> key{{thread.standard, insertCode, ic, thread.ei, thread.rl},
                           std::bit_cast<quint64>(p),
                           (pitch.isNull() ? 1 : 0) | (tailToChuck ? 2 : 0)};
    return memo.get(key, [&](RecordsetPtr& rs) {
        const std::vector<ParameterSpec> params{
            {QStringLiteral("std"), ado::adBSTR, VbTrim(thread.standard)},
            {QStringLiteral("stylepar"), ado::adBSTR, VbTrim(ReadInsertStyle(insertCode))},
            {QStringLiteral("stylepar"), ado::adDouble, pitch},
            {QStringLiteral("icpar"), ado::adBSTR, ic},
            {QStringLiteral("chukpar"), ado::adInteger, tailToChuck ? 1 : -1},
            {QStringLiteral("exin"), ado::adBSTR, thread.ei},
            {QStringLiteral("rightleft"), ado::adBSTR, thread.rl},
            {QStringLiteral("insertOC"), ado::adBSTR, insertCode},
        };
        ExecuteStoredQuery(QStringLiteral("GetAnvilSpecial"), rs, params);
        if (!rs || rs->EOF_())
            return QString();
        const QVariant v = rs->Fields(0);
        return v.isNull() ? QString() : v.toString();
    });
}

double ToolSearchCatalogue::ReadInsertHelix(const QString& insertCode)
{
    // Asked again for every anvil angle of a candidate.
    static CatalogueMemo<double> memo;
    return memo.get(insertCode, [&](RecordsetPtr& rs) {
        ExecuteStoredQuery(QStringLiteral("getInsertHelix"), rs, {{QStringLiteral("InsertOC"), ado::adBSTR, insertCode}});
        if (!rs || rs->EOF_())
            return 0.0;
        // An insert without a row has helix 0, but a row whose Helix is Null throws instead of
        // counting as 0.
        return number(rs->Fields(QStringLiteral("Helix")));
    });
}

QStringList ToolSearchCatalogue::ZeroL1HolderTypes()
{
    // Asked for every internal candidate.
    static CatalogueMemo<QStringList> memo;
    // The query takes no arguments, so one constant key is enough.
    return memo.get(QString(), [&](RecordsetPtr& rs) {
        ExecuteStoredQuery(QStringLiteral("GetHoldersWithZeroL1"), rs);
        QStringList types;
        for (; rs && !rs->EOF_(); rs->MoveNext())
            types << rs->Fields(QStringLiteral("HolderType")).toString();
        return types;
    });
}

// The instance that CheckToolFit and ChooseAnvil fall back on when their context names no
// catalogue.
ToolSearchCatalogue& CatalogueToolLookups()
{
    static ToolSearchCatalogue lookups;
    return lookups;
}

bool IsCoarsePitchListed(const QString& holderCode, const QString& insertCode)
{
    // Runs its query on each call, without a memo. IsCoarsePitchCombination holds the number down
    // by asking only for pairs with a fraction size. A row whose first field is Null counts as not
    // listed.
    RecordsetPtr rs;
    ExecuteStoredQuery(QStringLiteral("IsInCoarsePitchList"), rs,
                       {{QStringLiteral("insertOC"), ado::adBSTR, VbTrim(insertCode)},
                        {QStringLiteral("holderOC"), ado::adBSTR, VbTrim(holderCode)}});
    return rs && !rs->EOF_() && !rs->Fields(0).isNull();
}

// --- Candidate columns -------------------------------------------------------------------------

QVariant CandidateField(const Recordset& rs, CandidateColumn column)
{
    const int position = columnPositions(rs)[size_t(column)];
    if (position < 0)
        return rs.Fields(QLatin1String(kColumnNames[int(column)])); // throws: no such field
    return rs.Fields(position);
}

// --- Candidate tests ---------------------------------------------------------------------------

int GetInsertHand(const Recordset& rs)
{
    // 1 is right, 0 is left, 2 fits both hands and -1 is any other value, Null included.
    // IsHandMatch tests for these same numbers.
    const QString rl = text(rs, Col::InsertRL);
    if (rl == QStringLiteral("R"))
        return 1;
    if (rl == QStringLiteral("L"))
        return 0;
    if (rl == QStringLiteral("RL"))
        return 2;
    return -1;
}

bool IsEIHandMatch(bool external, bool insertRorRL, bool insertE, bool holderR, bool threadRH, bool tailToChuck)
{
    // Required (holder "R", insert "R"/"RL", insert "E") by thread hand, type and method.
    struct Row {
        bool rh, ext, t2c, holderR, insertRorRL, insertE;
    };
    // The eight rows hold each combination of thread hand, type and method once, so the first row
    // that matches decides and the final return is not reached. A right-hand external thread cut
    // tail to chuck, the first row, needs a holder that is not R, an insert marked R or RL, and an
    // external insert.
    static constexpr Row kTable[] = {
        {true, true, true, false, true, true},     {true, true, false, true, false, true},
        {true, false, true, true, true, false},    {true, false, false, false, false, false},
        {false, true, true, true, false, true},    {false, true, false, false, true, true},
        {false, false, true, false, false, false}, {false, false, false, true, true, false},
    };
    for (const Row& r : kTable) {
        if (r.rh == threadRH && r.ext == external && r.t2c == tailToChuck)
            return holderR == r.holderR && insertRorRL == r.insertRorRL && insertE == r.insertE;
    }
    return false;
}

bool IsHandMatch(int insertHand, bool holderR, bool threadRH, bool tailToChuck, bool symmetric, const QString& subStyle)
{
    // RH tail to chuck and LH chuck to tail: right-hand holder with an R insert; the other two:
    // left-hand holder with an L insert.
    const bool rightSide = threadRH == tailToChuck;
    if (holderR != rightSide)
        return false;
    // An insert of the wanted single hand passes as RegularSubStyle, or as U Style when the
    // profile is not symmetric. An RL insert passes only as U Style with a symmetric profile, and
    // an unknown hand (-1) falls through to false.
    const int listedHand = rightSide ? 1 : 0;
    const bool uStyle = subStyle == QStringLiteral("U Style");
    if (insertHand == listedHand)
        return subStyle == QStringLiteral("RegularSubStyle") || (uStyle && !symmetric);
    if (insertHand == 2)
        return uStyle && symmetric;
    return false;
}

bool IsXHolderCode(const QString& code)
{
    // Looks at the last character before an optional "LH": "AB12XLH" has length 7, last becomes 5
    // and the character at index 4 is X. The suffix has to be in capitals, while the X may be in
    // either case. A code of just "LH" leaves nothing and gives false.
    int last = code.size();
    if (code.endsWith(QLatin1String("LH")))
        last -= 2;
    if (last <= 0)
        return false;
    return code.at(last - 1).toUpper() == QLatin1Char('X');
}

bool IsXHolderCombination(const Recordset& rs)
{
    const QVariant qpx = CandidateField(rs, Col::QPX);
    // A Null QPX puts no condition on the holder. A value of 2 requires an X holder, and other
    // numbers require one that is not.
    if (qpx.isNull())
        return true;
    const bool x = IsXHolderCode(text(rs, Col::HolderCode));
    return number(qpx) == 2 ? x : !x;
}

bool IsCoarsePitchCombination(const Recordset& rs)
{
    const QString insert = text(rs, Col::InsertCode);
    const QString holder = text(rs, Col::HolderCode);
    // The list applies as soon as one of the two codes has a fraction size; a pair without any
    // passes with no query.
    if (!HasFractionSize(insert) && !HasFractionSize(holder))
        return true;
    return IsCoarsePitchListed(holder, insert);
}

bool IsPitchInRange(const Recordset& rs, const QString& pitchUnit, double pitch, PitchRangeMemo* memo)
{
    // Both ends of a range are inclusive. A range of "0.5-3" accepts a pitch of 1.5 mm and also 3
    // mm itself.
    if (pitchUnit == QStringLiteral("mm")) {
        const PitchRange r = readRange(CandidateField(rs, Col::PitchRangeMM), memo);
        return r.readable && r.first <= pitch && pitch <= r.second;
    }
    if (pitchUnit == QStringLiteral("tpi")) {
        const PitchRange r = readRange(CandidateField(rs, Col::PitchRangeTPI), memo);
        // Threads per inch fall as the pitch grows, so this range is written from high to low and
        // the comparisons are turned round: "48-8" accepts 16, as 8 <= 16 <= 48. Other units match
        // nothing.
        return r.readable && r.second <= pitch && pitch <= r.first;
    }
    return false;
}

// Compared exactly, with no tolerance, so both tapers have to come from the same notation. A Null
// taper throws rather than failing to match.
bool IsTaperMatch(const Recordset& rs, double ipf) { return number(rs, Col::Taper) == ipf; }

QString APIThreadPart(const QString& designation)
{
    const int open = designation.indexOf(QLatin1Char('(')) + 1; // counted from 1, 0 when none
    // Skips the bracket and the four characters after it. For "X(ABCDEFG)" open is 2, start is 7
    // and close is 10, so three characters from index 6 are returned: "EFG". Without brackets
    // close is 0 and the result is a null text.
    const int start = open + 5;
    const int close = designation.indexOf(QLatin1Char(')')) + 1;
    if (close <= start)
        return QString();
    return designation.mid(start - 1, close - start);
}

bool IsAPICombination(const Recordset& rs, const QString& designation, double designationIpf)
{
    if (number(rs, Col::Taper) != designationIpf)
        return false;
    const QString thread = text(rs, Col::Thread);
    // A Null thread would equal the null text that APIThreadPart returns when it finds nothing, so
    // it is refused first.
    if (thread.isNull() || thread != APIThreadPart(designation))
        return false;
    const QString ic = text(rs, Col::IC);
    const QString type = text(rs, Col::HolderType);
    // An IC of 1/2 passes with any holder type and the type API with any IC, while "Standard for
    // API" needs 5/8.
    return ic == QStringLiteral("1/2") || type == QStringLiteral("API") ||
           (type == QStringLiteral("Standard for API") && ic == QStringLiteral("5/8"));
}

double GetShankSize(const Recordset& rs, bool internal)
{
    // An empty type, a Null and an unreadable field all end as 0, so that one bad row does not
    // stop the caller. Internal tools are measured by D; external ones by H, except the miniature
    // shanks, which use D when round and A when square.
    try {
        const QString type = text(rs, Col::HolderType);
        if (type.isEmpty())
            return 0;
        if (internal) {
            const QVariant d = CandidateField(rs, Col::D);
            return d.isNull() ? 0 : number(d);
        }
        if (type == QStringLiteral("Miniature Round Shank"))
            return number(rs, Col::D);
        if (type == QStringLiteral("Miniature Square Shank"))
            return number(rs, Col::A);
        return number(rs, Col::H);
    } catch (const std::exception&) {
        return 0;
    }
}

void SolveRadialTriangle(double /*angle*/, double R, double r, double& first, double& second)
{
    // Cleared at the start and again on failure, so the caller does not see one result without the
    // other.
    first = second = 0;
    try {
        const double s = std::sin(235.61944901923425 / 180.0);
        const double a = ArcSin(s * R / r);
        const double aDeg = ToolDegrees(a);
        first = r * std::sin(ToolRadians(90.0 - (180.0 - aDeg))) / s;
        second = r * std::sin(ToolRadians(105.0 - aDeg)) / s;
    } catch (const std::exception&) {
        first = second = 0;
    }
}

double GetInsertRadialHeight(const Recordset& rs, double majorRadius, double minorRadius)
{
    try {
        // Guards the division below. Equal radii make q exactly 0 and also return 0, before the
        // square root of q becomes a divisor.
        if (majorRadius == 0)
            return 0;
        const double x = minorRadius / majorRadius;
        const double q = 1 - x * x;
        if (!(q > 0))
            return 0;
        // This is the arc cosine of x, in degrees, written with arc tangents. Radii of 10 and 5
        // give x = 0.5, q = 0.75 and alpha = 60.
        const double alpha = (std::atan(-x / std::sqrt(q)) + 2 * std::atan(1.0)) * 180.0 / kToolPi;
        // The solved triangle is used when alpha is below the FRA column, with a negative height
        // taken as 0. Otherwise the IRH column holds: an alpha of 60 against an FRA of 15 returns
        // IRH.
        if (alpha < number(rs, Col::FRA)) {
            double first = 0, second = 0;
            SolveRadialTriangle(alpha, majorRadius, minorRadius, first, second);
            return first < 0 ? 0 : first;
        }
        return number(rs, Col::IRH);
    } catch (const std::exception&) {
        return 0;
    }
}

// The first entry with the code wins. The result says whether an entry exists, not whether its
// anvil has a text, and on a miss anvil keeps what the caller put there.
bool FindHolderAnvil(const HolderAnvilMemo& memo, const QString& holderCode, QString& anvil)
{
    for (const HolderAnvilEntry& e : memo) {
        if (e.HolderCode == holderCode) {
            anvil = e.Anvil;
            return true;
        }
    }
    return false;
}

// --- Fit check ---------------------------------------------------------------------------------

bool CheckMiniatureBore(double minorDiameter, double holderMinBore) { return minorDiameter - holderMinBore >= 0; }
// As in the bore check above, reaching the limit exactly is enough.
bool CheckOverhang(double threadLength, double l1) { return l1 >= threadLength; }

double GetL1FromRange(const Recordset& candidate)
{
    const QString range = text(candidate, Col::L1Range);
    // The last entry counts: "20;30;40" gives 40. Without a semicolon lastIndexOf returns -1, so
    // the whole text is taken. A last part that is no number gives 0.
    const QString last = range.mid(range.lastIndexOf(QLatin1Char(';')) + 1);
    double value = 0;
    return IsNumeric(last) && TryCDbl(last, value) ? value : 0;
}

double GetDefaultL1(const Recordset& candidate, ToolSearchCatalogue& catalogue)
{
    const QString type = text(candidate, Col::HolderType);
    // Defaults are given to the types the catalogue lists with a zero L1; another type returns 0,
    // which CheckToolFit then tries to fill from the insert's L1.
    if (type.isNull() || !catalogue.ZeroL1HolderTypes().contains(type))
        return 0;
    if (isSmallBoreHolderType(type))
        return 0;
    if (isOneOf(type, {"Mini-3-Adjustable", "Mini-L-Adjustable"}))
        return GetL1FromRange(candidate);
    const QVariant d = CandidateField(candidate, Col::D);
    // With D and D1 both 16 this gives 64, and 0 when they differ or either is Null. A carbide
    // shank of D 16 gives 96 whatever its D1.
    if (isOneOf(type, {"Miniature Square Shank", "Standard", "V Style", "API"}))
        return numbersEqual(CandidateField(candidate, Col::D1), d) ? 4 * number(d) : 0;
    if (type == QStringLiteral("Carbide shank"))
        return 6 * number(d);
    return 0;
}

bool CalcMinBoreStandardStyle(double& output, double majorDiameter, double minorDiameter, double /*d1*/,
                              double rakeAngle, double profileHeight, double radialHeight)
{
    const double s = std::sin(ToolRadians(rakeAngle));
    const double h = radialHeight;
    // The diameters are projected by the sine of the rake angle and compared with the heights they
    // have to hold. At a rake angle of 30, with diameters 20 and 18, height 5 and profile 1, a =
    // 10 against h = 5 and b = 9 against e = 4.5, so the check passes. A failure here leaves
    // output untouched.
    const double a = 2 * (majorDiameter / 2) * s;
    const double b = 2 * (minorDiameter / 2) * s;
    const double e = h - s * profileHeight;
    if (a < h || b < e)
        return false;
    // Tested before the divisions by s that follow.
    if (s == 0) {
        output = 0;
        return false;
    }
    const double m1 = 2 * ((h + 0.1) / 2) / s;
    const double j = m1 - 2 * profileHeight;
    const double m2 = 2 * ((e + 0.1) / 2) / s;
    // The larger of the two bores is needed. In the example above m1 = 10.2 and j = 8.2, while m2
    // = 4.6 / 0.5 = 9.2, so output is 9.2.
    output = m2 > j ? m2 : j;
    return true;
}

bool CalcMinBoreFiveEighths(double& output, double rakeAngle, double x, double profileHeight)
{
    const double r = ToolRadians(rakeAngle);
    const double tan60 = std::tan(188.4955592153874 / 180.0);
    const double k = ((std::cos(r) * profileHeight + x) * tan60 - 0.1) - std::sin(r) * profileHeight;
    // A rake angle of 0 has no finite answer. At 30, with x and the profile height both 1, output
    // comes to about 5.46.
    if (std::sin(r) == 0) {
        output = 0;
        return false;
    }
    output = 2 * ((k + 0.1) / 2) / std::sin(r);
    return true;
}

bool CalculateMinBore(double& computed, const Recordset& candidate, double majorDiameter, double minorDiameter,
                      const QVariant& d1, double rakeAngle, const QVariant& x, const QVariant& profileHeight,
                      double radialHeight)
{
    // Other styles, and V Style with another IC, return true with computed as it was. CheckToolFit
    // passes it in as 0, so CheckMinBore then goes by its own figures. An unreadable field gives
    // false and rejects the candidate.
    const QString style = text(candidate, Col::Style);
    try {
        if (style == QStringLiteral("V Style") && text(candidate, Col::IC) == QStringLiteral("5/8"))
            return CalcMinBoreFiveEighths(computed, rakeAngle, number(x), VariantToDouble(profileHeight));
        if (style == QStringLiteral("Standard") || style == QStringLiteral("U Style"))
            return CalcMinBoreStandardStyle(computed, majorDiameter, minorDiameter, d1.isNull() ? 0 : number(d1),
                                            rakeAngle, VariantToDouble(profileHeight), radialHeight);
    } catch (const std::exception&) {
        computed = 0;
        return false;
    }
    return true;
}

bool CheckMinBore(double insertF, double holderF, double f1, double d1, double x, double rakeAngle,
                  double minorDiameter, double boreMargin, double& minBore, double computed, const QString& style,
                  double insertMinbore, const QVariant& anvilRH, const QString& insertCode)
{
    // Stays 0 when no branch applies, for instance when insertF and holderF are both positive; the
    // computed bore and the stated one then decide alone. With insertF = 8, holderF = 0, a margin
    // of 0.3 and d1 = 16 the result is 8 + 0.3 + 8 = 16.3.
    double m = 0;
    if (style == QStringLiteral("Mini-3"))
        m = insertMinbore;
    else if (insertF > 0 && holderF == 0)
        m = insertF + boreMargin + d1 / 2;
    else if (f1 > 0 && insertF == 0 && holderF == 0)
        m = d1 / 2 + f1;
    else if (holderF > 0 && insertF == 0)
        m = (d1 / 2 + holderF) - std::cos(ToolRadians(rakeAngle)) * x;
    if (computed > m)
        m = computed;

    if (style != QStringLiteral("Q9")) {
        // For this insert on these two d1 values the bore is fixed at 53, in place of what was
        // worked out above. The stated minimum can still raise it.
        if (style != QStringLiteral("Mini-3") && insertCode == QStringLiteral("8WX3.5PN") && (d1 == 40.0 || d1 == 38.1))
            m = 53.0;
        // No tool goes into a bore smaller than its maker states, whatever the margins give.
        if (insertMinbore > m)
            m = insertMinbore;
        if (m > minorDiameter)
            return false;
        minBore = m;
        return true;
    }
    if (!anvilRH.isNull() && anvilRH.toString() != kDash) {
        if (insertMinbore >= minorDiameter)
            m = insertMinbore;
        if (m > minorDiameter)
            return false;
        // The fit was tested with m, but the bore passed back is the insert's stated one.
        minBore = insertMinbore;
        return true;
    }
    // In this last case the margin is taken off the bore as well: a minor diameter of 20 with a
    // margin of 0.3 leaves 19.7, which refuses an m of 19.8.
    if (minorDiameter - boreMargin < m || insertMinbore > minorDiameter)
        return false;
    minBore = std::max(m, insertMinbore);
    return true;
}

bool CheckToolFit(const ToolFitContext& ctx, bool holderIsRight, const Recordset& candidate, double radialHeight,
                  QString& anvil, double& rakeFlankAngle1, double& rakeFlankAngle2, double& minBore)
{
    // The checks run from the holder type to the bore and the overhang, and the anvil search,
    // which may query for each angle, comes last. A rejection on the way clears anvil, so a code
    // from an earlier candidate does not stay behind.
    ToolSearchCatalogue& catalogue = ctx.catalogue ? *ctx.catalogue : CatalogueToolLookups();
    auto reject = [&anvil] {
        anvil.clear();
        return false;
    };

    // If the holder type cannot be read it stays empty, and the candidate is rejected like one
    // without a type.
    QString holderType;
    try {
        holderType = text(candidate, Col::HolderType);
    } catch (const std::exception&) {
    }
    if (holderType == QStringLiteral("HalvardDouble") || holderType.isEmpty())
        return reject();
    if (isOneOf(holderType, {"Standard for API", "API"}) && ctx.thread.standard != QStringLiteral("API"))
        return reject();

    const QString holderCode = text(candidate, Col::HolderCode);
    const QString style = text(candidate, Col::Style);
    const QString ic = text(candidate, Col::IC);
    const double rakeAngle = number(candidate, Col::RakeAngle);

    if (!ctx.isInternal && ic == QStringLiteral("5/8") && isOneOf(style, {"V Style", "Slim Throat"})) {
        const double t = number(candidate, Col::T);
        // The position is counted from 1, so mid(p + 1) skips the V and one more character. In
        // "ABV-8" the V gives p = 3 and the digit read is 8, which has to equal T; two digits are
        // read when T is 10. A code without a V leaves 0.
        const int p = holderCode.toUpper().indexOf(QLatin1Char('V')) + 1;
        double teeth = 0;
        if (p > 0) {
            const QString digits = holderCode.mid(p + 1, t == 10 ? 2 : 1);
            double value = 0;
            if (TryCDbl(digits, value))
                teeth = CInt(value);
        }
        if (t != teeth)
            return reject();
    }

    if (ctx.isInternal) {
        const bool miniature = isMiniatureHolderType(holderType);
        QVariant d1 = CandidateField(candidate, Col::D1);
        const QVariant d = CandidateField(candidate, Col::D);
        if (isSmallBoreHolderType(holderType))
            d1 = CandidateField(candidate, Col::dMicro);

        const QVariant insertL1 = CandidateField(candidate, Col::InsertL1);
        QVariant holderL1 = CandidateField(candidate, Col::HolderL1);
        // A Null on either side is not zero here, so the default is fetched when both columns
        // really hold 0.
        if (isZero(insertL1) && isZero(holderL1))
            holderL1 = GetDefaultL1(candidate, catalogue);
        // For these codes a nonzero holder L1 gives way to the default of its type. If that
        // default is 0, the insert's L1 is used further down.
        if (text(candidate, Col::HolderCode).contains(QLatin1String("D-")) && !holderL1.isNull() && !isZero(holderL1))
            holderL1 = GetDefaultL1(candidate, catalogue);

        // The tests below run from general to specific and a later one overrides: a tapered thread
        // with style Micro gets 0.05, but a holder of type Mini-3 ends at 0.1 whatever its style.
        double margin = 0.3;
        if (isOneOf(style, {"Micro", "Vurir1uduv", "HalvardDouble", "Zelto"}))
            margin = ctx.thread.tapered ? 0.05 : 0.15;
        if (isOneOf(holderType, {"Standard for Coarse Pitch", "U Style for Coarse Pitch"}))
            margin = 0.2;
        if (isOneOf(holderType, {"Mini-L", "Mini-3", "Mini-L-Adjustable", "Mini-3-Adjustable"}))
            margin = 0.1;

        if (!miniature) {
            double computed = 0;
            const QVariant x = CandidateField(candidate, Col::X);
            if (!CalculateMinBore(computed, candidate, ctx.majorDiameter, ctx.minorDiameter, d1, rakeAngle, x,
                                  ctx.thread.profileHeight, radialHeight))
                return reject();
            const QString insertCode = text(candidate, Col::InsertCode);
            // A Null in one of the columns read through number() throws out of CheckToolFit here
            // instead of rejecting the candidate.
            if (!CheckMinBore(number(candidate, Col::InsertF), number(candidate, Col::HolderF), number(candidate, Col::F1),
                              number(d1), number(x), rakeAngle, ctx.minorDiameter, margin, minBore, computed, style,
                              number(candidate, Col::InsertMinbore), CandidateField(candidate, Col::AnvilRH),
                              insertCode))
                return reject();
        } else {
            // Miniature holders are judged by their stated bore alone, without margin or computed
            // value. minBore is set before the check, so it is filled on a rejection too.
            const double holderMinBore = number(candidate, Col::HolderMinBore);
            minBore = holderMinBore;
            if (!CheckMiniatureBore(ctx.minorDiameter, holderMinBore))
                return reject();
        }

        // A Null holder L1 throws, while an insert L1 that cannot be read leaves l1 at 0, which
        // fails the overhang check for a thread of positive length.
        double l1 = number(holderL1);
        if (l1 == 0) {
            try {
                l1 = number(insertL1);
            } catch (const std::exception&) {
            }
        }
        // When D1 equals D the length comes from the diameter and replaces what the columns gave,
        // except for the listed types. With D = 20 that is 80: a thread length of 80 passes and 81
        // does not.
        if (numbersEqual(d1, d)) {
            if (holderType == QStringLiteral("Carbide shank"))
                l1 = 6 * number(d);
            else if (!isOneOf(holderType, {"Zelto-MicroStyle", "Zelto", "Micro", "Vurir1uduv", "Vurir1uduvSquare",
                                           "Vurir1uduv DropHead", "HalvardDouble", "Mini-3-Adjustable",
                                           "Mini-L-Adjustable", "Miniature Square Shank"}))
                l1 = 4 * number(d);
        }
        if (!CheckOverhang(ctx.threadLength, l1))
            return reject();
    }

    // Reached once the checks above have passed, so the two rake flank angles keep their old
    // values for a rejected candidate.
    CalcRakeFlankAngles(ctx.flankAngle1, ctx.flankAngle2, rakeAngle, rakeFlankAngle1, rakeFlankAngle2);
    return ChooseAnvil(ctx, holderIsRight, candidate, radialHeight, rakeFlankAngle1, rakeFlankAngle2, anvil);
}

// --- Flank clearances and anvil choice ---------------------------------------------------------

void CalcRakeFlankAngles(double flankAngle1, double flankAngle2, double rakeAngle, double& rake1, double& rake2)
{
    // Projects each flank angle through the rake angle: a flank of 30 at a rake of 15 gives
    // atan(0.577 * 0.268), about 8.8 degrees. A rake of 0 gives 0 and so leaves no clearance to
    // share out.
    const double tanRake = std::tan(ToolRadians(rakeAngle));
    rake1 = ToolDegrees(std::atan(std::tan(ToolRadians(flankAngle1)) * tanRake));
    rake2 = ToolDegrees(std::atan(std::tan(ToolRadians(flankAngle2)) * tanRake));
}

QString GetHoldApplication(bool isInternal, bool holderIsRight)
{
    // Equal flags mean internal with a right holder or external with a left one; both fall under
    // the same text.
    return isInternal == holderIsRight ? QStringLiteral("EL / IR") : QStringLiteral("ER / IL");
}

QString GetAnvilStandardCode(const QString& standard, const QString& holderType)
{
    if (standard == QStringLiteral("H90"))
        return standard;
    // These three standards keep their own code with a 63K holder and count as ALL with others,
    // while H90 keeps its code with each holder type.
    if (isOneOf(standard, {"BUT", "OTTM", "APIRD"}) && holderType == QStringLiteral("63K"))
        return standard;
    return QStringLiteral("ALL");
}

void CalcBoreFlankCorrection(double radialHeight, double /*rakeAngle*/, double fra, double flankAngle1,
                             double flankAngle2, double majorDiameter, double& correction1, double& correction2)
{
    // The bore curves away under the insert of an internal tool.
    const double phi = ToolRadians(fra);
    const double R = majorDiameter / 2;
    // x and y are the radial height split along and across the FRA, and s is the distance from the
    // bore's centre to that point. For a height of 5, an FRA of 0 and a diameter of 20, s is about
    // 11.18, the factor (y - R + s) / x about 0.236, and a flank of 30 is corrected by about 7.8
    // degrees.
    const double x = radialHeight * std::cos(phi);
    const double y = std::tan(phi) * x;
    const double s = std::sqrt((R - y) * (R - y) + x * x);
    // A radial height of 0, which GetInsertRadialHeight returns when it finds none, would divide
    // by zero below, so it gets no correction.
    if (x == 0) {
        correction1 = correction2 = 0;
        return;
    }
    correction1 = ToolDegrees(std::atan(std::tan(ToolRadians(flankAngle1)) * (y - R + s) / x));
    correction2 = ToolDegrees(std::atan(std::tan(ToolRadians(flankAngle2)) * (y - R + s) / x));
}

void CalcFlankClearances(bool isInternal, bool /*threadIsRightHand*/, bool tailToChuck, const QString& /*holderCode*/,
                         double rake1, double rake2, double anvilAngle, double candidateHelix, double threadHelix,
                         double radialHeight, double rakeAngle, double fra, double flankAngle1, double flankAngle2,
                         double majorDiameter, double& left, double& right)
{
    // The anvil angle moves clearance from one flank to the other and leaves their sum alone; the
    // direction decides the sign of the thread's helix. With both rakes at 8.8, an anvil of 1, a
    // candidate helix of 0 and a thread helix of 2, tail to chuck gives 7.8 and 9.8, and the other
    // direction 11.8 and 5.8.
    if (tailToChuck) {
        left = rake1 + anvilAngle + candidateHelix - threadHelix;
        right = rake2 - anvilAngle - candidateHelix + threadHelix;
    } else {
        left = rake1 + anvilAngle + candidateHelix + threadHelix;
        right = rake2 - anvilAngle - candidateHelix - threadHelix;
    }
    // In a bore both flanks lose clearance by the curvature, each according to its own flank
    // angle.
    if (isInternal) {
        double c1 = 0, c2 = 0;
        CalcBoreFlankCorrection(radialHeight, rakeAngle, fra, flankAngle1, flankAngle2, majorDiameter, c1, c2);
        left -= c1;
        right -= c2;
    }
}

bool ChooseAnvil(const ToolFitContext& ctx, bool holderIsRight, const Recordset& candidate, double radialHeight,
                 double rake1, double rake2, QString& anvil)
{
    ToolSearchCatalogue& catalogue = ctx.catalogue ? *ctx.catalogue : CatalogueToolLookups();
    const QString holderType = text(candidate, Col::HolderType);
    const QString holderCode = text(candidate, Col::HolderCode);
    const QString insertCode = text(candidate, Col::InsertCode);
    const QString style = text(candidate, Col::Style);
    const QString ic = text(candidate, Col::IC);
    const double rakeAngle = number(candidate, Col::RakeAngle);
    const double fra = number(candidate, Col::FRA);
    const double helix = number(candidate, Col::Helix);

    const QString holdApplication = GetHoldApplication(ctx.isInternal, holderIsRight);
    const QString stdCode = GetAnvilStandardCode(ctx.thread.standard, holderType);
    const QString special = catalogue.FindSpecialAnvil(ctx.thread, insertCode, ic, ctx.tailToChuck);

    if (ctx.anvilAngles.empty())
        return false;

    const QVariant anvilRH = CandidateField(candidate, Col::AnvilRH);
    const QVariant anvilLH = CandidateField(candidate, Col::AnvilLH);
    // One named side is enough, whichever hand the holder has.
    const bool takesAnvils =
        (!anvilRH.isNull() && anvilRH.toString() != kDash) || (!anvilLH.isNull() && anvilLH.toString() != kDash);

    // The context's limit holds while standard anvils are being compared; the fixed cases in the
    // loop replace it with their own.
    double required = ctx.minClearance;
    double bestDiff = 0, bestLeft = 0, bestRight = 0;
    QString bestAnvil;
    for (size_t i = 0; i < ctx.anvilAngles.size(); ++i) {
        double a = number(ctx.anvilAngles[i]);
        // A special anvil, or a holder without anvils, leaves no angle to choose, so the listed
        // one is dropped. The angle becomes 0, or the insert's own helix for the four small
        // styles, and the required clearance is set to match.
        if (!special.isEmpty() || !takesAnvils) {
            a = 0;
            if (isOneOf(style.toUpper(), {"MICRO", "VURIR1UDUV", "HALVARDDOUBLE", "ZELTO"})) {
                a = catalogue.ReadInsertHelix(insertCode);
                required = 0.3;
            } else {
                required = (style == QStringLiteral("V Style") && ic == QStringLiteral("5/8")) ? 0.9 : 0.4;
            }
        }
        double left = 0, right = 0;
        CalcFlankClearances(ctx.isInternal, ctx.threadIsRightHand, ctx.tailToChuck, holderCode, rake1, rake2, a, helix,
                            ctx.thread.helixAngle, radialHeight, rakeAngle, fra, ctx.flankAngle1, ctx.flankAngle2,
                            ctx.majorDiameter, left, right);
        const double diff = std::fabs(left - right);
        // An angle that balances no better than the best so far cannot be chosen: its anvil is not
        // asked for.
        if (takesAnvils && (i == 0 || diff < bestDiff)) {
            anvil = catalogue.FindAnvilByAngle(holdApplication, a, holderCode, style, stdCode, insertCode);
            if (!special.isEmpty())
                anvil = special;
        }
        // The first angle sets the mark even when no anvil was found for it. In the tail to chuck
        // example an anvil of 1 starts with a difference of 2.
        if (i == 0) {
            bestDiff = diff;
            bestLeft = left;
            bestRight = right;
            if (!anvil.isEmpty())
                bestAnvil = anvil;
        }
        // A later angle needs both an anvil and a smaller difference; there, an anvil of 2 gives
        // 8.8 on both sides and wins with 0. After a skipped lookup anvil still holds an earlier
        // code, but the difference test then fails too, so a code is not paired with the wrong
        // angle.
        if ((!anvil.isEmpty() || !takesAnvils) && diff < bestDiff) {
            bestDiff = diff;
            bestLeft = left;
            bestRight = right;
            bestAnvil = anvil;
        }
        // Without anvils the angle would be the same on each pass, so one pass settles it.
        if (!takesAnvils)
            break;
    }
    anvil = bestAnvil;

    // Good balance is not enough: each side has to reach the limit by itself. An M Style candidate
    // also needs an anvil, while other styles may pass with none.
    bool accepted = bestLeft >= required && bestRight >= required;
    if (accepted && anvil.isEmpty() && style == QStringLiteral("M Style"))
        accepted = false;
    // With no clearance on one side the anvil is dropped as well. A candidate that stays positive
    // but below the limit is refused with its best anvil still reported.
    if (bestLeft <= 0 || bestRight <= 0) {
        anvil.clear();
        accepted = false;
    }
    return accepted;
}
