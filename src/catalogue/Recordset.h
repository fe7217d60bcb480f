#pragma once
// Client-side record set: a copy of a query's rows held in memory, with the cursor, filter, sort
// and clone operations the program uses. Field names match without regard to case.
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The fields of a record set: names, declared types and a look-up of a name. A statement's reader
// builds it once and shares it with every record set it reads.
class FieldSet {
public:
    explicit FieldSet(QStringList names, QStringList declaredTypes = {});
    const QStringList& Names() const { return names_; }
    const QStringList& DeclaredTypes() const { return types_; }
    int Count() const { return static_cast<int>(names_.size()); }
    // The first field of the name without regard to case, -1 when none.
    int IndexOf(QAnyStringView name) const;

private:
    QStringList names_;
    QStringList types_;
    // Open addressing on a hash of the case-folded ASCII name: slot -> field index + 1 (0 empty).
    std::vector<int> slots_;
    std::vector<quint32> hashes_; // per field
    bool linear_ = false;         // a name outside ASCII: compare name by name
};
using FieldSetPtr = std::shared_ptr<const FieldSet>;

// The cells of a query's rows as a statement's reader appends them, row after row: numbers kept as
// they are and texts as their UTF-8 bytes, so that reading a row makes no Qt value; a field's
// QVariant is made when it is read. A text equal to the one above it in its column is kept once,
// and in a record set of many texts each text is decoded once, at its first read (the fit checks
// read the same holder, style and standard down the rows, and every field more than once). The
// decoded texts are kept without a lock: a record set is read by one thread.
class RecordsetCells {
public:
    void Reserve(size_t cells) { cells_.reserve(cells); }
    size_t Size() const { return cells_.size(); }
    void AppendNull() { cells_.push_back(Cell{}); }
    void AppendInteger(qint64 value)
    {
        Cell c;
        c.kind = Cell::Integer;
        c.integer = value;
        cells_.push_back(c);
    }
    void AppendReal(double value)
    {
        Cell c;
        c.kind = Cell::Real;
        c.real = value;
        cells_.push_back(c);
    }
    // rowWidth: the cells of a row, so that the cell above is known (0: none is looked at).
    void AppendText(const char* utf8, size_t bytes, size_t rowWidth = 0);
    void AppendBlob(const char* data, size_t bytes);
    // Any other value (what the program builds by hand).
    void AppendValue(const QVariant& value);

private:
    friend class Recordset;
    struct Cell {
        enum Kind : unsigned char { Null, Integer, Real, Text, Blob, Other } kind = Null;
        union {
            qint64 integer = 0;
            double real;
            quint64 index; // of a text or blob in spans_, of another value in others_
        };
    };
    struct Span {
        size_t offset = 0; // in bytes_
        size_t size = 0;
    };
    QVariant value(size_t index) const;
    std::vector<Cell> cells_;
    std::vector<Span> spans_;
    std::string bytes_;
    std::vector<QVariant> others_;
    mutable std::vector<QString> decoded_; // by span, null until read
};

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList fieldNames, std::vector<std::vector<QVariant>> rows,
              QStringList declaredTypes = {});
    // A record set over cells laid row after row, FieldCount() cells a row (what a statement's
    // reader fills); throws DbError when the cells do not make whole rows.
    static std::shared_ptr<Recordset> FromCells(QStringList fieldNames, std::vector<QVariant> cells,
                                                QStringList declaredTypes = {});
    // The same over a statement's shared fields.
    static std::shared_ptr<Recordset> FromFieldSet(FieldSetPtr fields, std::vector<QVariant> cells);
    static std::shared_ptr<Recordset> FromFieldSet(FieldSetPtr fields, RecordsetCells cells);

    // Cursor. A record set without rows is at EOF at once.
    bool EOF_() const;          // EOF is a C macro; the record set's EOF is EOF_()
    bool BOF() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    void MovePrevious();
    int AbsolutePosition() const; // 0-based row within the filtered/sorted view; -1 at EOF/BOF
    // Rows visible through the current filter.
    int RecordCount() const;

    // Fields of the current row. A Null column is a null QVariant (isNull()).
    // Reading at EOF/BOF or an unknown field throws DbError.
    int FieldCount() const;
    QString FieldName(int index) const;
    // The column's declared type in the catalogue ("INTEGER", "TEXT" ...), empty when unknown.
    QString FieldDeclaredType(int index) const;
    int FieldIndex(QAnyStringView name) const; // -1 when unknown
    QVariant Fields(int index) const;
    QVariant Fields(QAnyStringView name) const;

    // Row filter in the grammar the program uses, e.g. "Family = 'X' AND Pitch >= 1.5";
    // an empty text removes the filter. Setting it moves to the first visible row.
    // A filter that does not parse, or names an unknown field, throws DbError and leaves the
    // previous filter in force.
    // Grammar: comparisons "field op value" joined by AND / OR (AND binds first) and grouped by
    // parentheses; op is = <> < > <= >= or LIKE (wildcards * and %); a value is a 'quoted text'
    // ('' inside for a quote) or a number; a field name with blanks is written [in brackets].
    // Both sides numbers (a number column, or a text that reads as a number): compared as numbers;
    // otherwise as texts without regard to case. A Null field matches only <> (it differs from
    // every value), never = < > <= >= or LIKE.
    void SetFilter(const QString& filter);
    QString Filter() const;
    // Sort such as "Pitch DESC" or "Name, Pitch DESC"; empty restores the query's order.
    // Numbers compare as numbers, texts without regard to case, Null first; equal keys keep the
    // query's order. An unknown field or a bad key throws DbError. Moves to the first row.
    void SetSort(const QString& sort);
    QString Sort() const;

    // A second record set over the same rows with its own position, filter and sort; it starts
    // unfiltered and unsorted at its first row.
    std::shared_ptr<Recordset> Clone() const;

    // All rows of the current view (for binding to a grid).
    const QStringList& FieldNames() const;
    std::vector<std::vector<QVariant>> ViewRows() const;

private:
    // implementation-defined
    struct Data;
    std::shared_ptr<const Data> data_;
    std::vector<int> view_;
    int pos_ = 0;
    QString filter_;
    QString sort_;
    struct Expr;
    std::shared_ptr<const Expr> filterExpr_;         // parsed filter_, null when none
    std::vector<std::pair<int, bool>> sortKeys_;     // (field index, descending)
    void rebuildView();
    void setData(FieldSetPtr fields, RecordsetCells cells, size_t rowCount);
};

using RecordsetPtr = std::shared_ptr<Recordset>;
