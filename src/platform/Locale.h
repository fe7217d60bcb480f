#pragma once
// Locale facts the program asks of the system. Each call reads the environment afresh.
#include <QString>
#include <cstdint>

// The system default locale as a Windows locale identifier, from LC_ALL, else LC_MESSAGES, else
// LANG. "C", "POSIX" or nothing set gives 1033; a locale with no identifier gives 0x7FFFFFFF
// (no pack's row has it).
uint32_t GetSystemDefaultLCID();
// The identifier of one POSIX locale name such as "de_DE.UTF-8" or "sr_RS@latin" (see above).
uint32_t LcidFromLocaleName(const QString& posixName);
// The user locale's decimal separator (from LC_ALL, else LC_NUMERIC, else LANG); "." for C/POSIX.
QString GetUserDecimalSeparator();
// The user locale's digit-group separator (same source as the decimal separator).
QString GetUserGroupSeparator();
// Name of the running platform's version; never "XP" here.
QString GetPlatformVersionName();
