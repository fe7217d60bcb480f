/*
 * Finds the language pack code for a Windows locale identifier by searching a fixed table. The
 * English test uses the same lookup, so both answers rest on the same rows.
 */
#include "LocaleTable.h"
#include <cstring>

namespace {

// Each regional variant has its own row, so codes repeat: 1031 and 2055 both give "ger".
struct LocaleRow {
    uint32_t lcid;
    const char* code;
};

// 68 identifiers; every other one selects no pack.
constexpr LocaleRow kLocales[] = {
    {0, "eng"}, {1033, "eng"}, {2048, "eng"}, {2057, "eng"}, {3081, "eng"}, {4105, "eng"},
    {5129, "eng"}, {6153, "eng"}, {7177, "eng"}, {8201, "eng"}, {9225, "eng"}, {10249, "eng"},
    {11273, "eng"}, {12297, "eng"}, {13321, "eng"},
    {1031, "ger"}, {2055, "ger"}, {3079, "ger"}, {4103, "ger"}, {5127, "ger"},
    {1036, "fre"}, {2060, "fre"}, {3084, "fre"}, {4108, "fre"}, {5132, "fre"}, {6156, "fre"},
    {1028, "cht"}, {2052, "cht"}, {3076, "cht"}, {4100, "cht"}, {5124, "cht"},
    {1042, "kor"}, {2066, "kor"},
    {1049, "rus"},
    {1034, "spa"}, {2058, "spa"}, {3082, "spa"}, {4106, "spa"}, {5130, "spa"}, {6154, "spa"},
    {7178, "spa"}, {8202, "spa"}, {9226, "spa"}, {10250, "spa"}, {11274, "spa"}, {12298, "spa"},
    {13322, "spa"}, {14346, "spa"}, {15370, "spa"}, {16394, "spa"}, {17418, "spa"}, {18442, "spa"},
    {19466, "spa"}, {20490, "spa"}, {21514, "spa"}, {22538, "spa"},
    {1040, "ita"}, {2064, "ita"},
    {1045, "pol"},
    {1041, "jap"},
    {1029, "cze"},
    {1030, "dan"},
    {1044, "nor"}, {2068, "nor"},
    {1053, "swe"}, {2077, "swe"},
    {1046, "por"}, {2070, "por"},
};
// Stops the build when a row is added or removed without changing this number.
static_assert(sizeof(kLocales) / sizeof(kLocales[0]) == 68);

}  // namespace

// The identifier is compared as a whole, so one with an alternate sort order (above 65535)
// matches no row.
const char* PackCodeForLocale(uint32_t lcid)
{
    // Only exact matches count: 66567, which is 1031 plus 65536, runs through the whole table and
    // ends in nullptr.
    for (const LocaleRow& row : kLocales)
        if (row.lcid == lcid)
            return row.code;
    return nullptr;
}

bool IsEnglishLocale(uint32_t lcid)
{
    // A locale without a row gives nullptr, which strcmp must not receive. So 2057 and 0 are
    // English, while 1031 and the unlisted 1043 are not.
    const char* code = PackCodeForLocale(lcid);
    return code && std::strcmp(code, "eng") == 0;
}
