/*
 * Keeps text tables in one flat array and sorts QVariant property values into kinds, so that they
 * can be turned into text or numbers. The conversions ask the type tests in a fixed order, because
 * a Boolean also counts as a number and a list has no single text. A bad table index and a value
 * of the wrong kind both end in a VbError.
 */
#include "model/ModelTypes.h"

#include "core/modUIStrings.h"

#include <algorithm>

DetailTable::DetailTable(int columns, int rows)
{
    Resize(columns, rows);
}

// Cells that a short row lacks stay empty texts: the rows {a, b, c} and {d} give 3 columns by 2
// rows with (1, 1) and (2, 1) empty.
DetailTable DetailTable::FromRows(const QVector<QStringList>& rows)
{
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    DetailTable table(columns, static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table(c, r) = rows[r][c];
    return table;
}

// Copies into a new array because a cell's place depends on the width: going from 2 to 3 columns
// moves cell (1, 1) from place 3 to place 4.
void DetailTable::Resize(int columns, int rows)
{
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    QVector<QString> cells(columns * rows);
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(columns, m_columns); ++c)
            cells[r * columns + c] = m_cells[r * m_columns + c];
    m_cells = std::move(cells);
    // The old size must stand until the copy is done, since it locates the old cells.
    m_columns = columns;
    m_rows = rows;
}

int DetailTable::Index(int column, int row) const
{
    // The column needs its own check: in a table 2 wide, column 2 of row 0 would otherwise land on
    // column 0 of row 1.
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        throw VbError(kVbErrSubscriptOutOfRange, "Subscript out of range");
    return row * m_columns + column;
}

QString& DetailTable::operator()(int column, int row)
{
    return m_cells[Index(column, row)];
}

const QString& DetailTable::operator()(int column, int row) const
{
    return m_cells[Index(column, row)];
}

QVariant MakeValueWithDetails(const QVariant& value, const DetailTable& details)
{
    return QVariant::fromValue(ValueWithDetails{value, details});
}

bool IsEmptyValue(const QVariant& v)
{
    return !v.isValid();
}

bool IsText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

bool IsEmptyText(const QVariant& v)
{
    return IsText(v) && v.toString().isEmpty();
}

bool IsNotSet(const QVariant& v)
{
    return IsText(v) && v.toString() == gTextUndefined;
}

bool IsDoubleValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool IsNumberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool IsValueWithDetails(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<ValueWithDetails>();
}

bool IsListValue(const QVariant& v)
{
    return IsValueWithDetails(v) || v.typeId() == QMetaType::QVariantList ||
           v.typeId() == QMetaType::QStringList;
}

QString VariantText(const QVariant& v)
{
    if (IsEmptyValue(v))
        return QString();
    if (IsDoubleValue(v))
        return CStr(v.toDouble());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsListValue(v))
        throw VbError(kVbErrTypeMismatch, "Type mismatch");
    return v.toString();
}

double VariantToDouble(const QVariant& v)
{
    if (IsEmptyValue(v))
        return 0;
    // True counts as -1. This stands before the number test, which accepts Booleans too and would
    // give 1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (IsNumberValue(v))
        return v.toDouble();
    if (IsText(v))
        return CDbl(v.toString());
    throw VbError(kVbErrTypeMismatch, "Type mismatch");
}

int16_t VariantToInt16(const QVariant& v)
{
    return CInt(VariantToDouble(v));
}

// With alsoEmptyText false an empty text comes back unchanged, as the empty value does in both
// cases.
QVariant ZeroWhenNotSet(const QVariant& v, bool alsoEmptyText)
{
    if (IsNotSet(v) || (alsoEmptyText && IsEmptyText(v)))
        return QVariant(0.0);
    return v;
}
