// Row filter and sort of the client-side record set, on rows the fuzzer makes (Null, whole
// numbers, doubles, texts, numbers held as text). Every view is checked against the others: a
// filter that parses keeps rows in the query's order; "(A) AND (B)" and "(A) OR (B)" are exactly
// the intersection and the union of A and B; a refused filter or sort leaves the view alone;
// sorting and filtering commute; the cursor walks exactly the view.
#include "FuzzSupport.h"

#include "catalogue/Recordset.h"
#include "catalogue/modDatabase.h"

#include <algorithm>
#include <set>

namespace {

using kzfuzz::Show;
using Ids = std::vector<qlonglong>;

const QStringList kFields = {QStringLiteral("Id"), QStringLiteral("Code"), QStringLiteral("Pitch"),
                             QStringLiteral("Count"), QStringLiteral("Anvil RH"), QStringLiteral("Style")};

QVariant Cell(kzfuzz::Input& in)
{
    switch (in.Byte() % 6) {
    case 0: return QVariant();
    case 1: return QVariant(static_cast<qlonglong>(in.IntIn(-1000000, 1000000)));
    case 2: return QVariant(in.Number());
    case 3: return QVariant(QString::number(in.IntIn(-999, 999)));
    default: return QVariant(in.Text(12));
    }
}

Ids ViewIds(const Recordset& rs)
{
    Ids ids;
    for (const auto& row : rs.ViewRows())
        ids.push_back(row.at(0).toLongLong());
    return ids;
}

// The rows seen by walking the cursor forwards and backwards.
void CheckCursor(Recordset& rs, const Ids& view, const std::string& what)
{
    KZ_FUZZ_CHECK(rs.RecordCount() == static_cast<int>(view.size()), what);
    rs.MoveFirst();
    Ids walked;
    while (!rs.EOF_()) {
        KZ_FUZZ_CHECK(rs.AbsolutePosition() == static_cast<int>(walked.size()), what);
        walked.push_back(rs.Fields(QStringLiteral("ID")).toLongLong());
        rs.MoveNext();
        KZ_FUZZ_CHECK(walked.size() <= view.size(), what + ": the cursor walks past the view");
    }
    KZ_FUZZ_CHECK(walked == view, what + ": the cursor walks other rows than the view");
    bool refused = false;
    try {
        rs.Fields(1);
    } catch (const DbError&) {
        refused = true;
    }
    KZ_FUZZ_CHECK(refused, what + ": a field reads at EOF");
    if (!view.empty()) {
        rs.MoveLast();
        Ids back;
        while (!rs.BOF()) {
            back.push_back(rs.Fields(0).toLongLong());
            rs.MovePrevious();
            KZ_FUZZ_CHECK(back.size() <= view.size(), what + ": the cursor walks past the view");
        }
        std::reverse(back.begin(), back.end());
        KZ_FUZZ_CHECK(back == view, what + ": walking back gives other rows");
    }
    rs.MoveFirst();
}

// Sets a filter; nullopt when it is refused, and then nothing has changed.
std::optional<Ids> TryFilter(Recordset& rs, const QString& filter)
{
    const QString before = rs.Filter();
    const Ids view = ViewIds(rs);
    try {
        rs.SetFilter(filter);
    } catch (const DbError&) {
        KZ_FUZZ_CHECK(rs.Filter() == before && ViewIds(rs) == view,
                      "refused filter " + Show(filter) + " changed the view");
        return std::nullopt;
    }
    KZ_FUZZ_CHECK(rs.Filter() == filter, Show(filter));
    const Ids ids = ViewIds(rs);
    KZ_FUZZ_CHECK(ids.empty() ? rs.EOF_() : rs.AbsolutePosition() == 0, Show(filter) + ": not on the first row");
    return ids;
}

bool Subsequence(const Ids& part, const Ids& whole)
{
    size_t j = 0;
    for (qlonglong id : whole)
        if (j < part.size() && part[j] == id)
            ++j;
    return j == part.size();
}

Ids Sorted(Ids ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Deeply nested filters may be refused (a limit on nesting); nothing else that parses alone may
// fail once it is grouped in parentheses.
bool MayBeTooDeep(const QString& filter)
{
    return filter.count(u'(') >= 32 || filter.size() >= 256;
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    const int nRows = in.Byte() % 16;
    std::vector<std::vector<QVariant>> rows;
    for (int r = 0; r < nRows; ++r) {
        std::vector<QVariant> row{QVariant(static_cast<qlonglong>(r))};
        for (int c = 1; c < kFields.size(); ++c)
            row.push_back(Cell(in));
        rows.push_back(std::move(row));
    }
    const QString a = in.Text(200);
    const QString b = in.Text(200);
    const QString sort = in.Text(80);

    Ids all;
    for (int r = 0; r < nRows; ++r)
        all.push_back(r);

    Recordset rs(kFields, rows);
    KZ_FUZZ_CHECK(ViewIds(rs) == all, "the unfiltered view");
    CheckCursor(rs, all, "unfiltered");

    const auto ia = TryFilter(rs, a);
    if (ia) {
        KZ_FUZZ_CHECK(Subsequence(*ia, all), Show(a) + ": rows out of the query's order");
        CheckCursor(rs, *ia, "filter " + Show(a));
        const auto again = TryFilter(rs, rs.Filter());
        KZ_FUZZ_CHECK(again && *again == *ia, Show(a) + " set again gives other rows");
        if (!a.trimmed().isEmpty()) {
            const auto grouped = TryFilter(rs, QLatin1Char('(') + a + QLatin1Char(')'));
            KZ_FUZZ_CHECK(grouped ? *grouped == *ia : MayBeTooDeep(a), Show(a) + " in parentheses differs");
        }
    }
    rs.SetFilter(QString());
    KZ_FUZZ_CHECK(ViewIds(rs) == all, "an empty filter does not restore every row");

    const auto ib = TryFilter(rs, b);
    if (ia && ib && !a.trimmed().isEmpty() && !b.trimmed().isEmpty()) {
        const QString ga = QLatin1Char('(') + a + QLatin1Char(')');
        const QString gb = QLatin1Char('(') + b + QLatin1Char(')');
        Ids both, either;
        std::set_intersection(ia->begin(), ia->end(), ib->begin(), ib->end(), std::back_inserter(both));
        std::set_union(ia->begin(), ia->end(), ib->begin(), ib->end(), std::back_inserter(either));
        const bool deep = MayBeTooDeep(a) || MayBeTooDeep(b);
        const auto iand = TryFilter(rs, ga + QStringLiteral(" AND ") + gb);
        KZ_FUZZ_CHECK(iand ? *iand == both : deep, Show(a) + " AND " + Show(b) + " is not the intersection");
        const auto ior = TryFilter(rs, ga + QStringLiteral(" or ") + gb);
        KZ_FUZZ_CHECK(ior ? *ior == either : deep, Show(a) + " OR " + Show(b) + " is not the union");
    }

    // Sort: refused sorts change nothing; a sort orders the same rows, whatever the filter.
    rs.SetFilter(QString());
    Ids sortedAll;
    bool sortOk = true;
    try {
        rs.SetSort(sort);
    } catch (const DbError&) {
        sortOk = false;
        KZ_FUZZ_CHECK(rs.Sort().isEmpty() && ViewIds(rs) == all, "refused sort " + Show(sort) + " changed the view");
    }
    if (sortOk) {
        KZ_FUZZ_CHECK(rs.Sort() == sort, Show(sort));
        sortedAll = ViewIds(rs);
        KZ_FUZZ_CHECK(Sorted(sortedAll) == all, Show(sort) + " lost or repeated rows");
        CheckCursor(rs, sortedAll, "sort " + Show(sort));
        rs.SetSort(sort);
        KZ_FUZZ_CHECK(ViewIds(rs) == sortedAll, Show(sort) + " sorts differently a second time");
        if (ia) {
            rs.SetFilter(a);
            const Ids filteredSorted = ViewIds(rs);
            KZ_FUZZ_CHECK(Sorted(filteredSorted) == *ia, Show(a) + " under sort " + Show(sort) + " has other rows");
            KZ_FUZZ_CHECK(Subsequence(filteredSorted, sortedAll), Show(a) + " under sort " + Show(sort) + " is out of order");
            CheckCursor(rs, filteredSorted, "sorted filter");
        }
        try {
            rs.SetSort(QStringLiteral("Code, NoSuchField DESC"));
            KZ_FUZZ_CHECK(false, "a sort on an unknown field is taken");
        } catch (const DbError&) {
            KZ_FUZZ_CHECK(rs.Sort() == sort, "a refused sort replaced the sort in force");
        }
    }

    // A clone starts over: unfiltered, unsorted, at its first row; the original keeps its view.
    const Ids before = ViewIds(rs);
    auto clone = rs.Clone();
    KZ_FUZZ_CHECK(clone->Filter().isEmpty() && clone->Sort().isEmpty() && ViewIds(*clone) == all, "the clone");
    CheckCursor(*clone, all, "clone");
    clone->SetFilter(QStringLiteral("Id < 0"));
    KZ_FUZZ_CHECK(ViewIds(rs) == before, "filtering a clone changed the original");
}

} // namespace

KZ_FUZZ_TARGET(recordset_filter, nullptr, Run);
