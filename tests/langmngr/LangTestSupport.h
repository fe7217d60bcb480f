#pragma once
// Helpers of the language tests: the system locale of one test, creation of the manager and of
// single packs from the program folder, and the packs' text files as written.
#include "langmngr/IKZLanguageManager.h"
#include "langpacks/IKZLanguagePack.h"
#include "support/EnvScope.h"
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>

// Sets LC_ALL for the lifetime of the object; the previous environment comes back afterwards.
class LocaleScope : public EnvScope {
public:
    explicit LocaleScope(const char* lcAll) : EnvScope("LC_ALL", lcAll) {}
};

std::unique_ptr<IKZLanguageManager> CreateManager();
std::unique_ptr<IKZLanguagePack> CreatePack(const char* code);

// The ids a pack must hold: 1001-1239, 2001-2030 and the program's own messages (3000-3003,
// 3100-3102, 3200-3203, 3210, 3300-3302, 3400-3408), without 1238 and 1239 for the 267-text
// packs.
std::set<int> ListedIds(int textCount);

// texts/<code>.tsv of the source tree, unescaped; nullopt when the file is not there.
std::optional<std::map<int, QString>> ReadTextFile(const char* code);
