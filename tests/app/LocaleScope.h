#pragma once
// Switches the user locale for numbers (LC_ALL) for one scope; the separator is read from the
// environment at every use.
#include "app/modHelpers.h"

#include <QByteArray>
#include <QtGlobal>

class LocaleScope {
public:
    explicit LocaleScope(const char* localeName)
        : m_had(qEnvironmentVariableIsSet("LC_ALL")), m_old(qgetenv("LC_ALL"))
    {
        SetDecimalSeparatorForTesting(std::nullopt);
        qputenv("LC_ALL", localeName);
    }
    ~LocaleScope()
    {
        if (m_had)
            qputenv("LC_ALL", m_old);
        else
            qunsetenv("LC_ALL");
        SetDecimalSeparatorForTesting(std::nullopt);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

// The two user locales every number table runs in.
struct NumberLocale {
    const char* name;
    const char* separator;
};
inline const NumberLocale kDotLocale{"en_US.UTF-8", "."};
inline const NumberLocale kCommaLocale{"de_DE.UTF-8", ","};
