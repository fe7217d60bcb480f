#pragma once
// Number, unit and text helpers of modMain, and the few conversions of the original language
// runtime that the program relies on (rounding to integers, Format patterns, Str/CStr, CDbl,
// IsNumeric, Val).
//
// The user locale's decimal separator is asked afresh at every use (GetDecimalSeparator), so a
// change of the regional settings takes effect at once.
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>
#include <stdexcept>

class QLineEdit;
class QComboBox;
class QTreeWidgetItem;

// ---------------------------------------------------------------------------------------------
// Runtime errors that reach the caller (the original runtime's trappable errors).
constexpr int kVbErrOverflow = 6;
constexpr int kVbErrTypeMismatch = 13;
constexpr int kVbErrDivisionByZero = 11;
constexpr int kVbErrInvalidCall = 5;

class VbError : public std::runtime_error {
public:
    VbError(int number, const char* what) : std::runtime_error(what), m_number(number) {}
    int Number() const { return m_number; }

private:
    int m_number;
};

// ---------------------------------------------------------------------------------------------
// Decimal separator.

// The user locale's decimal separator; the one-character text of code 0 when the system gives
// none (equals neither "," nor ".", so no conversion takes place).
QString GetDecimalSeparator();
// Tests: answer GetDecimalSeparator with this text instead of asking the system (std::nullopt
// restores the system's answer). An empty text stands for "the system gives none".
void SetDecimalSeparatorForTesting(std::optional<QString> separator);
// Group separator that goes with the current decimal separator (used by "#,##0" and by CDbl).
QString GetGroupSeparator();
// While one lives, GetDecimalSeparator and GetGroupSeparator answer what they answered when it
// was made, without asking the system: for a burst of numbers written at once (a grid's cells),
// which no change of the regional settings can come between. Holds nest.
class NumberSeparatorsHold {
public:
    NumberSeparatorsHold();
    ~NumberSeparatorsHold();
    NumberSeparatorsHold(const NumberSeparatorsHold&) = delete;
    NumberSeparatorsHold& operator=(const NumberSeparatorsHold&) = delete;

private:
    bool m_outer;
};

// ---------------------------------------------------------------------------------------------
// Typed numbers.

// Cleans a text box's text while the user types (call from its change handler): "00" becomes
// "0", the wrong decimal separator becomes the locale's, a whole-number box loses a trailing ".",
// the trimmed text is written back (CleanNumberText, without raising the box's change event
// again) and the caret goes to the end.
void NormalizeNumberInput(QLineEdit* box, bool wholeNumber);
// The same for the edit field of an editable combo box.
void NormalizeNumberInput(QComboBox* box, bool wholeNumber);
// One round of cleaning: drops at most one trailing character that cannot end a number.
QString NormalizeNumberText(const QString& text, bool wholeNumber);
// Full-width digits, separators and signs (what an East Asian input method types) as ASCII.
QString AsciiNumberText(const QString& text);
// Digits with at most one "." or ","; the empty text and a lone separator count (no value yet).
bool IsOneNumberText(const QString& text);
// NormalizeNumberText repeated until the text no longer changes, in time linear in its length.
// Full-width characters are read as ASCII first; a text holding both separators keeps them.
QString CleanNumberText(const QString& text, bool wholeNumber);
QString FixDecimalText(const QString& text, const QString& wrongSeparator, const QString& rightSeparator);

// Millimetres per unit of the lengths shown: 25.4 in inches, else 1.
double DisplayLengthFactor();
// What no lathe can turn: the largest diameter and the longest thread, in millimetres.
constexpr double kLargestDiameterMm = 10000;
constexpr double kLongestThreadMm = 100000;
// Refuses the number in a box when it lies outside [lo, hi] (in the box's unit; hi may be
// infinite): shows the range the quantity can have, named and in the box's unit, and empties
// the box. A number beyond the double range is refused, even below an infinite hi, and so is a
// text that is not one number ("1.2.3", "0x14", "1e5"). Returns true when refused; the empty
// text and a lone separator are left to the caller.
bool RefuseOutOfRange(QLineEdit* box, double lo, double hi, const QString& name, const QString& unit);

// "###0." followed by n zeros; n = decimals, or 4 in inch units / 2 in millimetres for 0.
QString GetNumberFormat(int16_t decimals = 0);
// Trimmed; "," becomes "." when the locale's separator is ",".
QString ToDotDecimal(const QString& text);
// Trimmed; "." becomes "," when the locale's separator is ",".
QString ToLocaleDecimal(const QString& text);
// Trimmed, then every occurrence of find replaced.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);
// Drops trailing "0" characters of a text that holds "." or ","; the separator itself stays.
QString TrimTrailingZeros(const QString& text);

// ---------------------------------------------------------------------------------------------
// Units.

// "Inch" or "mm" by gUnitIsInch.
QString GetUnitName();
// Language text 1186 ("inch") or 1185 ("mm") by gUnitIsInch.
QString GetUnitCaption();
// Display text of a unit keyword, or the empty text for any other keyword.
QString GetUnitText(const QString& unitKeyword);
// node.UnitText := GetUnitText(node.Unit).
template <class Node>
void SetNodeUnitText(Node* node)
{
    if (node)
        node->SetUnitText(GetUnitText(node->Unit()));
}
// Pitch in millimetres from a pitch text and its unit: "mm" as is, "tpi" 25.4 / value, "in"
// value * 25.4. "0", an unreadable number, a zero tpi, a result out of range or another unit give 0.
double PitchToMillimetres(const QString& pitchText, const QString& pitchUnit);
// Arc sine in radians for -1 < x < 1; throws VbError otherwise.
double ArcSin(double x);

// ---------------------------------------------------------------------------------------------
// Texts.

// Description/value table: row i = {description, value}.
using NameValueRows = QVector<QStringList>;

// Rows of the children of a tree node (text "name = value"); a node without children leaves the
// table as it was.
void GetChildNodesData(const QTreeWidgetItem* node, NameValueRows& table);
// Splits at the first "=": both parts trimmed. A text without "=" gives the whole trimmed text as
// the name and an empty value.
void SplitNameValue(const QString& text, QString& name, QString& value);
bool IsAllDigits(const QString& text);
// Tool code with a fraction size "ddd/ddd".
bool HasFractionSize(const QString& code);

// ---------------------------------------------------------------------------------------------
// Program and platform identity.

QString GetAppTitle();
QString GetAppShortTitle();

// Platform identifiers of the version query.
enum class VersionPlatform { Win32s = 0, Windows9x = 1, WindowsNT = 2, Other = 3 };
// The version name for a version-query answer; queried = false means both queries failed.
QString GetWindowsVersionName(bool queried, VersionPlatform platform, int major, int minor);
// The running platform's answer: never "XP" here (the running platform is not Windows).
QString GetWindowsVersion();

// ---------------------------------------------------------------------------------------------
// Runtime conversions.

// Rounded to the nearest integer, halves to the even neighbour; VbError(overflow) out of range.
int16_t CInt(double value);
int32_t CLng(double value);
// Trims blanks (spaces) only, as the original's Trim does.
QString VbTrim(const QString& text);

// Writes a number with a pattern of "0", "#", "." and "," (grouping) characters, e.g. "###0.00",
// "#.###", "####", "#,##0": the value is taken to 15 significant digits, rounded half away from
// zero at the pattern's decimals and written with the user locale's separators. Other characters
// of the pattern are copied as they stand. NaN and infinities give the empty text.
QString Format(double value, const QString& pattern);
// Format without its shortcut for the fixed-decimals patterns below; the two give the same text.
QString FormatByPattern(double value, const QString& pattern);
// Format with the pattern "###0." followed by that many "0"s (GetNumberFormat's), without
// reading a pattern: a table of thousands of numbers writes them all this way.
QString FormatFixed(double value, int decimals);
// The number that FormatFixed's text reads back as (TryCDbl); 0 when it reads as none.
double FixedShownNumber(double value, int decimals);
// Both at once.
QString FormatFixed(double value, int decimals, double& shown);
// Invariant number text: ".", up to 15 significant digits, no leading zero below 1 (" .5"), a
// leading blank for non-negative numbers, E notation below 1E-4 and from 1E15 ("1E-05").
QString Str(double value);
// General number text in the user locale: locale separator, up to 15 significant digits, no
// trailing zeros, "0.5", E notation as Str.
QString CStr(double value);
// The trimmed text read as a number in the user locale (sign, digits, correctly placed group
// separators, one decimal separator, optional exponent). CDbl throws VbError(type mismatch) for
// a text that does not read, VbError(overflow) for one out of range.
bool TryCDbl(const QString& text, double& value);
double CDbl(const QString& text);
bool IsNumeric(const QString& text);
// The leading numeric part of a text with "." as separator; blanks are skipped; 0 when there is
// none. Throws VbError(overflow) for a number out of range.
double Val(const QString& text);
