// Identifiers that no POSIX locale name produces, so the manager cannot be driven to them.
#include "langmngr/LocaleTable.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// Turns the null result for "no pack" into a visible word, so the table below can expect it like
// any code.
const char* Code(uint32_t lcid)
{
    const char* c = PackCodeForLocale(lcid);
    return c ? c : "(none)";
}

// The sums with 0x10000 and 0x20000 keep the low 16 bits of a listed identifier: 1034 + 0x10000 is
// 66570, and a lookup that masked it would wrongly find Spanish. Likewise 23562 is 22538 + 1024,
// still Spanish by its low ten bits, yet it has no pack.
TEST(LocaleTable, SelectsPacksByWholeIdentifier)
{
    const struct {
        uint32_t lcid;
        const char* code;
    } cases[] = {
        {0, "eng"},       {2048, "eng"},     {13321, "eng"},    {1034, "spa"},    {3082, "spa"},
        {22538, "spa"},   {1044, "nor"},     {2068, "nor"},     {2066, "kor"},    {1028, "cht"},
        {2052, "cht"},    {6156, "fre"},     {5127, "ger"},     {2064, "ita"},    {2077, "swe"},
        {1046, "por"},    {2070, "por"},     {1030, "dan"},     {1029, "cze"},    {1041, "jap"},
        {1045, "pol"},    {1049, "rus"},
        // No pack: Dutch, neighbours of listed identifiers, alternate sort orders, no identifier.
        {1043, "(none)"}, {1035, "(none)"}, {23562, "(none)"}, {1034 + 0x10000, "(none)"},
        {2052 + 0x20000, "(none)"}, {0x10000, "(none)"}, {0x7FFFFFFF, "(none)"}, {0xFFFFFFFF, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Code(c.lcid), c.code) << "locale " << c.lcid;
}

// Zero and 2048 count as English too, while 1033 + 0x10000 does not, although its low half is
// plain US English.
TEST(LocaleTable, EnglishLocalesAreExactlyTheEnglishRow)
{
    for (uint32_t lcid : {0u, 1033u, 2048u, 2057u, 3081u, 4105u, 5129u, 6153u, 7177u, 8201u, 9225u, 10249u,
                          11273u, 12297u, 13321u})
        EXPECT_TRUE(IsEnglishLocale(lcid)) << lcid;
    for (uint32_t lcid : {1043u, 1049u, 1034u, 1033u + 0x10000, 0x7FFFFFFFu})
        EXPECT_FALSE(IsEnglishLocale(lcid)) << lcid;
}

}  // namespace
