// Typed numbers, number texts and runtime conversions, in a "." locale and a "," locale.
#include "LocaleScope.h"
#include "core/Globals.h"
#include "core/modHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

// Every TEST_P below runs once per row of the suite, so each expectation is checked with both
// separators. The fixture holds what such a run needs: the locale switch as a member, helpers that
// choose the expected text, and a known unit setting. Tests without this fixture have to set up
// and restore the shared settings themselves.
class InLocale : public ::testing::TestWithParam<NumberLocale> {
protected:
    // gUnitIsInch is a global that GetNumberFormat reads when the caller names no decimals.
    // Setting it to 0 before and after every case keeps one test's unit from changing the patterns
    // another test gets.
    void SetUp() override { gUnitIsInch = 0; }
    void TearDown() override { gUnitIsInch = 0; }
    bool comma() const { return QLatin1String(GetParam().separator) == QLatin1String(","); }
    // Expected text: the "." locale's or the "," locale's.
    QString pick(const char* dot, const char* commaText) const
    {
        return QString::fromUtf8(comma() ? commaText : dot);
    }
    // As a member, the switch is made while the fixture is constructed, before SetUp and the test
    // body, and is undone only after TearDown. The whole test therefore runs in one locale unless
    // it opens a scope of its own.
    LocaleScope locale{GetParam().name};
};

// The name generator is needed because googletest accepts only letters, digits and underscores in
// the name of a parameterised case, so "." and "," become Dot and Comma.
INSTANTIATE_TEST_SUITE_P(BothSeparators, InLocale, ::testing::Values(kDotLocale, kCommaLocale),
                         [](const auto& info) { return std::string(info.param.separator[0] == ',' ? "Comma" : "Dot"); });

TEST_P(InLocale, SeparatorFollowsTheEnvironmentAtEveryCall)
{
    EXPECT_EQ(GetDecimalSeparator(), QString::fromLatin1(GetParam().separator));
    {
        // The inner scope switches to the opposite locale and ends at the brace. The check after
        // it therefore proves two things: a separator read earlier is not kept, and the previous
        // environment is back once the scope ends.
        LocaleScope other(comma() ? kDotLocale.name : kCommaLocale.name);
        EXPECT_NE(GetDecimalSeparator(), QString::fromLatin1(GetParam().separator));
    }
    EXPECT_EQ(GetDecimalSeparator(), QString::fromLatin1(GetParam().separator));
}

struct TypingCase {
    const char* typed;
    bool whole;
    const char* dot;   // text left in the box, separator "."
    const char* comma; // text left in the box, separator ","
};

// The separators are noted first, then the hold starts, and only then does the environment change.
// With that order, any answer that matches the noted values must come from the hold and not from a
// fresh read of the environment.
TEST_P(InLocale, AHoldAnswersWithTheSeparatorsOfItsStartUntilItEnds)
{
    const QString sep = QString::fromLatin1(GetParam().separator);
    const QString group = GetGroupSeparator();
    // The optional lets the test end the hold in the middle of the function, while the other
    // locale is still in force. A plain local would live to the closing brace, and the return to
    // the environment's separators could not be observed.
    std::optional<NumberSeparatorsHold> hold;
    hold.emplace();
    LocaleScope other(comma() ? kDotLocale.name : kCommaLocale.name);
    {
        const NumberSeparatorsHold inner; // its end leaves the outer hold in force
    }
    EXPECT_EQ(GetDecimalSeparator(), sep);
    EXPECT_EQ(GetGroupSeparator(), group);
    EXPECT_EQ(CStr(2.5), pick("2.5", "2,5"));
    // Reading needs the held group separator as well as the decimal one. In the "." run the text
    // is "1,234.5", which would not read as 1234.5 with the other locale's pair.
    EXPECT_EQ(CDbl(pick("1,234.5", "1.234,5")), 1234.5);
    hold.reset();
    EXPECT_NE(GetDecimalSeparator(), sep);
    // The expected texts are swapped compared with the check above: with the hold gone, the
    // opposite locale answers, so the "." run now writes "2,5".
    EXPECT_EQ(CStr(2.5), pick("2,5", "2.5"));
}

TEST_P(InLocale, NormalizeNumberTextCleansWhatTheUserTyped)
{
    const TypingCase cases[] = {
        {"3.5", false, "3.5", "3,5"},
        {"3,5", false, "3.5", "3,5"},
        {" 3.5 ", false, "3.5", "3,5"},
        {"3,5,", false, "3.5", "3,5"},     // a second separator is dropped
        {"3..", false, "3.", "3,"},        // two trailing separators keep one
        {"3,5a", false, "3.5", "3,5"},     // a trailing letter goes
        {"00", false, "0", "0"},
        {"4.", true, "4", "4,"},           // whole-number box: only "." is dropped
        {"4,", true, "4", "4,"},
        {"", false, "", ""},
        {".", false, ".", ","},            // a lone separator stays a separator
        {"abc", false, "ab", "ab"},        // one trailing character per pass
        {"1-2", false, "1-2", "1-2"},      // only the last character is looked at
        {"1e5", false, "1e5", "1e5"},
        {"1.234,5", false, "1.234,5", "1.234,5"}, // both separators: left whole, to be refused
        {"1.234,", false, "1.234", "1.234,"},     // a trailing wrong one goes, then the other is fixed
        {"\uFF12\uFF10\uFF0E\uFF15", false, "20.5", "20,5"}, // full-width, as an input method types
        {"\uFF11\uFF0C\uFF15", false, "1.5", "1,5"},
        {"99999999999999999999.5", false, "99999999999999999999.5", "99999999999999999999,5"},
    };
    // Each case gets exactly one pass, so the expected texts may still be unclean: "abc" gives
    // "ab". Repeating the pass until nothing changes is the subject of later tests.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(c.typed), c.whole), pick(c.dot, c.comma))
            << "typed '" << c.typed << "' whole " << c.whole;
}

TEST_P(InLocale, NormalizeNumberInputRunsUntilTheBoxIsClean)
{
    // As in the wizard: the box's change handler normalises it, and writing back raises the
    // change again until nothing changes.
    QLineEdit box;
    int changes = 0;
    QObject::connect(&box, &QLineEdit::textChanged, [&] {
        ++changes;
        NormalizeNumberInput(&box, false);
    });
    box.setText(QStringLiteral("3,5xy"));
    EXPECT_EQ(box.text(), pick("3.5", "3,5"));
    // Cleaning must leave the cursor behind the last character. Otherwise the next key pressed
    // would land inside the number.
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    EXPECT_LE(changes, 4);

    // The handler is still connected, so this second text goes through the same cleaning. Both the
    // text and the cursor must follow it from two characters down to one.
    box.setText(QStringLiteral("00"));
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    EXPECT_EQ(box.cursorPosition(), 1);
}

TEST_P(InLocale, CleanNumberTextIsNormalizeNumberTextRepeatedUntilStable)
{
    // Random texts over the characters that matter, every length up to 12, both box kinds.
    const QString alphabet = QStringLiteral("0019.., ,-eax");
    // The fixed seed makes a failure repeatable. Since "0", "." and "," each stand twice in the
    // alphabet, they are drawn about twice as often as the rest, which favours doubled zeros and
    // separators. The remainder by 13 gives lengths from 0 to 12, so the empty text is covered
    // too.
    std::mt19937 random(18);
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = static_cast<int>(random() % 13);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<int>(random() % alphabet.size())];
        const bool whole = random() % 2 == 0;
        QString repeated = text;
        // This loop is the plain definition that CleanNumberText is measured against: it feeds
        // each result back until a pass returns its own input. It ends only if NormalizeNumberText
        // settles for every text; two results that alternated would hang the test here.
        for (QString next; (next = NormalizeNumberText(repeated, whole)) != repeated;)
            repeated = next;
        ASSERT_EQ(CleanNumberText(text, whole), repeated) << "text '" << text.toStdString() << "' whole " << whole;
    }
}

// One character and a tail of 32,766 fill the box exactly, so nothing is cut off before the
// cleaning starts. Removing one character per change signal would need tens of thousands of nested
// signals for such a text.
TEST_P(InLocale, ALongPasteIsCleanedInOneChange)
{
    // 32,767 characters, the most a box takes: a number followed by letters, or by separators.
    for (const QString& tail : {QString(32766, QLatin1Char('x')), QString(32766, QLatin1Char('.')),
                                QString(32766, QLatin1Char(','))}) {
        QLineEdit box;
        int changes = 0;
        QObject::connect(&box, &QLineEdit::textChanged, [&] {
            ++changes;
            NormalizeNumberInput(&box, true);
        });
        box.setText(QStringLiteral("1") + tail);
        // The box is a whole-number one, so the "." locale drops the separators altogether and
        // leaves "1". The "," locale keeps one, in line with "4." becoming "4," in the typing
        // table, so both separator tails end as "1,".
        EXPECT_EQ(box.text(), tail[0] == QLatin1Char('x') ? QStringLiteral("1") : pick("1", "1,"));
        // The handler counts every textChanged, including one raised from inside its own call. A
        // count of one therefore means the whole tail went at once.
        EXPECT_EQ(changes, 1);
    }
}

TEST_P(InLocale, NormalizeNumberInputOnAnEditableCombo)
{
    QComboBox combo;
    combo.setEditable(true);
    QObject::connect(&combo, &QComboBox::editTextChanged, [&] { NormalizeNumberInput(&combo, false); });
    combo.setEditText(QStringLiteral("12.5"));
    EXPECT_EQ(combo.currentText(), pick("12.5", "12,5"));
    // The casts choose the overload, as a bare nullptr would fit both pointer types.
    NormalizeNumberInput(static_cast<QComboBox*>(nullptr), false); // no box: nothing happens
    NormalizeNumberInput(static_cast<QLineEdit*>(nullptr), true);
}

TEST_P(InLocale, DotAndLocaleDecimalTexts)
{
    // Only the current locale's separator is converted. In the "." run the comma is therefore left
    // alone, and the text is merely trimmed.
    EXPECT_EQ(ToDotDecimal(QStringLiteral(" 1,25 ")), pick("1,25", "1.25"));
    EXPECT_EQ(ToDotDecimal(QStringLiteral("1.25")), QStringLiteral("1.25"));
    EXPECT_EQ(ToLocaleDecimal(QStringLiteral(" 1.25 ")), pick("1.25", "1,25"));
    // Every dot is replaced and the text is not checked for being a number, so callers cannot rely
    // on the result being readable.
    EXPECT_EQ(ToLocaleDecimal(QStringLiteral("1.2.5")), pick("1.2.5", "1,2,5"));
    EXPECT_EQ(ToLocaleDecimal(QString()), QString());
    EXPECT_EQ(ReplaceAll(QStringLiteral(" a.b.c "), QStringLiteral("."), QStringLiteral(",")), QStringLiteral("a,b,c"));
}

// One pitch as text with its unit, and the millimetres expected under each separator. The two
// differ where the text is a number in only one of the locales.
struct PitchCase {
    const char* pitch;
    const char* unit;
    double dot;
    double comma;
};

TEST_P(InLocale, PitchToMillimetres)
{
    const PitchCase cases[] = {
        {"0", "tpi", 0, 0},
        {"8", "tpi", 3.175, 3.175},
        {" 8 ", "tpi", 3.175, 3.175},
        {"1.5", "mm", 1.5, 0},   // "1.5" is no number where the separator is ","
        {"1,5", "mm", 0, 1.5},
        {"0.125", "in", 3.175, 0},
        {"0,125", "in", 0, 3.175},
        {"2", "Inch", 0, 0},     // a unit keyword, not a pitch unit
        {"2", "MM", 0, 0},
        {"2", "", 0, 0},
        {"0.0", "tpi", 0, 0},    // zero threads per inch: no division by zero
        {"0,0", "tpi", 0, 0},
        {"00", "tpi", 0, 0},
        {"", "mm", 0, 0},
        {"abc", "tpi", 0, 0},
        {"1e-320", "tpi", 0, 0}, // would be infinite
        {"1e308", "in", 0, 0},
        {"1e400", "mm", 0, 0},
        {"1-2", "mm", 0, 0},
        {"-8", "tpi", -3.175, -3.175},
    };
    for (const auto& c : cases) {
        const double got = PitchToMillimetres(QString::fromUtf8(c.pitch), QString::fromUtf8(c.unit));
        EXPECT_TRUE(std::isfinite(got)) << c.pitch << " " << c.unit;
        EXPECT_NEAR(got, comma() ? c.comma : c.dot, 1e-12) << c.pitch << " " << c.unit;
    }
}

// A row with a null dot text has no spelled-out result; only the length of its output is checked.
struct FormatCase {
    double value;
    const char* pattern;
    const char* dot;
    const char* comma;
};

// The pattern is always written with "." for decimals and "," for groups, whatever the locale.
// Only the output follows the user's separators, so "#,##0" turns 1234567.891 into "1.234.568" in
// the "," run. A decimal point in the pattern is written even when no digit follows it, as in
// "2.".
TEST_P(InLocale, FormatPatterns)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {2.675, "###0.00", "2.68", "2,68"},   // the decimal value is rounded, not the binary one
        {1.005, "###0.00", "1.01", "1,01"},
        {9.995, "###0.00", "10.00", "10,00"},
        {2.5, "#", "3", "3"},                 // halves away from zero
        {-2.5, "#", "-3", "-3"},
        {0, "###0.00", "0.00", "0,00"},
        {-0.001, "###0.00", "0.00", "0,00"},  // no sign on a zero
        {-1.5, "###0.0", "-1.5", "-1,5"},
        {0.5, "#.###", ".5", ",5"},
        {2, "#.###", "2.", "2,"},
        {0, "####", "", ""},
        {0, "#", "", ""},
        {7.6, "####", "8", "8"},
        {1234567.891, "#,##0", "1,234,568", "1.234.568"},
        {0, "#,##0", "0", "0"},
        {999.9999, "###0.000", "1000.000", "1000,000"},
        {0.0005, "###0.000", "0.001", "0,001"},
        {0.0000001, "###0.00", "0.00", "0,00"},
        {123.456, "###0.0000", "123.4560", "123,4560"},
        {12.5, "##.#####", "12.5", "12,5"},
        {0.1 + 0.2, "#.############", ".3", ",3"},
        {1e20, "###0.00", "100000000000000000000.00", "100000000000000000000,00"},
        {-1e300, "###0", nullptr, nullptr},   // only: no crash, a long text
        {nan, "###0.00", "", ""},
        {inf, "###0.00", "", ""},
    };
    for (const auto& c : cases) {
        const QString got = Format(c.value, QString::fromUtf8(c.pattern));
        if (!c.dot) {
            // 1e300 has 301 digits before the decimal point, and the minus sign makes 302
            // characters. The branch must leave the loop here, because pick would hand a null text
            // on.
            EXPECT_EQ(got.size(), 302) << c.value;
            continue;
        }
        EXPECT_EQ(got, pick(c.dot, c.comma)) << c.value << " with " << c.pattern;
    }
}

// FormatByPattern is the yardstick. Format, both forms of FormatFixed and FixedShownNumber are
// compared with it for every value at 0 to 6 decimals, so a shortcut in one of them cannot drift
// from the general route unnoticed.
TEST_P(InLocale, FixedDecimalsWriteWhatTheGeneralPatternWrites)
{
    // Every magnitude from below the last decimal to beyond the double range's digits; values
    // that sit on a half at the shown decimals, in binary near it or exactly; long runs of 9s that
    // carry into a new digit; zeros of both signs, the extremes, NaN and the infinities.
    std::vector<double> values = {0.0, -0.0, 0.0005, 0.00049999999999999, 0.9995, 9.9995, 99999.99995,
                                  0.00005, 0.000049999, 2.675, 1.005, 1e15, 1e16 + 2, 123456789012345.6,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(), 1e-300, 1e300,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(35);
    std::uniform_real_distribution<double> exponent(-20, 25);
    std::uniform_real_distribution<double> unit(0, 1);
    // Together with places this builds exact ties: 2 with 2 places gives 2.5 / 100 = 0.025,
    // halfway between 0.02 and 0.03. Binary storage puts many of these slightly off the half,
    // which is where rounding the decimal value and rounding the binary one differ.
    std::uniform_int_distribution<long long> halves(0, 99999999);
    std::uniform_int_distribution<int> places(0, 8);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)) * unit(random));
        // m + 0.5 at the last of some decimals: ties for the rounding of the shown digits.
        values.push_back((double(halves(random)) + 0.5) / std::pow(10.0, places(random)));
        // The exponent times 40 runs from -800 to just under 1000, so ldexp reaches about 1e301.
        // That is far beyond the 1e25 of the values above, yet still finite.
        values.push_back(std::ldexp(unit(random), static_cast<int>(exponent(random) * 40)));
    }
    // The loop runs over a copy because push_back may reallocate the vector and invalidate its
    // iterators. Each value gets the nearest double on either side, which catches a rounding that
    // is wrong by one step. Values above 1e308 step down in both calls, so infinity yields the
    // largest finite double.
    for (double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e308));
    }
    for (double v : std::vector<double>(values))
        values.push_back(-v);
    for (int decimals = 0; decimals <= 6; ++decimals) {
        // An argument of 0 asks GetNumberFormat for the unit's own decimals, which would be
        // "###0.00" here. A negative one is how a caller asks for no decimals.
        const QString pattern = GetNumberFormat(static_cast<int16_t>(decimals == 0 ? -1 : decimals));
        for (double v : values) {
            const QString general = FormatByPattern(v, pattern);
            ASSERT_EQ(Format(v, pattern), general) << v << " with " << pattern.toStdString();
            ASSERT_EQ(FormatFixed(v, decimals), general) << v << " with " << decimals << " decimals";
            double read = 0;
            // The expected number is the shown text read back, not the value itself: 2.675 at two
            // decimals is shown as 2.68 and must come back as 2.68. NaN and the infinities have an
            // empty text, which cannot be read, so 0 is expected for them.
            const double expected = TryCDbl(general, read) && std::isfinite(read) ? read : 0.0;
            ASSERT_EQ(FixedShownNumber(v, decimals), expected) << v << " with " << decimals << " decimals";
            // Starting from -1 reveals a call that leaves the output untouched, for instance for
            // NaN, where 0 is expected.
            double shown = -1;
            ASSERT_EQ(FormatFixed(v, decimals, shown), general) << v;
            ASSERT_EQ(shown, expected) << v << " with " << decimals << " decimals";
        }
    }
    // Patterns of the same family with fewer or more "#"s, and ones that only look alike.
    for (const char* p : {"0.000", "#0.00", "#######0.0000", "###0.00#", "##0,0.00", "###0.000 mm", "0.0.0"})
        for (double v : {0.0, -1.23456, 1234.5675, 0.0005, -0.0004})
            EXPECT_EQ(Format(v, QString::fromLatin1(p)), FormatByPattern(v, QString::fromLatin1(p))) << p << " " << v;
}

// Both functions write at most 15 significant digits, which is why 0.1 + 0.2 comes out as 0.3.
// They change to exponent form below 0.0001 and from 1e15 upwards; the rows on either side of both
// limits pin this down.
TEST_P(InLocale, GeneralNumberTexts)
{
    struct Case {
        double value;
        const char* str;
        const char* dot;
        const char* comma;
    };
    const Case cases[] = {
        {0, " 0", "0", "0"},
        {3, " 3", "3", "3"},
        {0.5, " .5", "0.5", "0,5"},
        {-0.25, "-.25", "-0.25", "-0,25"},
        {0.1 + 0.2, " .3", "0.3", "0,3"},
        {1.0 / 3, " .333333333333333", "0.333333333333333", "0,333333333333333"},
        {0.0001, " .0001", "0.0001", "0,0001"},
        {0.00001, " 1E-05", "1E-05", "1E-05"},
        {0.000015, " 1.5E-05", "1.5E-05", "1,5E-05"},
        {123456789012345.0, " 123456789012345", "123456789012345", "123456789012345"},
        {1e15, " 1E+15", "1E+15", "1E+15"},
        {1234.5, " 1234.5", "1234.5", "1234,5"},
        {-1e300, "-1E+300", "-1E+300", "-1E+300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.str)) << c.value;
        EXPECT_EQ(CStr(c.value), pick(c.dot, c.comma)) << c.value;
    }
    EXPECT_EQ(Str(std::numeric_limits<double>::quiet_NaN()), QString());
}

TEST_P(InLocale, GeneralNumberIsTheFifteenDigitRoundingOfTheValue)
{
    // Whole numbers and short decimals (as the catalogue holds them), their neighbours one step
    // away, longer decimals and values spread over the whole fixed-point range.
    std::vector<double> values;
    // Dividing m by 1 up to 100000 gives the short decimals. Every m up to 200 is taken and then
    // every seventh up to 3000, which keeps the list small.
    for (int k = 0; k <= 5; ++k)
        for (long long m = 1; m <= 3000; m += (m < 200 ? 1 : 7))
            values.push_back(double(m) / std::pow(10.0, k));
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> exponent(-4, 15);
    std::uniform_int_distribution<long long> mantissa(1, 999999999999999LL);
    std::uniform_int_distribution<int> places(0, 14);
    for (int i = 0; i < 3000; ++i) {
        values.push_back(std::pow(10.0, exponent(random)));
        values.push_back(double(mantissa(random)) / std::pow(10.0, places(random)));
    }
    for (double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
    }
    for (double v : std::vector<double>(values))
        values.push_back(-v);
    for (double v : values) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.15g", v); // exact, halves to even
        const QString reference = QString::fromLatin1(printed);
        // printf writes an exponent for values under 0.0001 and from 1e15, and spells it
        // differently: "1e-05" against "1E-05". Such values, which the neighbours and the smallest
        // quotients produce, are skipped here; the table in the previous test covers that form.
        if (reference.contains(QLatin1Char('e')))
            continue;
        QString text = reference;
        text.replace(QLatin1Char('.'), QString::fromLatin1(GetParam().separator));
        ASSERT_EQ(CStr(v), text) << reference.toStdString();
        // Str: always a dot, a blank for the sign of a positive value, no zero before the dot.
        QString str = reference;
        const bool negative = str.startsWith(QLatin1Char('-'));
        if (negative)
            str.remove(0, 1);
        if (str.startsWith(QStringLiteral("0.")))
            str.remove(0, 1);
        ASSERT_EQ(Str(v), (negative ? QStringLiteral("-") : QStringLiteral(" ")) + str) << reference.toStdString();
    }
}

// IsNumeric and CDbl must agree on every text: whatever the first refuses, the second throws on.
// Group separators count only in proper groups of three, so with "." as the decimal separator
// "1,500" is 1500 and "1,23" is refused, while the "," run reads them as 1.5 and 1.23.
TEST_P(InLocale, ReadingTypedNumbers)
{
    struct Case {
        const char* text;
        std::optional<double> dot;   // nullopt: not a number
        std::optional<double> comma;
    };
    const std::optional<double> no;
    const Case cases[] = {
        {"1.5", 1.5, no},
        {"1,5", no, 1.5},
        {" 2 ", 2.0, 2.0},
        {"", no, no},
        {"abc", no, no},
        {".", no, no},
        {",", no, no},
        {"1..5", no, no},
        {"1,,5", no, no},
        {"-3", -3.0, -3.0},
        {"+5", 5.0, 5.0},
        {"3-", no, no},
        {"1-2", no, no},
        {"1e3", 1000.0, 1000.0},
        {"1E-2", 0.01, 0.01},
        {"1e", no, no},
        {"1e400", no, no},
        {"1e-400", 0.0, 0.0},
        {"1,234.5", 1234.5, no},
        {"1.234,5", no, 1234.5},
        {"1,23", no, 1.23},          // not a group of three
        {"1,500", 1500.0, 1.5},
        {"0,125", no, 0.125},        // a lone zero does not start a grouped number
        {".5", 0.5, no},
        {",5", no, 0.5},
        {"5.", 5.0, no},
        {"12345678901234567890", 12345678901234567890.0, 12345678901234567890.0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<double> expected = comma() ? c.comma : c.dot;
        EXPECT_EQ(IsNumeric(text), expected.has_value()) << c.text;
        if (expected) {
            EXPECT_DOUBLE_EQ(CDbl(text), *expected) << c.text;
        } else {
            EXPECT_THROW(CDbl(text), VbError) << c.text;
        }
    }
    // Exponents beyond the range overflow however many digits they have; far below it they read as 0.
    for (const char* text : {"1e400", "1e99999999999999999999", "-1e99999999999999999999", "000123e99999999999999999999",
                             "1e+9223372036854775807", "1e9223372036854775808"}) {
        EXPECT_FALSE(IsNumeric(QString::fromUtf8(text))) << text;
        // The exception is caught by hand because EXPECT_THROW checks only its type. The number
        // matters here: too large a value must report an overflow, not a type mismatch. The
        // longest exponents do not fit a 64-bit integer, so reading them must not wrap round to a
        // small value.
        try {
            CDbl(QString::fromUtf8(text));
            ADD_FAILURE() << text << " read as a number";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), kVbErrOverflow) << text;
        }
        EXPECT_THROW(Val(QString::fromUtf8(text)), VbError) << text;
    }
    for (const char* text : {"1e-99999999999999999999", "123456e-9223372036854775808"})
        EXPECT_EQ(CDbl(QString::fromUtf8(text)), 0.0) << text;
    try {
        CDbl(QStringLiteral("x"));
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), kVbErrTypeMismatch);
    }
}

// Val ignores the locale, so these results hold in both runs: "1,5" stops at the comma and gives
// 1. Blanks are skipped even between digits, an incomplete exponent is left out, and a text with
// no leading number gives 0. Only a number that is too large throws.
TEST_P(InLocale, ValReadsTheLeadingNumberWithADot)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5}, {"1,5", 1}, {" 1 2 ", 12}, {"abc", 0}, {"", 0}, {"-.5", -0.5}, {"1e3x", 1000},
        {"1e", 1}, {".", 0}, {"3-", 3}, {"--3", 0}, {"2.5.1", 2.5}, {"1e-400", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_THROW(Val(QStringLiteral("1e400")), VbError);
}

// Zeros are removed only behind a separator, so "100" keeps its value. The separator itself stays,
// which leaves "0." for "0.0"; a caller that wants a plain whole number has to remove it.
TEST_P(InLocale, TrimTrailingZeros)
{
    EXPECT_EQ(TrimTrailingZeros(QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(TrimTrailingZeros(QStringLiteral("0.0")), QStringLiteral("0."));
    EXPECT_EQ(TrimTrailingZeros(QStringLiteral("2.500")), QStringLiteral("2.5"));
    EXPECT_EQ(TrimTrailingZeros(QStringLiteral("3,000")), QStringLiteral("3,"));
    EXPECT_EQ(TrimTrailingZeros(QString()), QString());
    // As the pitch list writes a catalogue pitch.
    EXPECT_EQ(TrimTrailingZeros(Format(0.75, GetNumberFormat(3))), pick("0.75", "0,75"));
}

// ---------------------------------------------------------------------------------------------

TEST(DecimalSeparator, NoSeparatorFromTheSystemConvertsNothing)
{
    // An empty text stands for a system that names no separator, while nullopt removes the
    // override and lets the environment answer again. In the empty case GetDecimalSeparator
    // returns one character with code 0, not an empty text.
    SetDecimalSeparatorForTesting(QString());
    EXPECT_EQ(GetDecimalSeparator(), QString(QChar(0)));
    EXPECT_EQ(NormalizeNumberText(QStringLiteral(" 3,5 "), false), QStringLiteral("3,5"));
    EXPECT_EQ(NormalizeNumberText(QStringLiteral("00"), false), QStringLiteral("0"));
    EXPECT_EQ(NormalizeNumberText(QStringLiteral("4."), true), QStringLiteral("4"));
    EXPECT_EQ(ToDotDecimal(QStringLiteral(" 1,5 ")), QStringLiteral("1,5"));
    EXPECT_EQ(ToLocaleDecimal(QStringLiteral(" 1.5 ")), QStringLiteral("1.5"));
    // Numbers are still read and written, with ".".
    EXPECT_EQ(Format(1.5, QStringLiteral("###0.00")), QStringLiteral("1.50"));
    EXPECT_DOUBLE_EQ(PitchToMillimetres(QStringLiteral("1.5"), QStringLiteral("mm")), 1.5);
    SetDecimalSeparatorForTesting(QString(",") + QChar(0) + QString("x")); // text after a code 0 is not part of it
    EXPECT_EQ(GetDecimalSeparator(), QStringLiteral(","));
    // The override is global and this test has no LocaleScope to clear it, so it must be removed
    // before the next test runs.
    SetDecimalSeparatorForTesting(std::nullopt);
}

// With 0 the unit decides: two decimals in millimetres and four in inches. A positive count wins
// over the unit, and a negative one gives no decimals but keeps the point.
TEST(NumberFormat, DecimalsByUnitOrByCaller)
{
    gUnitIsInch = 0;
    EXPECT_EQ(GetNumberFormat(0), QStringLiteral("###0.00"));
    EXPECT_EQ(GetNumberFormat(3), QStringLiteral("###0.000"));
    EXPECT_EQ(GetNumberFormat(1), QStringLiteral("###0.0"));
    EXPECT_EQ(GetNumberFormat(-2), QStringLiteral("###0."));
    gUnitIsInch = 1;
    EXPECT_EQ(GetNumberFormat(0), QStringLiteral("###0.0000"));
    EXPECT_EQ(GetNumberFormat(3), QStringLiteral("###0.000"));
    gUnitIsInch = 0;
}

// The separators are passed in, so no locale is involved: a "." is turned into ",". For "3,5.x"
// the pass drops the "x" and converts the dot, which leaves "3,5," for another pass to clean.
TEST(FixDecimalText, OnlyTheLastCharacterIsExamined)
{
    const auto fix = [](const char* t) { return FixDecimalText(QString::fromUtf8(t), ".", ","); };
    EXPECT_EQ(fix("3a5"), QStringLiteral("3a5"));
    EXPECT_EQ(fix("3,5,,"), QStringLiteral("3,5"));
    EXPECT_EQ(fix("3,5.x"), QStringLiteral("3,5,")); // one pass drops one character
    EXPECT_EQ(fix("  "), QString());
    EXPECT_EQ(fix(".."), QStringLiteral(","));
}

// The range is checked after rounding. 32767.4 and -32768.5 round to the 16-bit limits and pass,
// whereas 32767.5 becomes 32768 and throws. CLng does the same at 32 bits: 2147483646.5 goes to
// the even 2147483646, and 2147483647.5 rounds past the limit.
TEST(Rounding, WholeNumbersHalvesToEven)
{
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2},
                          {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    for (double bad : {32767.5, -32768.6, 1e10, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(CInt(bad), VbError) << bad;
    }
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_THROW(CLng(2147483647.5), VbError);
    EXPECT_THROW(CLng(-1e12), VbError);
}

// The range is open: 1 and -1 throw just like values outside it, although std::asin accepts both.
// Callers must handle the two ends themselves.
TEST(ArcSin, InsideAndOutsideTheRange)
{
    EXPECT_NEAR(ArcSin(0.5), 0.52359877559829887, 1e-15);
    EXPECT_NEAR(ArcSin(-0.5), -0.52359877559829887, 1e-15);
    EXPECT_EQ(ArcSin(0), 0);
    for (double bad : {1.0, -1.0, 2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(ArcSin(bad), VbError) << bad;
}

} // namespace
