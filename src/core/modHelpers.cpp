/*
 * Turns numbers into text and text into numbers in the user's separators, repairs what is typed
 * into number boxes, and adds small helpers for units, catalogue texts and titles. Writing and
 * reading take their separators from GetDecimalSeparator and GetGroupSeparator, which a
 * NumberSeparatorsHold freezes for a stretch of work. Numbers are first reduced to 15 significant
 * decimal digits and then rounded or laid out as text, so binary noise does not show. Reading goes
 * the other way: the text is reduced to a plain ASCII number and handed to ParseInvariant, and
 * failures surface as VbError, false or 0 depending on the function called.
 */
#include "core/modHelpers.h"
#include "core/Globals.h"
#include "core/modUIStrings.h"
#include "platform/Locale.h"
#include "platform/MsgBox.h"
#include "kzversion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// While set, this stands in for the system's decimal separator. GetGroupSeparator then does not
// ask the system either, so results do not depend on the machine's locale.
std::optional<QString> g_separatorForTesting;

// The answers of GetDecimalSeparator and GetGroupSeparator while a NumberSeparatorsHold lives.
struct HeldSeparators {
    QString decimal;
    QString group;
};
// Both getters look here before anywhere else, so a test separator set during a hold takes effect
// after the hold ends.
std::optional<HeldSeparators> g_heldSeparators;

// One NUL character means that the locale gives no separator. GetDecimalSeparator hands it out as
// it is; NumberSeparator turns it into ".".
const QString kNoSeparator = QString(QChar(0));

// The separator used when a number is written or read: the locale's, "." when it gives none.
QString NumberSeparator()
{
    const QString sep = GetDecimalSeparator();
    return sep == kNoSeparator ? QStringLiteral(".") : sep;
}

// 15 significant decimal digits of |value| (trailing zeros kept) and the decimal exponent of the
// first digit: value = 0.D * 10^(exponent + 1).
struct DecimalDigits {
    std::string digits; // 15 characters
    int exponent = 0;
};

DecimalDigits ToDecimalDigits(double value)
{
    DecimalDigits d;
    char buf[64];
    // Precision 14 gives one digit before the point and 14 after it: 1234.5 is written
    // "1.23450000000000e+03", which becomes the digits "123450000000000" and the exponent 3.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    // Joins the first digit to those behind the point, leaving out the point at index 1.
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

// The general form of a value that is the double nearest to m / 10^k, m < 10^15 and k <= 4
// (whole numbers and short decimals, most of the catalogue's values): that decimal has at most 15
// digits, so it is the value's 15-digit rounding, and it needs no E notation. False for any other.
bool ShortDecimalNumber(double value, const QString& separator, bool leadingZero, QString& out)
{
    // The powers are tried from 1 upwards: 12.5 is not whole at k = 0, gives 125 at k = 1, and 125
    // / 10 is 12.5 again, so m = 125 with one decimal.
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double magnitude = std::fabs(value);
    for (int k = 0; k < 5; ++k) {
        const double scaled = magnitude * kPowers[k];
        // Larger powers only make the product larger, so once it needs more than 15 digits no
        // later k can succeed.
        if (!(scaled < 1e15))
            return false;
        if (scaled != std::floor(scaled))
            continue;
        const auto m = static_cast<long long>(scaled);
        // The product may have been rounded to a whole number, so the division must give back
        // exactly the same double; otherwise digits of the value would be lost.
        if (static_cast<double>(m) / kPowers[k] != magnitude)
            continue;
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, m).ptr;
        const std::string_view all(digits, end - digits);
        // Number of digits left of the separator. For 0.05, m is 5 and k is 2: whole is 0, the
        // fraction is "5", and one padding zero makes it "05".
        const size_t whole = all.size() > size_t(k) ? all.size() - k : 0;
        const std::string_view fraction = all.substr(whole);
        const std::string padding(size_t(k) - fraction.size(), '0');
        std::string fractionText = padding + std::string(fraction);
        while (!fractionText.empty() && fractionText.back() == '0')
            fractionText.pop_back();
        out = value < 0 ? QStringLiteral("-") : QString();
        if (whole > 0)
            out += QLatin1String(all.data(), qsizetype(whole));
        else if (leadingZero)
            out += QLatin1Char('0');
        if (!fractionText.empty())
            out += separator + QLatin1String(fractionText.data(), qsizetype(fractionText.size()));
        return true;
    }
    return false;
}

// General number form shared by Str and CStr: up to 15 significant digits, no trailing zeros,
// E notation below 1E-4 and from 1E15.
QString GeneralNumber(double value, const QString& separator, bool leadingZero)
{
    // Infinity and NaN have no number text; Str and CStr both give an empty string for them.
    if (!std::isfinite(value))
        return QString();
    // Negative zero compares equal too, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    if (QString out; ShortDecimalNumber(value, separator, leadingZero, out))
        return out;
    DecimalDigits d = ToDecimalDigits(value);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int e = d.exponent;
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // E notation has an exponent of at least two digits: 0.00001 becomes "1E-05" and 1.5 * 10^15
    // becomes "1.5E+15", with the caller's separator.
    if (e < -4 || e >= 15) {
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1)
            out += separator + QString::fromStdString(digits.substr(1));
        out += QLatin1Char('E');
        out += QLatin1Char(e < 0 ? '-' : '+');
        out += QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
        return out;
    }
    if (e >= 0) {
        std::string intPart = digits.substr(0, std::min<size_t>(digits.size(), e + 1));
        // Trailing zeros were stripped above, so a whole part that is now too short is filled up
        // again: "1" with e = 14 gets its 14 zeros back.
        intPart.append(e + 1 - intPart.size(), '0');
        out += QString::fromStdString(intPart);
        if (digits.size() > size_t(e + 1))
            out += separator + QString::fromStdString(digits.substr(e + 1));
        return out;
    }
    if (leadingZero)
        out += QLatin1Char('0');
    // A first digit at exponent e has -e - 1 zeros before it: 0.00012345 has e = -4, hence three
    // zeros and then "12345".
    out += separator + QString(-e - 1, QLatin1Char('0')) + QString::fromStdString(digits);
    return out;
}

// QChar::isDigit would also accept the digits of other scripts, which the readers below would copy
// into their ASCII text as wrong characters.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Overflow is kept apart from NotNumber because CDbl raises a different error for each, and
// RefuseOutOfRange lets an empty entry pass but not one that is too large.
enum class NumberRead { Ok, NotNumber, Overflow };

// The exponent digits after "e" (with their sign), held within +-10^9: any exponent that large is
// far beyond the double range, and the digits of the mantissa are added to it afterwards.
long long SaturatedExponent(const char* p)
{
    constexpr long long kLimit = 1000000000;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long e = 0;
    // The limit is applied after each digit, so e * 10 stays far inside long long however many
    // digits follow.
    for (; *p >= '0' && *p <= '9'; ++p)
        e = std::min(e * 10 + (*p - '0'), kLimit);
    return negative ? -e : e;
}

// Reads "[sign]digits[.digits][e[sign]digits]" already reduced to ASCII. A magnitude beyond the
// double range is an overflow; one below it reads as 0.
NumberRead ParseInvariant(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a leading "-" but no "+".
    if (first != last && *first == '+')
        ++first;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    // std::from_chars reports too large and too small with the same code and leaves value
    // untouched, so the direction has to be worked out from the text.
    if (res.ec == std::errc::result_out_of_range) {
        // Decimal exponent of the leading digit decides between overflow and underflow.
        const std::string s(first, last);
        const auto ePos = s.find_first_of("eE");
        long long exp10 = ePos == std::string::npos ? 0 : SaturatedExponent(s.c_str() + ePos + 1);
        // npos is the largest size_t, so min takes whichever of "." and the exponent mark comes
        // first, or the whole text when there is neither.
        const std::string whole = s.substr(0, std::min(ePos, s.find('.')));
        const auto nz = whole.find_first_of("123456789");
        // Adds the number of whole digits from the first nonzero one: "1e400" gives 400 + 1 and
        // overflows, "1e-400" gives -400 + 1 and reads as 0.
        if (nz != std::string::npos)
            exp10 += static_cast<long long>(whole.size() - nz);
        if (exp10 > 0)
            return NumberRead::Overflow;
        value = 0;
        return NumberRead::Ok;
    }
    // Stopping before the end means that something other than a number follows, which makes the
    // whole text no number.
    return res.ec == std::errc() && res.ptr == last ? NumberRead::Ok : NumberRead::NotNumber;
}

template <class Int>
Int RoundToInt(double value, double lo, double hi)
{
    const double r = std::nearbyint(value); // current rounding mode: to nearest, halves to even
    // NaN fails both comparisons, so it needs its own test; casting it or an out-of-range value to
    // an integer would be undefined behaviour.
    if (std::isnan(r) || r < lo || r > hi)
        throw VbError(kVbErrOverflow, "Overflow");
    return static_cast<Int>(r);
}

} // namespace

// ---------------------------------------------------------------------------------------------

QString GetDecimalSeparator()
{
    if (g_heldSeparators)
        return g_heldSeparators->decimal;
    QString sep = g_separatorForTesting ? *g_separatorForTesting : GetUserDecimalSeparator();
    // The separator ends at the first NUL, so a text that starts with one counts as empty.
    const int nul = sep.indexOf(QChar(0));
    if (nul >= 0)
        sep.truncate(nul);
    return sep.isEmpty() ? kNoSeparator : sep;
}

void SetDecimalSeparatorForTesting(std::optional<QString> separator)
{
    g_separatorForTesting = std::move(separator);
}

QString GetGroupSeparator()
{
    if (g_heldSeparators)
        return g_heldSeparators->group;
    // The decimal separator has to be known first, because the group separator must differ from it
    // for ReadLocaleNumber to tell the two apart.
    const QString sep = NumberSeparator();
    QString group;
    if (!g_separatorForTesting)
        group = GetUserGroupSeparator();
    // A missing or clashing group separator is replaced by "." when the decimal separator is ","
    // and by "," in the other cases.
    if (group.isEmpty() || group == sep)
        group = sep == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    return group;
}

// The outermost hold stores the answers and clears them at its end. A nested one finds them set
// and does nothing, so its destructor leaves the outer hold in force.
NumberSeparatorsHold::NumberSeparatorsHold() : m_outer(!g_heldSeparators)
{
    // Both getters run before the optional is filled, so they still give the live separators here.
    if (m_outer)
        g_heldSeparators = HeldSeparators{GetDecimalSeparator(), GetGroupSeparator()};
}

NumberSeparatorsHold::~NumberSeparatorsHold()
{
    if (m_outer)
        g_heldSeparators.reset();
}

// ---------------------------------------------------------------------------------------------

QString VbTrim(const QString& text)
{
    // Takes off plain spaces and leaves tabs and other white space, unlike QString::trimmed. A
    // text of spaces alone ends with b == e and gives an empty string.
    int b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

// Does one round of repair on a half-typed number: trims it, unifies the separator, then takes
// surplus characters off the end. An empty wrongSeparator switches the replacement off; an empty
// rightSeparator ends the work after it.
QString FixDecimalText(const QString& text, const QString& wrongSeparator, const QString& rightSeparator)
{
    QString s = VbTrim(text);
    if (!wrongSeparator.isEmpty())
        s.replace(wrongSeparator, rightSeparator);
    if (rightSeparator.isEmpty())
        return s;
    // A separator typed twice in a row loses the second one: "1.." becomes "1.".
    if (s.endsWith(rightSeparator + rightSeparator))
        s.chop(1);
    // A further separator at the end goes as well, so "1.5." becomes "1.5"; one followed by
    // digits, as in "1.5.2", stays.
    if (s.count(rightSeparator) > 1 && s.endsWith(rightSeparator))
        s.chop(1);
    if (s.isEmpty())
        return s;
    const QChar last = s.back();
    if (IsAsciiDigit(last))
        return s;
    // One foreign character is removed per call: "12ab" becomes "12a". CleanNumberText repeats the
    // round until nothing is left to remove.
    if (QString(last) != rightSeparator)
        s.chop(1);
    return s;
}

// One round of cleaning in the user's decimal separator. When that is neither "," nor ".", the
// text gets its ASCII forms and its trimming but no separator repair.
QString NormalizeNumberText(const QString& text, bool wholeNumber)
{
    QString s = AsciiNumberText(text);
    if (s == QLatin1String("00"))
        s = QStringLiteral("0");
    const QString sep = GetDecimalSeparator();
    // A text with both kinds passes an empty wrong separator, so "1.500,5" keeps the two as typed.
    const bool both = s.contains(QLatin1Char('.')) && s.contains(QLatin1Char(','));
    if (sep == QLatin1String(","))
        s = FixDecimalText(s, both ? QString() : QStringLiteral("."), QStringLiteral(","));
    else if (sep == QLatin1String("."))
        s = FixDecimalText(s, both ? QString() : QStringLiteral(","), QStringLiteral("."));
    if (wholeNumber && s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return VbTrim(s);
}

QString AsciiNumberText(const QString& text)
{
    // Full-width and ideographic characters, as East Asian input methods type them, are exchanged
    // one for one, so the length of the text and the positions in it stay the same.
    QString s = text;
    for (QChar& ch : s) {
        const char16_t c = ch.unicode();
        // The ten full-width digits are consecutive in Unicode, so the distance from the first one
        // is the digit's value.
        if (c >= 0xFF10 && c <= 0xFF19)
            ch = QLatin1Char(static_cast<char>('0' + (c - 0xFF10)));
        else if (c == 0xFF0E || c == 0x3002 || c == 0xFF61)
            ch = QLatin1Char('.');
        else if (c == 0xFF0C || c == 0x3001 || c == 0xFF64)
            ch = QLatin1Char(',');
        else if (c == 0xFF0D || c == 0x2212)
            ch = QLatin1Char('-');
        else if (c == 0xFF0B)
            ch = QLatin1Char('+');
        else if (c == 0x3000)
            ch = QLatin1Char(' ');
    }
    return s;
}

// Tells a plain or unfinished entry from foreign text; it does not prove that a number can be
// read. "", "." and "12." pass, while a sign, an exponent or a second separator fails.
bool IsOneNumberText(const QString& text)
{
    // Digits with at most one separator of either kind: what typing into a number box leaves.
    bool separator = false;
    for (QChar ch : VbTrim(text)) {
        if (IsAsciiDigit(ch))
            continue;
        if ((ch == QLatin1Char('.') || ch == QLatin1Char(',')) && !separator) {
            separator = true;
            continue;
        }
        return false;
    }
    return true;
}

QString CleanNumberText(const QString& text, bool wholeNumber)
{
    // NormalizeNumberText repeated until nothing changes, in one pass over the text: the
    // separator replacement and the leading trim are done once, after that each round only takes
    // characters off the end.
    const QString sep = GetDecimalSeparator();
    const bool fixSeparators = sep == QLatin1String(",") || sep == QLatin1String(".");
    const QChar right = fixSeparators ? sep[0] : QChar();
    QString s = AsciiNumberText(text);
    if (s == QLatin1String("00"))
        s = QStringLiteral("0");
    s = VbTrim(s);
    // While a text holds both separators (a pasted "1.500,5") neither becomes the other: turning
    // one into the other would read another number; such a text is refused whole.
    qsizetype dots = s.count(QLatin1Char('.'));
    qsizetype commas = s.count(QLatin1Char(','));
    // True while the separator replacement is still to be done. This flag and the running counts
    // spare each round a new search through the text, which would make a long paste slow.
    bool unfixed = fixSeparators;
    qsizetype separators = fixSeparators ? s.count(right) : 0;
    // Waits until one kind of separator is gone. With "." as separator and wholeNumber set, "1,5."
    // first loses its end point, and the next round turns "1,5" into "1.5".
    auto fix = [&] {
        if (!unfixed || (dots > 0 && commas > 0))
            return;
        // From here on dots and commas are no longer consulted, so they need not follow the
        // replacement; separators is counted anew below.
        unfixed = false;
        s.replace(right == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), right);
        separators = s.count(right);
    };
    // Removals from the end go through here so that the counts stay true. The text must not be
    // empty, since its last character is read.
    auto chop = [&] {
        if (s.back() == right)
            --separators;
        if (s.back() == QLatin1Char('.'))
            --dots;
        else if (s.back() == QLatin1Char(','))
            --commas;
        s.chop(1);
    };
    auto trimEnd = [&] {
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            chop();
        return s.size();
    };
    // Starting at -1 makes the first round run. The replacement keeps the length and every other
    // change shortens the text, so an equal length means nothing changed, and the loop must end.
    for (qsizetype before = -1; before != s.size();) {
        fix();
        before = s.size();
        if (s == QLatin1String("00"))
            s = QStringLiteral("0");
        if (fixSeparators && !s.isEmpty()) {
            // With ".", the text "12..." loses one point here and the next one at the count check
            // below, which leaves "12." after a single round.
            if (s.size() >= 2 && s.back() == right && s[s.size() - 2] == right)
                chop();
            if (separators > 1 && s.back() == right)
                chop();
            // A foreign ending goes one character per round, so "5abc" reaches "5" after three
            // rounds.
            if (!s.isEmpty() && !IsAsciiDigit(s.back()) && s.back() != right)
                chop();
        }
        if (wholeNumber && s.endsWith(QLatin1Char('.')))
            chop();
        trimEnd();
    }
    return s;
}

void NormalizeNumberInput(QLineEdit* box, bool wholeNumber)
{
    if (!box)
        return;
    const QString cleaned = CleanNumberText(box->text(), wholeNumber);
    if (cleaned != box->text()) {
        // The handler that called us goes on with the clean text; writing it back must not raise
        // that handler again (a long paste would nest it once per character).
        const QSignalBlocker quiet(box);
        box->setText(cleaned);
    }
    // Also moves the cursor when the text was already clean, so it stands at the end after every
    // call.
    box->setCursorPosition(box->text().size());
}

void NormalizeNumberInput(QComboBox* box, bool wholeNumber)
{
    if (!box)
        return;
    // An editable box is cleaned through its line edit, which brings the signal blocking and the
    // cursor move with it.
    if (QLineEdit* edit = box->lineEdit()) {
        NormalizeNumberInput(edit, wholeNumber);
        return;
    }
    // On a box without a line edit, setCurrentText selects the entry with that text if the list
    // has one and otherwise changes nothing.
    const QString cleaned = CleanNumberText(box->currentText(), wholeNumber);
    if (cleaned != box->currentText())
        box->setCurrentText(cleaned);
}

// Millimetres in one displayed length unit: a shown length times this factor is in millimetres, so
// 2 in gives 50.8.
double DisplayLengthFactor()
{
    return gUnitIsInch == 1 ? 25.4 : 1.0;
}

// Returns true when the entry was refused, that is after the message was shown and the box
// emptied. A missing box or an entry with no value yet returns false.
bool RefuseOutOfRange(QLineEdit* box, double lo, double hi, const QString& name, const QString& unit)
{
    if (!box)
        return false;
    const QString text = VbTrim(box->text());
    double value = 0;
    try {
        value = CDbl(text);
    } catch (const VbError& e) {
        // "" and a lone separator are no value yet; any other text that is no number is refused.
        if (e.Number() != kVbErrOverflow && IsOneNumberText(text))
            return false;
        // An infinite value fails the finite test below, so such a text is refused whatever the
        // bounds are.
        value = text.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
    // A hundredth of a micron of slack above: an upper bound reached through a rounded text passes.
    constexpr double kSlack = 1e-5;
    // The form is tested as well as the value: "1e3" and "-5" can be read by CDbl but are refused
    // even when they lie within the bounds.
    if (IsOneNumberText(text) && std::isfinite(value) && value >= lo && value <= hi + kSlack)
        return false;
    // The bounds as shown: rounded inwards at the unit's decimals, so a shown bound is accepted.
    const double scale = gUnitIsInch != 0 ? 1e4 : 1e3;
    QString range = QLatin1Char(' ') + CStr(std::ceil(lo * scale) / scale) + QStringLiteral(" <= ") + name;
    // An infinite hi means there is no upper bound, and the message then names the lower one
    // alone.
    if (std::isfinite(hi))
        range += QStringLiteral(" <= ") + CStr(std::floor(hi * scale) / scale);
    if (!unit.isEmpty())
        range += QLatin1Char(' ') + unit;
    MsgBox(range, vb::vbExclamation);
    // Emptying the box raises its change signal. A handler that calls this function again meets ""
    // and gets false, so no second message follows.
    box->setText(QString());
    return true;
}

QString GetNumberFormat(int16_t decimals)
{
    // 0 asks for the unit's default, "###0.0000" for inches and "###0.00" for millimetres. A
    // negative count gives "###0.", whose text ends in the separator.
    const int n = decimals != 0 ? decimals : (gUnitIsInch != 0 ? 4 : 2);
    return QStringLiteral("###0.") + QString(std::max(n, 0), QLatin1Char('0'));
}

QString ToDotDecimal(const QString& text)
{
    QString s = VbTrim(text);
    // With any other decimal separator the text is merely trimmed.
    if (GetDecimalSeparator() == QLatin1String(","))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString ToLocaleDecimal(const QString& text)
{
    // Both branches trim the text, since ReplaceAll does so before it replaces.
    if (GetDecimalSeparator() == QLatin1String(","))
        return ReplaceAll(text, QStringLiteral("."), QStringLiteral(","));
    return VbTrim(text);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement)
{
    QString s = VbTrim(text);
    // QString::replace with an empty search text would insert the replacement at every position.
    if (!find.isEmpty())
        s.replace(find, replacement);
    return s;
}

QString TrimTrailingZeros(const QString& text)
{
    // Without a separator the zeros belong to the whole number, so "100" stays as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(',')))
        return text;
    QString s = text;
    // Stops at the separator and leaves it in place: "2.50" becomes "2.5" and "2.00" becomes "2.".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

// ---------------------------------------------------------------------------------------------

QString GetUnitName()
{
    return gUnitIsInch != 0 ? gUnitInch : gUnitMm;
}

QString GetUnitCaption()
{
    return GetLangText(gUnitIsInch != 0 ? 1186 : 1185);
}

QString GetUnitText(const QString& unitKeyword)
{
    // An empty keyword is no unit, even while a cached text it is compared with is empty.
    if (unitKeyword.isEmpty())
        return QString();
    // The rows are tried in order, so when two cached texts are equal the earlier row decides. A
    // keyword that matches none gives an empty text.
    const struct {
        const QString& keyword;
        int textId;
    } table[] = {
        {gUnitMm, 1185},      {gUnitInch, 1186},    {gUnitTpi, 1188},        {gTextDeg, 1189},
        {gUnitMin, 1190},     {gUnitMPerMin, 1191}, {gUnitFeetPerMin, 1192}, {gTextUndefined, 1183},
    };
    for (const auto& row : table)
        if (unitKeyword == row.keyword)
            return GetLangText(row.textId);
    return QString();
}

// The result 0 means no pitch: it covers unreadable text, an unknown unit and a result outside the
// double range. 8 tpi gives 25.4 / 8 = 3.175 mm, as does 0.125 in. The units are compared with
// fixed words, not with the interface texts.
double PitchToMillimetres(const QString& pitchText, const QString& pitchUnit)
{
    if (pitchText == QLatin1String("0"))
        return 0;
    double value = 0;
    if (!TryCDbl(VbTrim(pitchText), value))
        return 0;
    double result = 0;
    if (pitchUnit == QLatin1String("mm"))
        result = value;
    else if (pitchUnit == QLatin1String("tpi"))
        result = value != 0 ? 25.4 / value : 0;
    else if (pitchUnit == QLatin1String("in"))
        result = value * 25.4;
    return std::isfinite(result) ? result : 0;
}

double ArcSin(double x)
{
    // Uses arcsin x = atan(x / sqrt(1 - x * x)): for 0.5, q is 0.75 and the result about 0.5236.
    // At 1 and -1 the quotient has no value, so the function throws there instead of returning a
    // right angle; beyond them q is negative.
    const double q = 1 - x * x;
    if (std::isnan(q) || q < 0)
        throw VbError(kVbErrInvalidCall, "Invalid procedure call or argument");
    if (q == 0)
        throw VbError(kVbErrDivisionByZero, "Division by zero");
    return std::atan(x / std::sqrt(q));
}

// ---------------------------------------------------------------------------------------------

void GetChildNodesData(const QTreeWidgetItem* node, NameValueRows& table)
{
    // A missing node or one without children leaves the caller's table as it was, so old rows can
    // remain in it.
    if (!node)
        return;
    const int n = node->childCount();
    if (n == 0)
        return;
    table = NameValueRows(n, QStringList{QString(), QString()});
    const QString lastText = node->child(n - 1)->text(0);
    // The last child equals itself, so row never passes n - 1. Rows behind an earlier equal child
    // stay empty: "a=1", "b=2", "a=1" fills row 0 and leaves two empty rows.
    int row = 0;
    // The walk stops at the first child whose text equals the last child's.
    while (node->child(row)->text(0) != lastText) {
        SplitNameValue(node->child(row)->text(0), table[row][0], table[row][1]);
        ++row;
    }
    SplitNameValue(node->child(row)->text(0), table[row][0], table[row][1]);
}

// Splits at the first "=", so a later one stays in the value: "D = 10=x" gives "D" and "10=x".
// name is written before value is cut out of text, so name and text must not be the same object.
void SplitNameValue(const QString& text, QString& name, QString& value)
{
    const int p = text.indexOf(QLatin1Char('='));
    if (p < 0) {
        name = VbTrim(text);
        value.clear();
        return;
    }
    name = VbTrim(text.left(p));
    value = VbTrim(text.mid(p + 1));
}

// An empty text passes as well; a caller that needs at least one digit has to check the length
// itself.
bool IsAllDigits(const QString& text)
{
    for (QChar c : text)
        if (!IsAsciiDigit(c))
            return false;
    return true;
}

bool HasFractionSize(const QString& code)
{
    // This test comes first because 206 in front of the slash would pass the digit test below.
    if (code.contains(QLatin1String("206/")))
        return false;
    const int p = code.indexOf(QLatin1Char('/')) + 1; // counted from 1
    // 0 means there is no slash, and up to 3 means fewer than three characters stand before it,
    // which would make the start index below negative.
    if (p == 0 || p <= 3)
        return false;
    // In "123/456" the slash has p = 4, so the three characters before it start at index 0 and
    // those after it at index 4. Fewer than three characters after the slash are accepted if they
    // are digits.
    const QString before = code.mid(p - 4, 3);
    const QString after = code.mid(p, 3);
    return IsAllDigits(before) && IsAllDigits(after);
}

// ---------------------------------------------------------------------------------------------

static QString VersionText()
{
    // Each arg fills the lowest-numbered marker still left, so the calls have to stay in this
    // order.
    return QStringLiteral("%1.%2.%3").arg(KZ_VERSION_MAJOR).arg(KZ_VERSION_MINOR).arg(KZ_VERSION_REVISION);
}

QString GetAppTitle()
{
    return QStringLiteral(" KZ (Thread Turning) Tellan Zadid Oderizoze. V-") + VersionText();
}

QString GetAppShortTitle()
{
    return QStringLiteral(" KZ Gen. V-") + VersionText();
}

QString GetWindowsVersionName(bool queried, VersionPlatform platform, int major, int minor)
{
    if (!queried)
        return QStringLiteral("Unknown");
    // The NT family is decided by the major number alone and the 9x family by the minor alone. An
    // unlisted number gives an empty text for the first and "9?" for the second.
    switch (platform) {
    case VersionPlatform::WindowsNT:
        switch (major) {
        case 3: return QStringLiteral("NT");
        case 4: return QStringLiteral("2000");
        case 5: return QStringLiteral("XP");
        default: return QString();
        }
    case VersionPlatform::Windows9x:
        switch (minor) {
        case 0: return QStringLiteral("95");
        case 10: return QStringLiteral("98");
        case 90: return QStringLiteral("Millenium");
        default: return QStringLiteral("9?");
        }
    default:
        return QString();
    }
}

QString GetWindowsVersion()
{
    // The query answers, but for a platform that is neither of the Windows families.
    return GetWindowsVersionName(true, VersionPlatform::Other, 0, 0);
}

// ---------------------------------------------------------------------------------------------

int16_t CInt(double value)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::lround would give 3
    // and 4.
    return RoundToInt<int16_t>(value, -32768.0, 32767.0);
}

int32_t CLng(double value)
{
    return RoundToInt<int32_t>(value, -2147483648.0, 2147483647.0);
}

namespace {

// Decimals of a pattern that is optional "#"s, one "0", "." and only "0"s after it ("###0.000",
// GetNumberFormat's patterns); -1 for any other pattern.
constexpr int kMaxFixedDecimals = 15;

// "###0.000" gives 3 and "###0." gives 0. A pattern without a point gives -1, because the fixed
// path writes a separator in every case.
int FixedDecimalsOf(const QString& pattern)
{
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n && pattern[i] == QLatin1Char('#'))
        ++i;
    if (i + 1 >= n || pattern[i] != QLatin1Char('0') || pattern[i + 1] != QLatin1Char('.'))
        return -1;
    const qsizetype decimals = n - (i + 2);
    // The text buffers are sized for at most this many decimals, so longer patterns must take the
    // general path.
    if (decimals > kMaxFixedDecimals)
        return -1;
    for (qsizetype j = i + 2; j < n; ++j)
        if (pattern[j] != QLatin1Char('0'))
            return -1;
    return static_cast<int>(decimals);
}

// Room for a sign, the 309 digits of the largest double, "." and the decimals.
constexpr int kFixedTextRoom = 1 + 309 + 1 + kMaxFixedDecimals + 8;

// The text of a fixed-decimals pattern for a finite value with "." as separator: the same
// 15-digit rounding, then half away from zero at the decimals, as the general path. Returns the
// length written to out.
int FixedDecimalsAscii(double value, int decimals, char* out)
{
    char digits[kFixedTextRoom];
    // digits, count and pos together mean 0.d1d2d3... * 10^pos, with every digit beyond count read
    // as 0.
    int count = 0;
    int pos = 1; // digits before the decimal point
    if (value != 0) {
        char sci[40];
        const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 14);
        const char* e = std::find(sci, res.ptr, 'e');
        digits[count++] = sci[0];
        for (const char* p = sci + 2; p < e; ++p)
            digits[count++] = *p;
        const char* exp = e + 1;
        // std::from_chars does not accept the "+" that std::to_chars writes before the exponent.
        if (*exp == '+')
            ++exp;
        int exponent = 0;
        std::from_chars(exp, res.ptr, exponent);
        pos = exponent + 1;
        // Index of the first digit to drop. 1.005 is stored slightly below that value, but its 15
        // digits are 100500000000000; at two decimals keep is 3, the digit there is 5, and the
        // result is 1.01.
        const int keep = pos + decimals;
        // The value lies more than one place below the last decimal shown, so nothing of it
        // remains: 0.0001 at two decimals has pos = -3 and keep = -1.
        if (keep < 0) {
            count = 0;
        } else if (keep < count) {
            const bool up = digits[keep] >= '5';
            count = keep;
            if (up) {
                int i = keep - 1;
                // Carries through nines. If all kept digits were nines, a new "1" goes in front
                // and the point moves: 9.996 at two decimals turns "999" into "1000" with pos 2,
                // shown as 10.00. With keep = 0, 0.006 becomes 0.01 in the same way.
                while (i >= 0 && digits[i] == '9')
                    digits[i--] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    std::memmove(digits + 1, digits, static_cast<size_t>(count));
                    digits[0] = '1';
                    ++count;
                    ++pos;
                }
            }
        }
    }
    char* p = out;
    if (value < 0)
        *p++ = '-';
    char* const first = p;
    bool nonZero = false;
    if (pos > 0 && count > 0) {
        for (int i = 0; i < pos; ++i)
            *p++ = i < count ? digits[i] : '0';
        // The first digit is never "0" here, bar a zero value.
        nonZero = first[0] != '0';
    } else {
        *p++ = '0';
    }
    *p++ = '.';
    for (int i = 0; i < decimals; ++i) {
        // A negative index stands for a zero between the point and the first digit, and an index
        // from count on for a zero after the last one.
        const int d = pos + i; // index into digits
        const char c = d >= 0 && d < count ? digits[d] : '0';
        nonZero = nonZero || c != '0';
        *p++ = c;
    }
    // A negative value that rounds to nothing loses its sign: -0.001 at two decimals is "0.00",
    // not "-0.00".
    if (!nonZero && value < 0) {
        std::memmove(out, out + 1, static_cast<size_t>(p - out - 1));
        --p;
    }
    return static_cast<int>(p - out);
}

// The fixed-decimals text of "." form in the user's separator.
QString LocaleFixedText(const char* ascii, int n)
{
    const QString sep = NumberSeparator();
    // The point gives way to a separator of any length. The input must hold exactly one ".",
    // otherwise this length is wrong and characters stay unset or are written past the end.
    QString out(n - 1 + sep.size(), Qt::Uninitialized);
    QChar* q = out.data();
    for (int i = 0; i < n; ++i) {
        if (ascii[i] == '.') {
            for (QChar c : sep)
                *q++ = c;
        } else {
            *q++ = QLatin1Char(ascii[i]);
        }
    }
    return out;
}

// Reads the written text back, so the number is the one the user sees: 1.005 shown as "1.01" gives
// 1.01. Rounding to 15 digits can lift the largest doubles out of range, and such a text gives 0.
double ReadFixedText(const char* ascii, int n)
{
    double shown = 0;
    const auto res = std::from_chars(ascii, ascii + n, shown, std::chars_format::fixed);
    return res.ec == std::errc() && std::isfinite(shown) ? shown : 0.0;
}

} // namespace

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // Format comes back here for the pattern "###0." with 0 decimals, and sends more than 15
    // decimals to FormatByPattern, so the two functions cannot call each other without end.
    if (decimals < 0 || decimals > kMaxFixedDecimals)
        return Format(value, QStringLiteral("###0.") + QString(std::max(decimals, 0), QLatin1Char('0')));
    char ascii[kFixedTextRoom];
    return LocaleFixedText(ascii, FixedDecimalsAscii(value, decimals, ascii));
}

double FixedShownNumber(double value, int decimals)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > kMaxFixedDecimals)
        return 0;
    char ascii[kFixedTextRoom];
    return ReadFixedText(ascii, FixedDecimalsAscii(value, decimals, ascii));
}

// One conversion serves both results, so text and number cannot disagree. Where the fixed path
// does not apply, shown is 0, although a finite value still gets its text.
QString FormatFixed(double value, int decimals, double& shown)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > kMaxFixedDecimals) {
        shown = FixedShownNumber(value, decimals);
        return FormatFixed(value, decimals);
    }
    char ascii[kFixedTextRoom];
    const int n = FixedDecimalsAscii(value, decimals, ascii);
    shown = ReadFixedText(ascii, n);
    return LocaleFixedText(ascii, n);
}

QString Format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QString();
    // Plain patterns such as those of GetNumberFormat take the short path; grouping, literals and
    // optional decimals need FormatByPattern.
    if (const int decimals = FixedDecimalsOf(pattern); decimals >= 0)
        return FormatFixed(value, decimals);
    return FormatByPattern(value, pattern);
}

QString FormatByPattern(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return QString();

    // Pattern: prefix literals, integer placeholders (with "," = grouping), ".", decimal
    // placeholders, suffix literals.
    auto isPlaceholder = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    int firstPh = -1, lastPh = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A comma before the first placeholder is literal text; a later one asks for grouping if
        // it stands left of the point.
        if (isPlaceholder(c) || c == QLatin1Char('.') || (c == QLatin1Char(',') && firstPh >= 0)) {
            if (firstPh < 0)
                firstPh = i;
            lastPh = i;
        }
    }
    // With no placeholder at all the pattern itself is the result and the value does not appear.
    if (firstPh < 0)
        return pattern;
    const QString prefix = pattern.left(firstPh);
    const QString suffix = pattern.mid(lastPh + 1);
    const QString body = pattern.mid(firstPh, lastPh - firstPh + 1);
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString intPat = dot < 0 ? body : body.left(dot);
    const QString decPat = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPat.contains(QLatin1Char(','));
    const int minInt = intPat.count(QLatin1Char('0'));
    // decimals is the most that may be shown, minDec the position of the last "0". "0.0##" gives 3
    // and 1, so 2.5 is shown as 2.5 and 2.3456 as 2.346.
    int decimals = 0, minDec = 0;
    for (int i = 0; i < decPat.size(); ++i) {
        if (isPlaceholder(decPat[i])) {
            ++decimals;
            if (decPat[i] == QLatin1Char('0'))
                minDec = decimals;
        }
    }

    // Round the 15-digit decimal form half away from zero at the pattern's decimals.
    std::string intDigits, decDigits;
    if (value != 0) {
        // Works as FixedDecimalsAscii does, but on strings. With "#,##0.00", 1234.5 has pos 4 and
        // keep 6, which leaves "1234" and "50" and, with "," for groups and "." for decimals,
        // gives "1,234.50".
        DecimalDigits d = ToDecimalDigits(value);
        int pos = d.exponent + 1; // digits before the decimal point
        std::string digits = d.digits;
        const long keep = static_cast<long>(pos) + decimals;
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<long>(digits.size())) {
            const bool up = digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                int i = static_cast<int>(keep) - 1;
                while (i >= 0 && digits[i] == '9')
                    digits[i--] = '0';
                if (i >= 0) {
                    ++digits[i];
                } else {
                    digits.insert(digits.begin(), '1');
                    ++pos;
                }
            }
        }
        if (pos > 0) {
            intDigits = digits.substr(0, std::min<size_t>(digits.size(), pos));
            intDigits.append(pos - intDigits.size(), '0');
            if (digits.size() > size_t(pos))
                decDigits = digits.substr(pos);
        } else {
            // A first digit behind the point gets its zeros back: 0.05 has pos = -1, hence "0" and
            // then "5".
            decDigits = std::string(-pos, '0') + digits;
        }
        // Brings the decimals to exactly the pattern's count. For 0.0001 at two decimals the three
        // zeros from above are cut to two.
        decDigits.resize(std::min<size_t>(decDigits.size(), decimals));
        decDigits.append(decimals - decDigits.size(), '0');
    } else {
        decDigits.assign(decimals, '0');
    }

    const auto nz = intDigits.find_first_not_of('0');
    // Leading zeros go first, then the pattern's own "0"s decide how many return: 0.5 is "0.50"
    // with "0.00" but ".50" with "#.00".
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
    const bool nonZero = !intDigits.empty() || decDigits.find_first_not_of('0') != std::string::npos;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, minInt - intDigits.size(), '0');
    while (static_cast<int>(decDigits.size()) > minDec && decDigits.back() == '0')
        decDigits.pop_back();

    QString intText = QString::fromStdString(intDigits);
    if (grouping) {
        const QString group = GetGroupSeparator();
        // Inserting from the right leaves the positions still to come unchanged, and i > 0 keeps a
        // separator from the front: "123456" gets one, at 3.
        for (int i = intText.size() - 3; i > 0; i -= 3)
            intText.insert(i, group);
    }
    QString out = prefix;
    // The sign stands behind the prefix and is left out when all the digits shown are 0.
    if (value < 0 && nonZero)
        out += QLatin1Char('-');
    out += intText;
    // The pattern's point is written even when no decimal is left, so "0.##" shows 5 with a
    // separator at its end.
    if (dot >= 0)
        out += NumberSeparator() + QString::fromStdString(decDigits);
    return out + suffix;
}

QString Str(double value)
{
    // The point is used whatever the locale, and a value that is not negative gets a space in the
    // place of the sign: 0.5 gives " .5" and -0.5 gives "-.5". Val reads both back.
    const QString text = GeneralNumber(value, QStringLiteral("."), false);
    return value < 0 || text.isEmpty() ? text : QLatin1Char(' ') + text;
}

QString CStr(double value)
{
    return GeneralNumber(value, NumberSeparator(), true);
}

// Rewrites a text in the user's separators as the ASCII form ParseInvariant reads; value changes
// on success alone.
static NumberRead ReadLocaleNumber(const QString& text, double& value)
{
    // Takes off every kind of white space at the ends, where VbTrim takes only spaces.
    const QString s = text.trimmed();
    const QString sep = NumberSeparator();
    const QString group = GetGroupSeparator();
    std::string ascii;
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ascii += static_cast<char>(s[i++].unicode());
    // Whole part: digits, with group separators only between complete groups of three.
    int digitsSeen = 0;
    int groupLen = -1; // digits since the last group separator; -1 = none seen yet
    // Digits before the first group separator. With "," for groups, "1,500" has one and reads as
    // 1500, "1,50" is refused for its short group, and "0,500" for its leading zero, so it does
    // not pass as 500.
    int leadLen = 0;
    while (i < n) {
        if (IsAsciiDigit(s[i])) {
            ascii += static_cast<char>(s[i++].unicode());
            ++digitsSeen;
            if (groupLen >= 0)
                ++groupLen;
            else
                ++leadLen;
        } else if (QStringView(s).mid(i, group.size()) == group && !group.isEmpty()) {
            // Groups of three after a first group of one to three digits that is no lone zero.
            if (groupLen >= 0 ? groupLen != 3 : (leadLen == 0 || leadLen > 3 || s[i - leadLen] == QLatin1Char('0')))
                return NumberRead::NotNumber;
            groupLen = 0;
            i += group.size();
        } else {
            break;
        }
    }
    // A separator checks the group before it, so the last group has to be checked after the loop.
    if (groupLen >= 0 && groupLen != 3)
        return NumberRead::NotNumber;
    if (i < n && QStringView(s).mid(i, sep.size()) == sep) {
        ascii += '.';
        i += sep.size();
        while (i < n && IsAsciiDigit(s[i])) {
            ascii += static_cast<char>(s[i++].unicode());
            ++digitsSeen;
        }
    }
    // Refuses a text of signs and separators alone, while "5." and ".5" pass.
    if (digitsSeen == 0)
        return NumberRead::NotNumber;
    // Basic's "d" exponent is accepted as well and rewritten as "e", the form std::from_chars
    // knows.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                  || s[i] == QLatin1Char('D'))) {
        ascii += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ascii += static_cast<char>(s[i++].unicode());
        int expDigits = 0;
        while (i < n && IsAsciiDigit(s[i])) {
            ascii += static_cast<char>(s[i++].unicode());
            ++expDigits;
        }
        // An exponent mark without digits makes the whole text no number, whereas Val drops such a
        // mark and keeps the number before it.
        if (expDigits == 0)
            return NumberRead::NotNumber;
    }
    if (i != n)
        return NumberRead::NotNumber;
    double v = 0;
    const NumberRead read = ParseInvariant(ascii, v);
    if (read == NumberRead::Ok)
        value = v;
    return read;
}

// An overflow counts as failure like any other, and value then keeps what it held before.
bool TryCDbl(const QString& text, double& value)
{
    return ReadLocaleNumber(text, value) == NumberRead::Ok;
}

double CDbl(const QString& text)
{
    double v = 0;
    switch (ReadLocaleNumber(text, v)) {
    case NumberRead::Ok: return v;
    case NumberRead::Overflow: throw VbError(kVbErrOverflow, "Overflow");
    default: throw VbError(kVbErrTypeMismatch, "Type mismatch");
    }
}

bool IsNumeric(const QString& text)
{
    double v = 0;
    return TryCDbl(text, v);
}

// Reads the number a text starts with, with "." as the point in every locale: "12 mm" gives 12 and
// "1,5" gives 1. A text that starts with no number gives 0.
double Val(const QString& text)
{
    std::string ascii;
    bool digits = false, dotSeen = false;
    int i = 0;
    QString s;
    // Blanks are dropped before reading, inside the number too, so "1 2" reads as 12.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ascii += static_cast<char>(s[i++].unicode());
    for (; i < n; ++i) {
        if (IsAsciiDigit(s[i])) {
            ascii += static_cast<char>(s[i].unicode());
            digits = true;
        } else if (s[i] == QLatin1Char('.') && !dotSeen) {
            ascii += '.';
            dotSeen = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                  || s[i] == QLatin1Char('D'))) {
        std::string exp = "e";
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exp += static_cast<char>(s[j++].unicode());
        bool expDigits = false;
        while (j < n && IsAsciiDigit(s[j])) {
            exp += static_cast<char>(s[j++].unicode());
            expDigits = true;
        }
        // An exponent counts only when it has digits, so "5 deg" reads as 5 although a "d" follows
        // the number.
        if (expDigits)
            ascii += exp;
    }
    if (ascii.back() == '.')
        ascii.pop_back();
    double v = 0;
    switch (ParseInvariant(ascii, v)) {
    case NumberRead::Ok: return v;
    // A number too large, such as "1e400", throws; callers cannot rely on getting 0 for every
    // unusable text.
    case NumberRead::Overflow: throw VbError(kVbErrOverflow, "Overflow");
    default: return 0;
    }
}
