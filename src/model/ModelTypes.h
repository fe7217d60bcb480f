#pragma once
// Value types of the selection data model and the conversions of stored property values.
//
// A property value is a QVariant with three distinct "nothing" states: the empty value (an
// invalid QVariant, what a get returns for a property without node), the empty text (a QString
// that is empty, what a node holds before its first store) and the not-set marker
// (gTextUndefined as a QString).
#include "core/modHelpers.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A text table indexed (column, row), rows from 0. Column 0 names a row and column 1 holds its
// value; further columns may follow.
class DetailTable {
public:
    DetailTable() = default;
    DetailTable(int columns, int rows);
    // Rows given as lists of cells (row first); the table is as wide as the widest row.
    static DetailTable FromRows(const QVector<QStringList>& rows);

    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    // Keeps the cells that still fit.
    void Resize(int columns, int rows);

    // Out-of-range indexes throw VbError (subscript out of range).
    QString& operator()(int column, int row);
    const QString& operator()(int column, int row) const;

    bool operator==(const DetailTable& other) const = default;

private:
    int Index(int column, int row) const;
    int m_columns = 0;
    int m_rows = 0;
    QVector<QString> m_cells; // row-major
};

// The pass table of the passes step: columns 0-6 (pass label, depth, accumulated depth, shift
// label, accumulated shift, diameter label, diameter), one row per pass.
using PassesTable = DetailTable;

// A value shown with detail rows: the node keeps `value` and shows every row of `details` as a
// child node.
struct ValueWithDetails {
    QVariant value;
    DetailTable details;
    bool operator==(const ValueWithDetails& other) const = default;
};
Q_DECLARE_METATYPE(ValueWithDetails)

// Wraps a pair into a property value.
QVariant MakeValueWithDetails(const QVariant& value, const DetailTable& details);

// Error numbers of the runtime that the model raises.
constexpr int kVbErrSubscriptOutOfRange = 9;
constexpr int kVbErrObjectNotSet = 91;

// --- Stored values ---

bool IsEmptyValue(const QVariant& v);  // the empty value (never written)
bool IsText(const QVariant& v);        // a text, the empty text included
bool IsEmptyText(const QVariant& v);
bool IsNotSet(const QVariant& v);      // the not-set marker
bool IsDoubleValue(const QVariant& v); // a floating-point number
bool IsNumberValue(const QVariant& v); // any number (integers, floating point, Boolean)
bool IsListValue(const QVariant& v);   // a pair or any other list
bool IsValueWithDetails(const QVariant& v);

// The value as text: the empty value gives "", a floating-point number its general form in the
// user locale, a Boolean "True"/"False".
QString VariantText(const QVariant& v);
// The value as a number: the empty value gives 0, a text must read as a number in the user
// locale; anything else throws VbError (type mismatch).
double VariantToDouble(const QVariant& v);
// The value as a 16-bit integer, halves to the even neighbour; throws like VariantToDouble and
// VbError (overflow) out of range.
int16_t VariantToInt16(const QVariant& v);
// 0 for the not-set marker and for the empty text, the stored value otherwise.
QVariant ZeroWhenNotSet(const QVariant& v, bool alsoEmptyText);
