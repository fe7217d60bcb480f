#pragma once
// Which language pack a system locale identifier (a Windows LCID) selects.
#include <cstdint>

// The pack's code (a row of KZPackTable.h), or nullptr when the locale selects none. Identifiers
// with an alternate sort order (above 65535) select none.
const char* PackCodeForLocale(uint32_t lcid);
// Whether the identifier is one of the English locales, which have nothing to localise.
bool IsEnglishLocale(uint32_t lcid);
