#pragma once
// The constants of the fifteen language packs. Each pack library picks its own row by code; the
// language manager creates the packs by the class ids listed here.
#include <cstdint>
#include <iterator>
#include <string_view>

struct KZPackInfo {
    const char* code;          // library KZ_<code>, text table texts/<code>.tsv
    const char* language;      // English name of the language, for messages
    const char* languageName;  // GetLanguageName (the English pack's is empty)
    int32_t languageId;        // GetLanguageID
    int32_t charSet;           // GetCharSet, a font character-set number
    int textCount;             // 267 packs lack 1238 and 1239
    const char* clsid;
    const char* iid;
};

inline constexpr KZPackInfo kKZPacks[] = {
    {"eng", "English", "", 0, 0, 269, "31C2EDE9-D4C8-462D-BA88-689DE6527E27", "D87EF5B0-17A2-4433-A8D0-7954EA5D2FB2"},
    {"spa", "Spanish", "Spanish", 1034, 238, 267, "5510E002-7461-4795-8A8C-E9CB5C8E9323", "FE309270-33DA-48AC-9061-2383D591A904"},
    {"cze", "Czech", "Czech", 1029, 238, 269, "FA99577E-D4BA-4FBB-A4BD-77438AAA83F1", "D1392183-2B5F-4114-ACDD-EA2BBAF2CCEA"},
    {"swe", "Swedish", "Swedish", 1053, 21, 269, "DF252BD7-1D8E-43DD-8E5E-A0924B19F206", "9C790522-CE59-4F44-A997-B3209288B324"},
    {"kor", "Korean", "Korean", 1042, 0, 267, "C37FADA1-5429-401A-A1B8-EDA725EC8AA1", "EEF89336-D59A-4FC3-828A-91E76188B26E"},
    {"nor", "Norwegian", "Norwegian", 1044, 18, 269, "058F6EED-3BD2-46CA-9212-9C202A26BB88", "E422D9A3-01F7-4B10-AB21-5C15708B2872"},
    {"fre", "French", "French", 1036, 238, 267, "467A19E2-3012-47E8-B9BE-2DA2D283F05B", "89201DAF-BF9C-4E8E-A68E-204162618408"},
    {"rus", "Russian", "Russian", 1049, 204, 267, "D671C708-F901-4ADE-AD3B-355300DAA660", "A1C22F3C-3BEF-4B5B-8D7C-E7118DE3A0C6"},
    {"ita", "Italian", "Italian", 1040, 238, 267, "6CFD1191-7557-4B51-BB57-4FFA0673DF65", "0DC42FEF-F21A-49EF-87BD-6303617DD6D0"},
    {"pol", "Polish", "Polish", 1045, 238, 267, "DE836872-88E4-4524-BF74-007DF6B575C4", "DD89F8F4-D336-4949-ACA1-3B83E8B21CBC"},
    {"ger", "German", "German", 1031, 238, 267, "23FE1268-E9AE-4559-A0A8-F74F3A15939A", "6B24BF48-88E8-4078-A145-9657ECAACC3F"},
    {"jap", "Japanese", "Japanese", 1041, 128, 267, "DE768A85-D360-4340-9F6F-BD41685FFDA9", "598498D9-EE9F-409A-AD6B-51B6EAC64F69"},
    {"por", "Portuguese", "Portuguese", 2070, 238, 269, "8CB50C6F-670F-4926-A6F7-A459A978D122", "76BC0E08-7EC7-4828-B16C-688005B367FB"},
    {"cht", "Chinese", "Chinese", 2052, 134, 267, "9A89EE22-CEA2-462A-8E7E-9D1F1B630C0A", "5C3F1781-772F-47BD-81DD-98E2FF0ACB6C"},
    {"dan", "Danish", "Danish", 1030, 9, 269, "494B1BD7-060F-4F12-B468-CDF3D6B3A8CA", "3FFDE3A0-B00D-4D7E-AD68-D22FBBA01458"},
};

// Index of a pack's row, -1 for an unknown code.
inline constexpr int KZPackIndex(std::string_view code)
{
    for (int i = 0; i < static_cast<int>(std::size(kKZPacks)); ++i)
        if (code == kKZPacks[i].code)
            return i;
    return -1;
}

inline constexpr const KZPackInfo* FindKZPack(std::string_view code)
{
    const int i = KZPackIndex(code);
    return i < 0 ? nullptr : &kKZPacks[i];
}
