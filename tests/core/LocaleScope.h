#pragma once
// Switches the user locale for numbers (LC_ALL) for one scope; the separator is read from the
// environment at every use.
#include "core/modHelpers.h"
#include "support/EnvScope.h"

class LocaleScope {
public:
    explicit LocaleScope(const char* localeName) : m_lcAll("LC_ALL", localeName)
    {
        SetDecimalSeparatorForTesting(std::nullopt);
    }
    ~LocaleScope() { SetDecimalSeparatorForTesting(std::nullopt); }

private:
    EnvScope m_lcAll;
};

// The two user locales every number table runs in.
struct NumberLocale {
    const char* name;
    const char* separator;
};
inline const NumberLocale kDotLocale{"en_US.UTF-8", "."};
inline const NumberLocale kCommaLocale{"de_DE.UTF-8", ","};
