// Shop vocabulary of the packs: the terms a machinist reads a value by follow the national
// standard's usage, and each pack calls one concept by one term on every screen.
#include "LangTestSupport.h"
#include "support/HanScript.h"
#include <gtest/gtest.h>
#include <utility>

namespace {

const char* const kCodes[] = {"eng", "spa", "cze", "swe", "kor", "nor", "fre", "rus",
                              "ita", "pol", "ger", "jap", "por", "cht", "dan"};

struct Term {
    const char* code;
    int id;
    const char* contains;  // case-insensitive
    const char* lacks;     // case-insensitive
};

// On a two-start thread of pitch 4 the lead is 8: a label that swaps or merges the two words
// makes the thread read backwards.
const Term kTerms[] = {
    // DIN: Teilung P, Steigung Ph.
    {"ger", 1074, "Teilung", "Steigung"},
    {"ger", 1144, "Teilung", "Steigung"},
    {"ger", 1145, "Teilung", "Steigung"},
    {"ger", 1070, "Teilung", "Steigung"},
    {"ger", 1149, "Steigung", "Gang"},
    // Swedish, Norwegian, Danish: delning/deling P, stigning Ph.
    {"swe", 1074, "Delning", "Stigning"},
    {"swe", 1144, "Delning", "Stigning"},
    {"swe", 1145, "Delning", "Stigning"},
    {"swe", 1070, "delning", "stigning"},
    {"swe", 1149, "Stigning", "varv"},
    {"nor", 1074, "Deling", "Stigning"},
    {"nor", 1144, "Deling", "Stigning"},
    {"nor", 1145, "Deling", "Stigning"},
    {"nor", 1070, "deling", "stigning"},
    {"nor", 1149, "Stigning", "omdreining"},
    {"dan", 1074, "Deling", "Stigning"},
    {"dan", 1144, "Deling", "Stigning"},
    {"dan", 1145, "Deling", "Stigning"},
    {"dan", 1070, "deling", "stigning"},
    {"dan", 1149, "Stigning", "omdrejning"},
    // The other national pairs of pitch and lead.
    {"rus", 1144, "Шаг", "Ход"},
    {"rus", 1149, "Ход", "Шаг"},
    {"pol", 1144, "Podziałka", "Skok"},
    {"pol", 1149, "Skok", "Podziałka"},
    {"cze", 1144, "Rozteč", "Stoupání"},
    {"cze", 1149, "Stoupání", "Rozteč"},
    {"jap", 1144, "ピッチ", "リード"},
    {"jap", 1149, "リード", "ピッチ"},
    {"cht", 1144, "螺距", "導程"},
    {"cht", 1149, "導程", "螺距"},
    // 6g / 6H name a tolerance class (position and grade), not an accuracy class or a grade.
    {"rus", 1109, "Поле допуска", "точности"},
    {"jap", 1109, "公差域クラス", "等級"},
    // The infeed is not the feed: Danish "tilspænding" is the feed rate.
    {"dan", 1052, "Fremrykning", "Tilspænding"},
    // PN: the minor diameter of a nut has no core.
    {"pol", 1165, "Średnica wewnętrzna", "rdzenia"},
    {"pol", 1171, "Średnica wewnętrzna", "rdzenia"},
    {"pol", 1172, "Średnica wewnętrzna", "rdzenia"},
};

TEST(PackTerms, ShopTermsFollowTheNationalStandard)
{
    for (const Term& t : kTerms) {
        auto pack = CreatePack(t.code);
        const QString text = pack->GetStringByID(t.id);
        EXPECT_TRUE(text.contains(QString::fromUtf8(t.contains), Qt::CaseInsensitive))
            << t.code << " " << t.id << ": " << text.toStdString() << " lacks " << t.contains;
        EXPECT_FALSE(text.contains(QString::fromUtf8(t.lacks), Qt::CaseInsensitive))
            << t.code << " " << t.id << ": " << text.toStdString() << " holds " << t.lacks;
    }
}

QString WithoutColon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(u':') || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

TEST(PackTerms, OneTermPerConceptInEveryPack)
{
    // The same thing named in two places: the wizard's label and the tree or the report.
    const std::pair<int, int> samePairs[] = {{1074, 1144}, {1046, 1158}, {1052, 1161}, {1116, 1155}};
    // Tapered threads: each end's diameter uses the parallel thread's term (the English texts are
    // given as they are).
    const std::pair<int, int> taperedPairs[] = {{1169, 1163}, {1170, 1163}, {1171, 1165},
                                                {1172, 1165}, {1173, 1164}, {1174, 1164}};
    for (const char* code : kCodes) {
        auto pack = CreatePack(code);
        const QString pitch = pack->GetStringByID(1144).trimmed();
        const QString lead = pack->GetStringByID(1149).trimmed();
        EXPECT_NE(pitch.toCaseFolded(), lead.toCaseFolded())
            << code << ": pitch and lead both read " << pitch.toStdString();

        for (const auto& [label, name] : samePairs)
            EXPECT_EQ(WithoutColon(pack->GetStringByID(label)), pack->GetStringByID(name).trimmed())
                << code << " " << label << " / " << name;

        EXPECT_TRUE(pack->GetStringByID(1061).contains(pack->GetStringByID(1040), Qt::CaseInsensitive))
            << code << ": the modified flank infeed does not read as a flank infeed";

        if (QLatin1String(code) == QLatin1String("eng"))
            continue;
        for (const auto& [end, parallel] : taperedPairs)
            EXPECT_TRUE(pack->GetStringByID(end).contains(pack->GetStringByID(parallel), Qt::CaseInsensitive))
                << code << " " << end << ": " << pack->GetStringByID(end).toStdString() << " / "
                << pack->GetStringByID(parallel).toStdString();
    }
}

TEST(PackTerms, ChinesePackIsInTraditionalCharacters)
{
    auto pack = CreatePack("cht");
    for (int id : ListedIds(267))
        EXPECT_TRUE(SimplifiedCharactersIn(pack->GetStringByID(id)).isEmpty())
            << id << ": " << pack->GetStringByID(id).toStdString();
}

}  // namespace
