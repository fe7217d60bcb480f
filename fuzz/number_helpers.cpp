// Number helpers: reading a number text, Format / Str / CStr, the locale conversions and the
// cleaning of typed number text, in "." and "," locales (forced, and from real locale names whose
// separators differ: a narrow no-break space or an apostrophe as group, an Arabic decimal mark).
#include "FuzzSupport.h"

#include "core/modHelpers.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

using kzfuzz::Show;

// Largest magnitude whose 15-digit text still reads back: above it the rounded text is beyond
// the range of a double.
constexpr double kLargestRoundTrip = 1.79769313486231e308;

const char* const kLocaleNames[] = {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8",
                                    "ar_EG.UTF-8", "sv_SE.UTF-8", "hi_IN.UTF-8", "C"};

// The byte is reduced to ten choices: 0 and 1 force a separator, 2 to 9 pick a locale name. A byte
// of 13 becomes 3 and so takes entry 1, de_DE.
void UseLocale(uint8_t choice)
{
    choice %= 2 + std::size(kLocaleNames);
    if (choice < 2) {
        SetDecimalSeparatorForTesting(QString(choice == 0 ? "." : ","));
        return;
    }
    // The forced separator has to be withdrawn first, or it would hide the one that belongs to the
    // locale named next.
    SetDecimalSeparatorForTesting(std::nullopt);
    // LC_ALL outranks the other locale variables. It stays set in the process after this run,
    // until a later run picks another name.
    setenv("LC_ALL", kLocaleNames[choice - 2], 1);
}

// Accepts the ASCII digits only; QChar's own isDigit would also take Arabic-Indic and other
// decimal digits, on which the subtraction of '0' in Magnitude goes wrong.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Returns -1 for an empty text as well as for one of zeros only, so the caller needs no separate
// test for a missing whole part.
qsizetype FirstNonZero(const QString& digits)
{
    for (qsizetype i = 0; i < digits.size(); ++i)
        if (digits[i] != u'0')
            return i;
    return -1;
}

// Decimal exponent of the first significant digit of a number text in the locale's form, the
// exponent part read with saturation; nullopt when the mantissa has no non-zero digit.
std::optional<long long> Magnitude(const QString& text, const QString& sep)
{
    // Digits are collected into a whole and a fractional part; signs, group separators and blanks
    // match no branch and are passed over. "1,234.5" in a "." locale gives "1234" and "5".
    const QString s = text.trimmed();
    QString whole, fraction;
    bool afterSep = false;
    qsizetype i = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsDigit(c)) {
            (afterSep ? fraction : whole) += c;
        } else if (!afterSep && s.mid(i, sep.size()) == sep) {
            afterSep = true;
            // The loop adds one itself, so only the rest of a separator longer than one character
            // is skipped here.
            i += sep.size() - 1;
        } else if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
            // Leaves the index on the exponent letter; an index at the end of the text therefore
            // means there is no exponent.
            break;
        }
    }
    // Counts places from the decimal point: "1234" gives 3, "007" gives 0, and a fraction of "005"
    // after a zero whole part gives -3.
    long long lead = 0;
    const qsizetype w = FirstNonZero(whole);
    if (w >= 0) {
        lead = whole.size() - w - 1;
    } else {
        const qsizetype f = FirstNonZero(fraction);
        if (f < 0)
            return std::nullopt;
        lead = -(f + 1);
    }
    long long exp10 = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
            negative = s[i++] == u'-';
        // Capping after each digit keeps the next multiplication far inside 64 bits, however many
        // exponent digits the text has.
        for (; i < s.size() && IsDigit(s[i]); ++i)
            exp10 = std::min<long long>(exp10 * 10 + (s[i].unicode() - '0'), 1000000000LL);
        if (negative)
            exp10 = -exp10;
    }
    return lead + exp10;
}

// Reading any text: the three readers agree, a refused text leaves the value alone, a read value
// is finite and has the size its digits and exponent give.
void CheckReading(const QString& text)
{
    const QString sep = GetDecimalSeparator();
    // A value that a failed read has no reason to produce, so a write before the refusal is
    // noticed.
    const double untouched = -7.25;
    double value = untouched;
    const bool ok = TryCDbl(text, value);
    KZ_FUZZ_CHECK(IsNumeric(text) == ok, Show(text));
    if (!ok) {
        KZ_FUZZ_CHECK(value == untouched, Show(text) + " refused but wrote " + Show(value));
    } else {
        KZ_FUZZ_CHECK(std::isfinite(value), Show(text) + " read as " + Show(value));
        // A separator held as a single NUL character is replaced by the dot for the purpose of
        // finding the decimal point.
        const auto magnitude = Magnitude(text, sep.size() == 1 && sep[0] == QChar(0) ? QStringLiteral(".") : sep);
        if (!magnitude) {
            KZ_FUZZ_CHECK(value == 0, Show(text) + " has no non-zero digit but read as " + Show(value));
        } else if (value == 0) {
            // Non-zero digits may read as zero only by underflow, so the size must be below
            // 1E-300.
            KZ_FUZZ_CHECK(*magnitude < -300, Show(text) + " read as 0; its size is 1E" + std::to_string(*magnitude));
        } else {
            // One decade of difference is allowed because rounding can carry over:
            // "999.99999999999999999" has size 2 by its digits but reads as 1000, which is size 3.
            const double log10v = std::floor(std::log10(std::fabs(value)));
            KZ_FUZZ_CHECK(std::fabs(log10v - static_cast<double>(*magnitude)) <= 1,
                          Show(text) + " read as " + Show(value) + "; its size is 1E" + std::to_string(*magnitude));
        }
    }
    try {
        const double v = CDbl(text);
        KZ_FUZZ_CHECK(ok && v == value, Show(text) + ": CDbl gave " + Show(v));
    } catch (const VbError& e) {
        KZ_FUZZ_CHECK(!ok, Show(text) + ": CDbl raised " + std::to_string(e.Number()));
        // CDbl may refuse only as out of range or as not a number; another error code means the
        // failure came from somewhere else.
        KZ_FUZZ_CHECK(e.Number() == kVbErrOverflow || e.Number() == kVbErrTypeMismatch, Show(text));
    }
    try {
        // Val has no type mismatch to raise here: text that TryCDbl refuses must still give a
        // finite number or an overflow.
        const double v = Val(text);
        KZ_FUZZ_CHECK(std::isfinite(v), Show(text) + ": Val gave " + Show(v));
    } catch (const VbError& e) {
        KZ_FUZZ_CHECK(e.Number() == kVbErrOverflow, Show(text) + ": Val raised " + std::to_string(e.Number()));
    }

    // A plain number text (no group separator) reads the same through the invariant reader.
    if (ok && (sep == QLatin1String(",") || sep == QLatin1String("."))) {
        // Just one separator character is let through, the decimal one. "1,234" in a "." locale is
        // thus left out, since the comma there is a group mark.
        bool plain = true;
        for (QChar c : text)
            plain = plain && (IsDigit(c) || c == u' ' || c == u'+' || c == u'-' || c == sep[0] || c == u'e'
                              || c == u'E' || c == u'd' || c == u'D');
        if (plain) {
            double v = 0;
            try {
                v = Val(ToDotDecimal(text));
            } catch (const VbError&) {
                // NaN equals nothing, so an error from Val fails the comparison below without a
                // check of its own.
                v = NAN;
            }
            KZ_FUZZ_CHECK(v == value, Show(text) + ": Val of the dot form gave " + Show(v) + ", CDbl " + Show(value));
        }
    }
}

// The text a typed-number box is left with: the rounds of cleaning repeated until the text stops
// changing, which the one-pass cleaning must match.
void CheckNormalize(const QString& text, bool wholeNumber)
{
    const QString sep = GetDecimalSeparator();
    QString s = text;
    int passes = 0;
    for (;;) {
        // A round that returns its own input marks the settled text, which is then the reference
        // for the one-pass cleaning.
        const QString next = NormalizeNumberText(s, wholeNumber);
        KZ_FUZZ_CHECK(next.size() <= s.size(), Show(s) + " grew to " + Show(next));
        if (next == s)
            break;
        s = next;
        // A round can change the text without shortening it, so the length check alone does not
        // prove an end; the count of rounds is bounded by the text size plus two.
        KZ_FUZZ_CHECK(++passes <= text.size() + 2, Show(text) + " does not settle");
    }
    const QString once = CleanNumberText(text, wholeNumber);
    KZ_FUZZ_CHECK(once == s, Show(text) + " cleaned in one pass to " + Show(once) + ", round by round to " + Show(s));
    KZ_FUZZ_CHECK(s == VbTrim(s), Show(text) + " left blanks: " + Show(s));
    KZ_FUZZ_CHECK(s != QLatin1String("00"), Show(text));
    if (sep == QLatin1String(",") || sep == QLatin1String(".")) {
        const QChar wrong = sep == QLatin1String(",") ? u'.' : u',';
        KZ_FUZZ_CHECK(!s.contains(wrong), Show(text) + " kept the other separator: " + Show(s));
        if (!s.isEmpty()) {
            const QChar last = s.back();
            // A trailing separator is tolerated if it is the only one, as in "12." while the
            // decimals are still to be typed.
            KZ_FUZZ_CHECK(IsDigit(last) || (last == sep[0] && s.count(sep) == 1),
                          Show(text) + " settled on " + Show(s));
            // In whole-number mode with a dot locale even that single trailing separator has to
            // go.
            if (wholeNumber && sep == QLatin1String("."))
                KZ_FUZZ_CHECK(!s.endsWith(u'.'), Show(text) + " settled on " + Show(s));
        }
    } else {
        // No conversion in a locale whose separator is neither: only the blanks go ("00" is "0").
        const QString trimmed = VbTrim(text);
        // Whole-number mode is exempt from this comparison, which holds only for the general
        // cleaning.
        KZ_FUZZ_CHECK(s == (trimmed == QLatin1String("00") ? QStringLiteral("0") : trimmed) || wholeNumber,
                      Show(text) + " became " + Show(s));
    }
}

void CheckLocaleConversions(const QString& text)
{
    const QString sep = GetDecimalSeparator();
    const QString dot = ToDotDecimal(text);
    const QString local = ToLocaleDecimal(text);
    KZ_FUZZ_CHECK(dot == VbTrim(dot) && local == VbTrim(local), Show(text));
    // Conversion swaps one character for another, so after trimming both forms are as long as the
    // trimmed text.
    KZ_FUZZ_CHECK(dot.size() == VbTrim(text).size() && local.size() == dot.size(), Show(text));
    if (sep == QLatin1String(",")) {
        KZ_FUZZ_CHECK(!dot.contains(u','), Show(text) + " -> " + Show(dot));
        KZ_FUZZ_CHECK(!local.contains(u'.'), Show(text) + " -> " + Show(local));
    } else {
        KZ_FUZZ_CHECK(dot == VbTrim(text) && local == dot, Show(text));
    }
    // Going through the other form first must make no difference: with a comma locale "1.5"
    // becomes "1,5" and then "1.5" again.
    KZ_FUZZ_CHECK(ToDotDecimal(local) == dot, Show(text));
    KZ_FUZZ_CHECK(ToLocaleDecimal(dot) == local, Show(text));

    const QString trimmed = TrimTrailingZeros(text);
    // Without a dot or comma the zeros belong to the whole number, so "100" must stay. Otherwise
    // only zeros may be cut from the end: "1.500" loses two characters, both zeros, and leaves
    // "1.5".
    if (!text.contains(u'.') && !text.contains(u','))
        KZ_FUZZ_CHECK(trimmed == text, Show(text));
    else
        KZ_FUZZ_CHECK(text.startsWith(trimmed) && !trimmed.endsWith(u'0')
                          && text.mid(trimmed.size()).count(u'0') == text.size() - trimmed.size(),
                      Show(text) + " -> " + Show(trimmed));

    // Pitch conversion: a number for the three units, 0 for anything it cannot read.
    double read = 0;
    // The exact text "0" counts as unreadable, which still gives the expected 0 and keeps it away
    // from the division for threads per inch.
    const bool readable = TryCDbl(VbTrim(text), read) && text != QLatin1String("0");
    for (const char* unit : {"mm", "tpi", "in", "Inch", ""}) {
        const double mm = PitchToMillimetres(text, QString::fromLatin1(unit));
        KZ_FUZZ_CHECK(std::isfinite(mm), Show(text) + " " + unit + " gave " + Show(mm));
        const QString u = QString::fromLatin1(unit);
        // Stays 0 for "Inch" and for the empty unit, as only the exact spellings "mm", "tpi" and
        // "in" convert. 8 tpi gives 25.4 / 8 = 3.175, and 0.5 in gives 12.7.
        double expected = 0;
        if (readable && u == QLatin1String("mm"))
            expected = read;
        else if (readable && u == QLatin1String("tpi") && read != 0)
            expected = 25.4 / read;
        else if (readable && u == QLatin1String("in"))
            expected = read * 25.4;
        // A tiny count per inch or a huge number of inches overflows the arithmetic, and the
        // conversion answers that with 0.
        if (!std::isfinite(expected))
            expected = 0;
        KZ_FUZZ_CHECK(mm == expected, Show(text) + " " + unit + " gave " + Show(mm) + ", not " + Show(expected));
    }
}

// Writing a number: every written form reads back as the number (to 15 digits, or to the
// pattern's decimals), and a typed-number box leaves a written number alone.
void CheckWriting(double value, int patternChoice)
{
    const QString sep = GetDecimalSeparator();
    const bool finite = std::isfinite(value);
    // Values at the very top of the range round up in 15 digits to a text no double can hold, so
    // for them a failed read is accepted below.
    const bool readsBack = finite && std::fabs(value) < kLargestRoundTrip;

    const QString general = CStr(value);
    const QString invariant = Str(value);
    if (!finite) {
        KZ_FUZZ_CHECK(general.isEmpty() && invariant.isEmpty(), Show(value));
    } else {
        double back = NAN;
        const bool ok = TryCDbl(general, back);
        KZ_FUZZ_CHECK(ok || !readsBack, Show(value) + " written " + Show(general) + " does not read");
        if (ok)
            KZ_FUZZ_CHECK(kzfuzz::Close(back, value, 1e-14), Show(value) + " -> " + Show(general) + " -> " + Show(back));
        // Cleaning must leave the number's own text as it is; this is asked only where the
        // separator is a single character.
        KZ_FUZZ_CHECK(NormalizeNumberText(general, false) == general || sep.size() != 1,
                      Show(general) + " -> " + Show(NormalizeNumberText(general, false)));
        try {
            const double v = Val(invariant);
            KZ_FUZZ_CHECK(kzfuzz::Close(v, value, 1e-14), Show(value) + " -> " + Show(invariant) + " -> " + Show(v));
            if (sep == QLatin1String(",") || sep == QLatin1String(".")) {
                double again = NAN;
                // The invariant text, once converted to the locale's separator, must give exactly
                // the double that Val gave, with no tolerance.
                KZ_FUZZ_CHECK(TryCDbl(ToLocaleDecimal(invariant), again) && again == v,
                              Show(invariant) + " in the locale's form reads " + Show(again));
            }
        } catch (const VbError&) {
            KZ_FUZZ_CHECK(!readsBack, Show(value) + " -> " + Show(invariant) + " overflows");
        }
    }

    static const char* const kPatterns[] = {"###0.00", "###0.0000", "#.###", "####", "#,##0", "#.###########",
                                            "###0.", "0.000", "#,##0.00", "##0.0#"};
    const int nPatterns = static_cast<int>(std::size(kPatterns));
    // Choices 0 to 9 take the table above and 10 to 15 ask GetNumberFormat for formats 0 to 5, so
    // a longer table needs a larger modulus in Run.
    const QString pattern = patternChoice < nPatterns ? QString::fromLatin1(kPatterns[patternChoice])
                                                      : GetNumberFormat(static_cast<int16_t>(patternChoice - nPatterns));
    const QString text = Format(value, pattern);
    if (!finite) {
        KZ_FUZZ_CHECK(text.isEmpty(), Show(value) + " " + Show(pattern) + " -> " + Show(text));
        return;
    }
    // The decimals are counted as the placeholders behind the dot, so "##0.0#" has 2; a pattern
    // without a dot has none.
    const int dot = pattern.indexOf(u'.');
    int decimals = 0;
    for (int i = dot + 1; dot >= 0 && i < pattern.size(); ++i)
        decimals += pattern[i] == u'0' || pattern[i] == u'#';
    double back = NAN;
    if (!TryCDbl(text, back)) {
        // Only a value that rounds to nothing under an all-"#" pattern writes no digit.
        bool digits = false;
        for (QChar c : text)
            digits = digits || IsDigit(c);
        KZ_FUZZ_CHECK(!digits || !readsBack, Show(value) + " " + Show(pattern) + " -> " + Show(text) + " does not read");
        return;
    }
    const double step = std::pow(10.0, -decimals);
    // Rounding to the pattern may move the value by half a unit of the last decimal: 0.005 for two
    // decimals, 0.5 for none, with a little slack for the arithmetic.
    KZ_FUZZ_CHECK(kzfuzz::Close(back, value, 1e-14, 0.5 * step * (1 + 1e-9)),
                  Show(value) + " " + Show(pattern) + " -> " + Show(text) + " -> " + Show(back));
    // The sign must survive unless the text reads as zero, as -0.001 does with two decimals.
    KZ_FUZZ_CHECK(back == 0 || (back < 0) == (value < 0), Show(value) + " " + Show(pattern) + " -> " + Show(text));
}

void CheckWholeNumbers(double value)
{
    const double r = std::nearbyint(value);
    try {
        const int16_t i = CInt(value);
        KZ_FUZZ_CHECK(std::fabs(i - value) <= 0.5, Show(value) + " -> " + std::to_string(i));
    } catch (const VbError& e) {
        // The error is right only if the rounded value leaves the 16-bit range: 32767.4 must
        // convert, while 32767.5 rounds to 32768 and must not. The negated test is also true for
        // NaN, which must therefore raise the error.
        KZ_FUZZ_CHECK(e.Number() == kVbErrOverflow && !(r >= -32768 && r <= 32767), Show(value));
    }
    try {
        const int32_t i = CLng(value);
        // NaN fails this comparison too, so a conversion that quietly returned some number for it
        // would be caught.
        KZ_FUZZ_CHECK(std::fabs(i - value) <= 0.5, Show(value) + " -> " + std::to_string(i));
    } catch (const VbError& e) {
        KZ_FUZZ_CHECK(e.Number() == kVbErrOverflow && !(r >= -2147483648.0 && r <= 2147483647.0), Show(value));
    }
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    // Must come before the checks, since each of them asks for the separator in force to decide
    // what to expect.
    UseLocale(in.Byte());
    const bool wholeNumber = in.Bool();
    // The modulus covers the ten fixed patterns and the six numbered formats that CheckWriting
    // tells apart.
    const int patternChoice = in.Byte() % 16;
    const double value = in.Number();
    const QString text = in.Text(256);

    CheckReading(text);
    CheckNormalize(text, wholeNumber);
    CheckLocaleConversions(text);
    CheckWriting(value, patternChoice);
    CheckWholeNumbers(value);
    // The number's own written forms go through the readers too.
    CheckReading(CStr(value));
    // This pattern brings group separators in, so the readers meet them in a form the program
    // writes itself, such as "1,234.50" in a dot locale.
    CheckReading(Format(value, QStringLiteral("#,##0.00")));
}

} // namespace

KZ_FUZZ_TARGET(number_helpers, nullptr, Run);
