/*
 * Keeps the rows of a query in memory and serves them through a cursor, a row filter and a sort.
 * The cells go into one flat store, which setData makes shared and constant; rebuildView then
 * lists the numbers of the rows to show, and the cursor is a position in that list. SetFilter
 * turns its text into a tree of FilterNode through FilterParser, SetSort into a list of keys, and
 * both rebuild the view, which puts the cursor back on the first row. Clones share the cells and
 * differ just in view, position, filter and sort.
 */
#include "catalogue/Recordset.h"
#include "catalogue/modDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>

// Rows lie end to end, width cells each: a query's rows cost a few allocations, not one per row
// or per text.
struct Recordset::Data {
    FieldSetPtr fields;
    size_t width = 0;
    // Held apart from the cells because it cannot be worked out from them when there are no
    // fields.
    size_t rowCount = 0;
    RecordsetCells cells;
    // With width 4, row 2 column 1 is cell 2 * 4 + 1 = 9. Neither argument is checked here, so the
    // caller keeps both in range.
    QVariant value(size_t row, size_t column) const { return cells.value(row * width + column); }
};

// --- cells -----------------------------------------------------------------------------------

namespace {
// A record set of fewer texts (a lookup's row or two) decodes a text at each read.
constexpr size_t kDecodedTextsFrom = 8;
} // namespace

void RecordsetCells::AppendText(const char* utf8, size_t bytes, size_t rowWidth)
{
    Cell c;
    c.kind = Cell::Text;
    // The cell about to be appended has the index cells_.size(), so the one above it is rowWidth
    // back: with 3 cells a row and 7 cells stored, cell 7 is compared with cell 4. The first row
    // has none above.
    if (rowWidth > 0 && cells_.size() >= rowWidth) {
        const Cell& above = cells_[cells_.size() - rowWidth];
        if (above.kind == Cell::Text) {
            const Span& kept = spans_[above.index];
            if (kept.size == bytes && std::memcmp(bytes_.data() + kept.offset, utf8, bytes) == 0) {
                // A run of equal texts shares the span of its first row. Just the row above is
                // looked at, so A, B, A in a column is stored three times.
                c.index = above.index;
                cells_.push_back(c);
                return;
            }
        }
    }
    c.index = spans_.size();
    spans_.push_back({bytes_.size(), bytes});
    bytes_.append(utf8, bytes);
    cells_.push_back(c);
}

void RecordsetCells::AppendBlob(const char* data, size_t bytes)
{
    Cell c;
    c.kind = Cell::Blob;
    // Blobs take numbers from the same spans_ as texts, but are not compared with the cell above.
    c.index = spans_.size();
    spans_.push_back({bytes_.size(), bytes});
    bytes_.append(data, bytes);
    cells_.push_back(c);
}

void RecordsetCells::AppendValue(const QVariant& value)
{
    if (!value.isValid()) {
        AppendNull();
        return;
    }
    // Only these two types become plain cells. An int, for example, stays a QVariant, so that a
    // read gives back the type that was put in.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        AppendInteger(value.toLongLong());
        return;
    case QMetaType::Double:
        AppendReal(value.toDouble());
        return;
    default:
        break;
    }
    // Kept as it is: a null QString, say, is neither Null nor an empty text.
    Cell c;
    c.kind = Cell::Other;
    c.index = others_.size();
    others_.push_back(value);
    cells_.push_back(c);
}

QVariant RecordsetCells::value(size_t index) const
{
    const Cell& c = cells_[index];
    switch (c.kind) {
    case Cell::Null:
        return QVariant();
    case Cell::Integer:
        return QVariant(c.integer);
    case Cell::Real:
        return QVariant(c.real);
    case Cell::Text: {
        const Span& span = spans_[c.index];
        const char* utf8 = bytes_.data() + span.offset;
        // Counts spans, not rows: a long column repeating one text has a single span and is
        // decoded at each read.
        if (spans_.size() < kDecodedTextsFrom)
            return QVariant(QString::fromUtf8(utf8, static_cast<qsizetype>(span.size)));
        // The table gets its size once, at the first text read, so the cells must be complete
        // before anything is read. Slots of blob spans stay null.
        if (decoded_.empty())
            decoded_.resize(spans_.size());
        // A reference into the table, so the assignment below fills the slot for later reads, and
        // cells that share a span share the decoded text.
        QString& text = decoded_[c.index];
        if (text.isNull()) // a decoded text is never null, an empty one neither
            text = QString::fromUtf8(utf8, static_cast<qsizetype>(span.size));
        return QVariant(text);
    }
    case Cell::Blob: {
        const Span& span = spans_[c.index];
        // Copies the bytes, so the result does not depend on the life of this store.
        return QVariant(QByteArray(bytes_.data() + span.offset, static_cast<qsizetype>(span.size)));
    }
    case Cell::Other:
        return others_[c.index];
    }
    return QVariant();
}

namespace {

const QStringList& emptyNames()
{
    // Lives until the program ends, so FieldNames() can return a reference even for a record set
    // without data.
    static const QStringList none;
    return none;
}

// FNV-1a over the name's characters with ASCII letters in lower case; false when the name holds a
// character outside ASCII (whose case folding the hash does not follow).
char16_t codeUnit(QChar c) { return c.unicode(); }
// Where char is signed, a byte such as 0xC3 would widen to 0xFFC3 without the cast.
char16_t codeUnit(char c) { return static_cast<unsigned char>(c); }
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

template <class Chars>
bool asciiFoldedHash(const Chars& chars, quint32& hash)
{
    quint32 h = 2166136261u;
    for (const auto ch : chars) {
        const char16_t c = codeUnit(ch);
        // The caller's hash is left untouched on failure, so it must test the result before using
        // it.
        if (c >= 0x80)
            return false;
        h = (h ^ static_cast<quint32>(asciiLower(c))) * 16777619u;
    }
    hash = h;
    return true;
}

// Two ASCII names equal without regard to case.
bool asciiEqualFolded(const QString& stored, QAnyStringView name)
{
    // Lengths are in code units of each encoding. They can be compared because both names have
    // passed asciiFoldedHash, so each character is one unit in either of them. The loop below
    // relies on this to stay inside stored.
    if (stored.size() != name.size())
        return false;
    const QChar* a = stored.constData();
    return name.visit([&](auto view) {
        qsizetype i = 0;
        for (const auto ch : view) {
            if (asciiLower(a[i++].unicode()) != asciiLower(codeUnit(ch)))
                return false;
        }
        return true;
    });
}

bool asciiFoldedHash(QAnyStringView name, quint32& hash)
{
    // The views handed on here match the template above exactly, so the call does not come back to
    // this overload.
    return name.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>)
            return asciiFoldedHash(view, hash);
        else // Latin-1 and UTF-8: a byte outside ASCII fails either way
            return asciiFoldedHash(QByteArrayView(view.data(), view.size()), hash);
    });
}

bool isNumberType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    // A Bool counts as a number, true comparing as 1.
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A text that reads as a whole number in the invariant form ("1.5", "-2", "1E-05").
std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok); // QString::toDouble always reads the C form
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<double> numberOf(const QVariant& v)
{
    if (isNumberType(v))
        return v.toDouble();
    // Makes a text column comparable by number in filters: "007" equals 7. Sorting does not come
    // through here and keeps texts as texts.
    if (v.typeId() == QMetaType::QString)
        return parseNumber(v.toString());
    return std::nullopt;
}

// Text form of a value for text comparisons and LIKE.
QString textOf(const QVariant& v)
{
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3" and not "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// LIKE with * and % standing for any run of characters; case does not matter.
bool likeMatch(const QString& text, const QString& pattern)
{
    const QString s = text.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    // starP is the last wildcard met and starS the text position where its run ends so far. On a
    // mismatch the run grows by one character and matching resumes after the wildcard. For "abcbd"
    // and "a*bd", the b at 1 matches but c is not d, so the run grows to "b", then "bc", after
    // which "bd" fits. Going back to the last wildcard is enough, as an earlier one need not take
    // more.
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        // Tested before the plain comparison, so that a * or % in the pattern is a wildcard even
        // when the text holds the same character there.
        if (pi < p.size() && (p[pi] == u'*' || p[pi] == u'%')) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Wildcards left at the end match an empty run: "ab" fits "ab**".
    while (pi < p.size() && (p[pi] == u'*' || p[pi] == u'%'))
        ++pi;
    return pi == p.size();
}

int compareNumbers(const QVariant& a, double ad, const QVariant& b, double bd)
{
    // Compared as integers because a double cannot tell neighbouring values apart above 2^53.
    // Filter literals are held as double or text, so this branch serves sorting.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return ad < bd ? -1 : (ad > bd ? 1 : 0);
}

[[noreturn]] void filterError(const QString& filter, const QString& why)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the filter, where %
    // is a wildcard, is not taken for a place to fill.
    throw DbError(QStringLiteral("Invalid filter \"%1\": %2").arg(filter, why).toStdString());
}

// --- filter expression -----------------------------------------------------------------------

struct FilterNode {
    // And and Or use left and right, both set; Cmp uses field, op and the literal and has no
    // children.
    enum Kind { And, Or, Cmp } kind = Cmp;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge, Like } op = Eq;
    std::unique_ptr<FilterNode> left, right;
    int depth = 1; // levels of the tree below and including this node
    int field = -1;
    QVariant literal;                 // text or double
    std::optional<double> literalNum; // the literal as a number, when it reads as one

    // field(i) gives the row's value of field i.
    template <class Field>
    bool matches(const Field& fieldOf) const
    {
        switch (kind) {
        case And:
            return left->matches(fieldOf) && right->matches(fieldOf);
        case Or:
            return left->matches(fieldOf) || right->matches(fieldOf);
        case Cmp:
            break;
        }
        // The cast holds because parseFactor refuses a field it cannot find, so a Cmp node has no
        // negative index.
        const QVariant v = fieldOf(static_cast<size_t>(field));
        if (v.isNull())
            return op == Ne;
        // Decided before any number comparison: a column value 1.5 is matched as the text "1.5",
        // so LIKE '1.*' finds it.
        if (op == Like)
            return likeMatch(textOf(v), literal.toString());
        int c;
        const std::optional<double> vn = numberOf(v);
        // Numbers on both sides compare by size even when both are written as texts: "10" > '9'
        // holds here, though as texts "10" comes before "9". If either side is no number, both are
        // compared as texts.
        if (vn && literalNum)
            c = compareNumbers(v, *vn, literal, *literalNum);
        else
            c = QString::compare(textOf(v), textOf(literal), Qt::CaseInsensitive);
        switch (op) {
        case Eq: return c == 0;
        case Ne: return c != 0;
        case Lt: return c < 0;
        case Gt: return c > 0;
        case Le: return c <= 0;
        case Ge: return c >= 0;
        case Like: break;
        }
        return false;
    }
};

// Word is a bare run of characters, which may be a keyword; Name comes from brackets and is not
// matched as AND, OR or LIKE. Text holds the quoted value without its quotes.
struct Token {
    enum Kind { End, LParen, RParen, Word, Name, Text, Number, Op } kind = End;
    QString text;
};

// expr := term (OR term)* ; term := factor (AND factor)* ;
// factor := '(' expr ')' | field op value
class FilterParser {
public:
    // Parsing and matching recurse once per level of parentheses or of the AND/OR tree; the
    // filters the program builds stay far below this.
    static constexpr int kMaxDepth = 256;

    // Holds references to the filter and the record set, so both must outlive the parser. A filter
    // that cannot be split into tokens throws from here.
    FilterParser(const QString& filter, const Recordset& rs) : src_(filter), rs_(rs) { tokenize(); }

    std::unique_ptr<FilterNode> parse()
    {
        auto e = parseOr();
        // Without this check, anything after a complete expression would be dropped: "A = 1 B = 2"
        // stops here at "B".
        if (peek().kind != Token::End)
            filterError(src_, QStringLiteral("unexpected \"%1\"").arg(peek().text));
        return e;
    }

private:
    const QString& src_;
    const Recordset& rs_;
    std::vector<Token> toks_;
    size_t at_ = 0;
    int parens_ = 0;

    void checkDepth(int depth) const
    {
        if (depth > kMaxDepth)
            filterError(src_, QStringLiteral("nested deeper than %1 levels").arg(kMaxDepth));
    }

    const Token& peek() const { return toks_[at_]; }
    // Stays on the closing End token however often it is called, so parseFactor can take three
    // tokens without checking how many are left. tokenize always appends End, so toks_ is not
    // empty.
    Token next() { return toks_[at_ < toks_.size() - 1 ? at_++ : at_]; }
    bool peekWord(const char* w) const
    {
        return peek().kind == Token::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

    void tokenize()
    {
        const QString& s = src_;
        qsizetype i = 0;
        const qsizetype n = s.size();
        while (i < n) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
            } else if (c == u'(') {
                toks_.push_back({Token::LParen, QStringLiteral("(")});
                ++i;
            } else if (c == u')') {
                toks_.push_back({Token::RParen, QStringLiteral(")")});
                ++i;
            } else if (c == u'\'') {
                QString text;
                ++i;
                for (;;) {
                    if (i >= n)
                        filterError(src_, QStringLiteral("unterminated text"));
                    if (s[i] == u'\'') {
                        // A doubled quote is one quote of the text: 'it''s' gives it's. A single
                        // one ends it.
                        if (i + 1 < n && s[i + 1] == u'\'') {
                            text += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    text += s[i++];
                }
                toks_.push_back({Token::Text, text});
            } else if (c == u'[') {
                // The first closing bracket ends the name, so a name cannot contain one.
                const qsizetype end = s.indexOf(u']', i + 1);
                if (end < 0)
                    filterError(src_, QStringLiteral("unterminated [name]"));
                toks_.push_back({Token::Name, s.mid(i + 1, end - i - 1)});
                i = end + 1;
            } else if (c == u'<' || c == u'>' || c == u'=' || c == u'!') {
                QString op(c);
                // Takes the longer operator first, so "<=" is not read as "<" and "=". It also
                // forms "==", which parseFactor refuses as unknown.
                if (i + 1 < n && (s[i + 1] == u'=' || (c == u'<' && s[i + 1] == u'>')))
                    op += s[i + 1];
                if (op == QLatin1String("!"))
                    filterError(src_, QStringLiteral("unknown operator \"!\""));
                toks_.push_back({Token::Op, op});
                // A digit is tested before a word character, so a name that begins with one needs
                // brackets: 2nd would become the number 2 and the word nd. A sign belongs to the
                // number after it; there is no arithmetic.
                i += op.size();
            } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i + 1 < n
                                        && (s[i + 1].isDigit() || s[i + 1] == u'.'))) {
                qsizetype j = i + 1;
                // Any number of points is taken, so "1.2.3" becomes one token, which parseFactor
                // reports as a bad number.
                while (j < n && (s[j].isDigit() || s[j] == u'.'))
                    ++j;
                // The exponent is taken only when digits follow: "1E-05" is one number, while "5E"
                // is the number 5 and the word E.
                if (j < n && (s[j] == u'e' || s[j] == u'E')) {
                    qsizetype k = j + 1;
                    if (k < n && (s[k] == u'+' || s[k] == u'-'))
                        ++k;
                    if (k < n && s[k].isDigit()) {
                        while (k < n && s[k].isDigit())
                            ++k;
                        j = k;
                    }
                }
                toks_.push_back({Token::Number, s.mid(i, j - i)});
                i = j;
            } else if (isWordChar(c)) {
                qsizetype j = i;
                while (j < n && isWordChar(s[j]))
                    ++j;
                toks_.push_back({Token::Word, s.mid(i, j - i)});
                i = j;
            } else {
                filterError(src_, QStringLiteral("unexpected character \"%1\"").arg(c));
            }
        }
        toks_.push_back({Token::End, QStringLiteral("end of text")});
    }

    std::unique_ptr<FilterNode> combine(FilterNode::Kind kind, std::unique_ptr<FilterNode> a,
                                        std::unique_ptr<FilterNode> b)
    {
        // Chains lean to the left, so each further AND or OR adds a level: three comparisons
        // joined by AND have depth 3, and 257 of them exceed the limit.
        const int depth = 1 + std::max(a->depth, b->depth);
        checkDepth(depth);
        auto e = std::make_unique<FilterNode>();
        e->kind = kind;
        e->depth = depth;
        e->left = std::move(a);
        e->right = std::move(b);
        return e;
    }

    std::unique_ptr<FilterNode> parseOr()
    {
        auto e = parseAnd();
        while (peekWord("OR")) {
            next();
            // The right side is a whole AND chain, which makes AND bind first: "A OR B AND C"
            // becomes A OR (B AND C).
            e = combine(FilterNode::Or, std::move(e), parseAnd());
        }
        return e;
    }

    std::unique_ptr<FilterNode> parseAnd()
    {
        auto e = parseFactor();
        while (peekWord("AND")) {
            next();
            e = combine(FilterNode::And, std::move(e), parseFactor());
        }
        return e;
    }

    std::unique_ptr<FilterNode> parseFactor()
    {
        if (peek().kind == Token::LParen) {
            next();
            // Counted apart from the tree's depth, because parentheses create no node: "((A = 1))"
            // has depth 1 but recurses twice more. The check comes before the recursion it limits.
            // After an error the count no longer matters, as the parser is given up.
            checkDepth(++parens_);
            auto e = parseOr();
            if (peek().kind != Token::RParen)
                filterError(src_, QStringLiteral("missing \")\""));
            next();
            --parens_;
            return e;
        }
        const Token f = next();
        if (f.kind != Token::Word && f.kind != Token::Name)
            filterError(src_, QStringLiteral("field name expected before \"%1\"").arg(f.text));
        auto e = std::make_unique<FilterNode>();
        // The name is resolved once, here, so matching a row reads the field by its index.
        e->field = rs_.FieldIndex(f.text);
        if (e->field < 0)
            filterError(src_, QStringLiteral("unknown field \"%1\"").arg(f.text));

        const Token op = next();
        if (op.kind == Token::Op) {
            static const std::pair<const char*, FilterNode::Op> ops[] = {
                {"=", FilterNode::Eq}, {"<>", FilterNode::Ne}, {"!=", FilterNode::Ne},
                {"<", FilterNode::Lt}, {">", FilterNode::Gt}, {"<=", FilterNode::Le},
                {">=", FilterNode::Ge}};
            bool found = false;
            for (const auto& [text, code] : ops) {
                if (op.text == QLatin1String(text)) {
                    e->op = code;
                    found = true;
                }
            }
            if (!found)
                filterError(src_, QStringLiteral("unknown operator \"%1\"").arg(op.text));
        } else if (op.kind == Token::Word && op.text.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0) {
            e->op = FilterNode::Like;
        } else {
            filterError(src_, QStringLiteral("operator expected after \"%1\"").arg(f.text));
        }

        const Token v = next();
        if (v.kind == Token::Text) {
            e->literal = v.text;
            // A quoted number counts as a number too: Pitch = '1.50' finds 1.5.
            e->literalNum = parseNumber(v.text);
        } else if (v.kind == Token::Number) {
            const std::optional<double> d = parseNumber(v.text);
            if (!d)
                filterError(src_, QStringLiteral("bad number \"%1\"").arg(v.text));
            e->literal = *d;
            e->literalNum = d;
            // LIKE compares characters, so the number is kept as written: 1.50 stays "1.50", where
            // the double would read "1.5".
            if (e->op == FilterNode::Like)
                e->literal = v.text;
        } else {
            filterError(src_, QStringLiteral("value expected after \"%1\"").arg(op.text));
        }
        return e;
    }
};

} // namespace

// Owns the parsed tree. The header can name this type without knowing FilterNode, which is local
// to the source file.
struct Recordset::Expr {
    std::unique_ptr<FilterNode> root;
};

// --- fields --------------------------------------------------------------------------------

FieldSet::FieldSet(QStringList names, QStringList declaredTypes)
    : names_(std::move(names)), types_(std::move(declaredTypes))
{
    const size_t n = static_cast<size_t>(names_.size());
    hashes_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (!asciiFoldedHash(QAnyStringView(names_[static_cast<qsizetype>(i)]), hashes_[i])) {
            // Case folding outside ASCII can make a non-ASCII name equal to an ASCII one.
            linear_ = true;
            return;
        }
    }
    // A power of two, so that a mask replaces the division, and at least twice the field count, so
    // that an empty slot always ends a search. Five fields give 16 slots.
    size_t size = 8;
    while (size < 2 * n)
        size *= 2;
    slots_.assign(size, 0);
    for (size_t i = 0; i < n; ++i) {
        size_t at = hashes_[i] & (size - 1);
        bool taken = false; // an earlier field of the same name keeps the name
        while (slots_[at] != 0) {
            const size_t j = static_cast<size_t>(slots_[at] - 1);
            if (hashes_[j] == hashes_[i]
                && names_[static_cast<qsizetype>(j)].compare(names_[static_cast<qsizetype>(i)], Qt::CaseInsensitive) == 0) {
                taken = true;
                break;
            }
            at = (at + 1) & (size - 1);
        }
        // The index is stored plus one because 0 marks an empty slot.
        if (!taken)
            slots_[at] = static_cast<int>(i) + 1;
    }
}

int FieldSet::IndexOf(QAnyStringView name) const
{
    quint32 hash = 0;
    // A name outside ASCII is compared with each field even when the fields are all ASCII, since
    // the Kelvin sign, for one, folds to k. In a linear_ set the table was not built and must not
    // be used.
    if (linear_ || !asciiFoldedHash(name, hash)) {
        for (qsizetype i = 0; i < names_.size(); ++i) {
            if (QAnyStringView::compare(names_[i], name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        }
        return -1;
    }
    const size_t mask = slots_.size() - 1;
    // Steps to the next slot on a collision, just as the constructor did when filling; an empty
    // slot proves that the name is absent.
    for (size_t at = hash & mask; slots_[at] != 0; at = (at + 1) & mask) {
        const size_t i = static_cast<size_t>(slots_[at] - 1);
        if (hashes_[i] == hash && asciiEqualFolded(names_[static_cast<qsizetype>(i)], name))
            return static_cast<int>(i);
    }
    return -1;
}

// --- record set ------------------------------------------------------------------------------

Recordset::Recordset(QStringList fieldNames, std::vector<std::vector<QVariant>> rows,
                     QStringList declaredTypes)
{
    // Taken before fieldNames is moved away below.
    const size_t width = static_cast<size_t>(fieldNames.size());
    RecordsetCells cells;
    cells.Reserve(rows.size() * width);
    for (const auto& r : rows) {
        // A short row is padded with Null, a long one cut to the fields.
        for (size_t i = 0; i < width; ++i) {
            if (i < r.size())
                cells.AppendValue(r[i]);
            else
                cells.AppendNull();
        }
    }
    // The row count is passed on as given, so rows without any fields still count, whereas
    // FromFieldSet reports none.
    setData(std::make_shared<const FieldSet>(std::move(fieldNames), std::move(declaredTypes)), std::move(cells),
            rows.size());
}

RecordsetPtr Recordset::FromCells(QStringList fieldNames, std::vector<QVariant> cells, QStringList declaredTypes)
{
    return FromFieldSet(std::make_shared<const FieldSet>(std::move(fieldNames), std::move(declaredTypes)),
                        std::move(cells));
}

RecordsetPtr Recordset::FromFieldSet(FieldSetPtr fields, std::vector<QVariant> cells)
{
    // Texts arrive here as QVariants and are kept as such; sharing a text with the row above takes
    // place only in AppendText.
    RecordsetCells kept;
    kept.Reserve(cells.size());
    for (const QVariant& v : cells)
        kept.AppendValue(v);
    return FromFieldSet(std::move(fields), std::move(kept));
}

RecordsetPtr Recordset::FromFieldSet(FieldSetPtr fields, RecordsetCells cells)
{
    const size_t width = static_cast<size_t>(fields->Count());
    // Width 0 is handled first, as a remainder by zero is undefined. Seven cells over three fields
    // throw, six make two rows.
    if (width == 0 ? cells.Size() != 0 : cells.Size() % width != 0)
        throw DbError("Record set cells do not fill whole rows");
    const size_t rowCount = width == 0 ? 0 : cells.Size() / width;
    auto rs = std::make_shared<Recordset>();
    rs->setData(std::move(fields), std::move(cells), rowCount);
    return rs;
}

void Recordset::setData(FieldSetPtr fields, RecordsetCells cells, size_t rowCount)
{
    auto d = std::make_shared<Data>();
    // The width must be read before fields is moved into the data below.
    d->width = static_cast<size_t>(fields->Count());
    d->rowCount = rowCount;
    d->fields = std::move(fields);
    d->cells = std::move(cells);
    data_ = std::move(d);
    rebuildView();
}

// pos_ runs from -1 (before the first row) to the view's size (after the last). An empty view is
// at EOF and BOF at once, whatever pos_ holds.
bool Recordset::EOF_() const { return view_.empty() || pos_ >= static_cast<int>(view_.size()); }
bool Recordset::BOF() const { return view_.empty() || pos_ < 0; }
void Recordset::MoveFirst() { pos_ = 0; }
void Recordset::MoveLast() { pos_ = view_.empty() ? 0 : static_cast<int>(view_.size()) - 1; }

void Recordset::MoveNext()
{
    // Stops one place after the last row, so a single MovePrevious returns to that row.
    if (pos_ < static_cast<int>(view_.size()))
        ++pos_;
}

void Recordset::MovePrevious()
{
    if (pos_ >= 0)
        --pos_;
}

int Recordset::AbsolutePosition() const { return (EOF_() || BOF()) ? -1 : pos_; }
int Recordset::RecordCount() const { return static_cast<int>(view_.size()); }
// A default-constructed record set has no data and reports no fields, so the index checks below
// throw before data_ is used.
int Recordset::FieldCount() const { return data_ ? data_->fields->Count() : 0; }
const QStringList& Recordset::FieldNames() const { return data_ ? data_->fields->Names() : emptyNames(); }

QString Recordset::FieldName(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbError("Field index " + std::to_string(index) + " out of range");
    return data_->fields->Names()[index];
}

QString Recordset::FieldDeclaredType(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbError("Field index " + std::to_string(index) + " out of range");
    const QStringList& types = data_->fields->DeclaredTypes();
    // The list of types may be shorter than the names, or empty.
    return index < types.size() ? types[index] : QString();
}

int Recordset::FieldIndex(QAnyStringView name) const { return data_ ? data_->fields->IndexOf(name) : -1; }

QVariant Recordset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw DbError("Field index " + std::to_string(index) + " out of range");
    if (EOF_() || BOF())
        throw DbError("No current record (the record set is at EOF or BOF)");
    // pos_ counts within the view, and view_ turns it into the row's number in the stored cells.
    return data_->value(static_cast<size_t>(view_[static_cast<size_t>(pos_)]), static_cast<size_t>(index));
}

QVariant Recordset::Fields(QAnyStringView name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw DbError("Unknown field \"" + name.toString().toStdString() + "\"");
    return Fields(i);
}

void Recordset::SetFilter(const QString& filter)
{
    std::shared_ptr<Expr> expr;
    if (!filter.trimmed().isEmpty()) {
        expr = std::make_shared<Expr>();
        // Parsed before any member changes, so an error leaves the filter, view and position as
        // they were.
        expr->root = FilterParser(filter, *this).parse();
    }
    filterExpr_ = std::move(expr);
    filter_ = filter;
    rebuildView();
}

QString Recordset::Filter() const { return filter_; }

void Recordset::SetSort(const QString& sort)
{
    // Collected apart and moved in at the end, so a bad key leaves the previous sort in force.
    std::vector<std::pair<int, bool>> keys;
    for (const QString& part : sort.split(u',', Qt::SkipEmptyParts)) {
        QString key = part.trimmed();
        if (key.isEmpty())
            continue;
        bool desc = false;
        // The blank before the word matters: a field named Desc is not cut when it stands alone.
        if (key.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            key.chop(5);
        } else if (key.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            key.chop(4);
        }
        // Removes further blanks before the direction, so that the closing bracket is last when
        // tested: "[Pitch]  DESC" yields Pitch.
        key = key.trimmed();
        if (key.startsWith(u'[') && key.endsWith(u']'))
            key = key.mid(1, key.size() - 2);
        const int index = FieldIndex(key);
        if (index < 0)
            throw DbError("Invalid sort \"" + sort.toStdString() + "\": unknown field \"" + key.toStdString() + "\"");
        keys.emplace_back(index, desc);
    }
    sortKeys_ = std::move(keys);
    sort_ = sort;
    rebuildView();
}

QString Recordset::Sort() const { return sort_; }

std::shared_ptr<Recordset> Recordset::Clone() const
{
    auto c = std::make_shared<Recordset>();
    // Shares the cells instead of copying them. The decoded texts are shared with them and filled
    // during reads, so a record set and its clones belong to one thread.
    c->data_ = data_;
    c->rebuildView();
    return c;
}

std::vector<std::vector<QVariant>> Recordset::ViewRows() const
{
    std::vector<std::vector<QVariant>> out;
    out.reserve(view_.size());
    // Without data the view is empty, so data_ is not touched in the loop.
    for (int r : view_) {
        std::vector<QVariant>& row = out.emplace_back();
        row.reserve(data_->width);
        for (size_t c = 0; c < data_->width; ++c)
            row.push_back(data_->value(static_cast<size_t>(r), c));
    }
    return out;
}

namespace {

// Sort order of two values: Null first, then numbers (as numbers), then texts (ignoring case).
int compareForSort(const QVariant& a, const QVariant& b)
{
    // Ranks by stored type, not by content: the text "10" sorts after the number 99, although a
    // filter would treat it as a number.
    const int ra = a.isNull() ? 0 : (isNumberType(a) ? 1 : 2);
    const int rb = b.isNull() ? 0 : (isNumberType(b) ? 1 : 2);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 0)
        return 0;
    if (ra == 1)
        return compareNumbers(a, a.toDouble(), b, b.toDouble());
    return QString::compare(textOf(a), textOf(b), Qt::CaseInsensitive);
}

} // namespace

// Filters first, then sorts the rows that remain, so setting either one keeps the other in force.
// It must run after each change of data_, filterExpr_ or sortKeys_, as the cursor reads nothing
// but view_.
void Recordset::rebuildView()
{
    view_.clear();
    pos_ = 0;
    if (!data_)
        return;
    const Data& d = *data_;
    view_.reserve(d.rowCount);
    for (size_t i = 0; i < d.rowCount; ++i) {
        if (!filterExpr_ || filterExpr_->root->matches([&](size_t field) { return d.value(i, field); }))
            view_.push_back(static_cast<int>(i));
    }
    if (!sortKeys_.empty()) {
        // Each key's values made once, not at every comparison.
        std::vector<std::vector<QVariant>> keys(sortKeys_.size());
        for (size_t k = 0; k < sortKeys_.size(); ++k) {
            keys[k].reserve(d.rowCount);
            // Includes the rows the filter left out, because the comparison below looks values up
            // by row number, not by place in the view.
            for (size_t i = 0; i < d.rowCount; ++i)
                keys[k].push_back(d.value(i, static_cast<size_t>(sortKeys_[k].first)));
        }
        // view_ is in the query's order at this point, and a stable sort keeps that order among
        // rows with equal keys.
        std::stable_sort(view_.begin(), view_.end(), [&](int x, int y) {
            for (size_t k = 0; k < sortKeys_.size(); ++k) {
                const int c = compareForSort(keys[k][static_cast<size_t>(x)], keys[k][static_cast<size_t>(y)]);
                // The first key that differs decides. Descending turns the test around instead of
                // negating it, so equal rows still give false, as the sort requires; Null then
                // comes last.
                if (c != 0)
                    return sortKeys_[k].second ? c > 0 : c < 0;
            }
            return false;
        });
    }
}
