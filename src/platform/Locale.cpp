#include "platform/Locale.h"

#include <QHash>
#include <QLocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <QSysInfo>
#include <unistd.h>

namespace {

constexpr uint32_t kEnglishUS = 1033;
constexpr uint32_t kNoIdentifier = 0x7FFFFFFF;

// POSIX "language_TERRITORY" names to Windows locale identifiers. A bare language maps to its
// main country.
const QHash<QString, uint32_t>& localeTable()
{
    static const QHash<QString, uint32_t> table = {
        {"en", 1033}, {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105},
        {"en_NZ", 5129}, {"en_IE", 6153}, {"en_ZA", 7177}, {"en_JM", 8201}, {"en_029", 9225},
        {"en_BZ", 10249}, {"en_TT", 11273}, {"en_ZW", 12297}, {"en_PH", 13321},
        {"de", 1031}, {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"de_LU", 4103}, {"de_LI", 5127},
        {"fr", 1036}, {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108},
        {"fr_LU", 5132}, {"fr_MC", 6156},
        {"zh", 2052}, {"zh_TW", 1028}, {"zh_CN", 2052}, {"zh_HK", 3076}, {"zh_SG", 4100}, {"zh_MO", 5124},
        {"ko", 1042}, {"ko_KR", 1042},
        {"ru", 1049}, {"ru_RU", 1049},
        {"es", 3082}, {"es_ES", 3082}, {"es_MX", 2058}, {"es_GT", 4106}, {"es_CR", 5130},
        {"es_PA", 6154}, {"es_DO", 7178}, {"es_VE", 8202}, {"es_CO", 9226}, {"es_PE", 10250},
        {"es_AR", 11274}, {"es_EC", 12298}, {"es_CL", 13322}, {"es_UY", 14346}, {"es_PY", 15370},
        {"es_BO", 16394}, {"es_SV", 17418}, {"es_HN", 18442}, {"es_NI", 19466}, {"es_PR", 20490},
        {"es_US", 21514}, {"es_419", 22538},
        {"it", 1040}, {"it_IT", 1040}, {"it_CH", 2064},
        {"pl", 1045}, {"pl_PL", 1045},
        {"ja", 1041}, {"ja_JP", 1041},
        {"cs", 1029}, {"cs_CZ", 1029},
        {"da", 1030}, {"da_DK", 1030},
        {"nb", 1044}, {"nb_NO", 1044}, {"no", 1044}, {"no_NO", 1044}, {"nn", 2068}, {"nn_NO", 2068},
        {"sv", 1053}, {"sv_SE", 1053}, {"sv_FI", 2077},
        {"pt", 2070}, {"pt_BR", 1046}, {"pt_PT", 2070},
    };
    return table;
}

// The first of the named variables that is set and not empty.
QString firstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

uint32_t LcidFromLocaleName(const QString& posixName)
{
    QString name = posixName.trimmed();
    if (name.isEmpty() || name == QStringLiteral("C") || name == QStringLiteral("POSIX") || name.startsWith(QStringLiteral("C.")))
        return kEnglishUS;
    QString modifier;
    if (const qsizetype at = name.indexOf(u'@'); at >= 0) {
        modifier = name.mid(at + 1).toLower();
        name.truncate(at);
    }
    QString codeset;
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        codeset = name.mid(dot + 1).toLower();
        name.truncate(dot);
    }
    name.replace(u'-', u'_');
    const qsizetype sep = name.indexOf(u'_');
    const QString language = (sep < 0 ? name : name.left(sep)).toLower();
    const QString key = sep < 0 ? language : language + u'_' + name.mid(sep + 1).toUpper();

    // Variants that only the codeset or the modifier tell apart.
    if (language == QStringLiteral("ko") && codeset == QStringLiteral("johab"))
        return 2066;
    if (key == QStringLiteral("es_ES") && modifier == QStringLiteral("traditional"))
        return 1034;

    return localeTable().value(key, kNoIdentifier);
}

uint32_t GetSystemDefaultLCID()
{
    return LcidFromLocaleName(firstSet({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

namespace {

struct NumberSeparators {
    QString decimal;
    QString group;
};

// The first of LC_ALL, LC_NUMERIC and LANG that is set and not empty, nullptr when none is. One
// pass over the environment instead of a lookup per name: numbers are written per grid cell.
const char* numberLocaleName()
{
    const char* found[3] = {nullptr, nullptr, nullptr};
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* e = *entry;
        if (e[0] != 'L')
            continue;
        if (!found[0] && std::strncmp(e, "LC_ALL=", 7) == 0)
            found[0] = e + 7;
        else if (!found[1] && std::strncmp(e, "LC_NUMERIC=", 11) == 0)
            found[1] = e + 11;
        else if (!found[2] && std::strncmp(e, "LANG=", 5) == 0)
            found[2] = e + 5;
    }
    for (const char* value : found)
        if (value && *value)
            return value;
    return nullptr;
}

// The environment as last read: its array and the entries it held. setenv, unsetenv and putenv
// replace, move or add entries (a string set by setenv is never edited, the array never shrinks),
// so the same array holding the same entries holds the same variables. Only a string given to
// putenv and then edited in place goes unseen.
class EnvironmentSeen {
public:
    bool Unchanged() const
    {
        return !m_entries.empty() && environ == m_array &&
               std::memcmp(m_array, m_entries.data(), m_entries.size() * sizeof(char*)) == 0;
    }
    void Remember()
    {
        m_array = environ;
        m_entries.clear();
        for (char** entry = environ; entry; ++entry) {
            m_entries.push_back(*entry);
            if (!*entry)
                break;
        }
    }

private:
    char** m_array = nullptr;
    std::vector<char*> m_entries; // with the closing null
};

// The separators of the user locale for numbers, asked at every call: numbers are read and
// written on every keystroke, so the answer is remembered with the environment it came from.
const NumberSeparators& userNumberSeparators()
{
    static EnvironmentSeen seen;
    static std::string lastName;
    static NumberSeparators cached;
    static bool valid = false;
    if (valid && seen.Unchanged())
        return cached;
    const char* value = numberLocaleName();
    seen.Remember();
    if (valid && lastName == (value ? value : ""))
        return cached;
    const std::string nameText = value ? value : "";

    NumberSeparators result;
    QString name = QString::fromLocal8Bit(nameText.c_str()).trimmed();
    if (name.isEmpty() || name == QStringLiteral("C") || name == QStringLiteral("POSIX") || name.startsWith(QStringLiteral("C."))) {
        result.decimal = QStringLiteral(".");
        result.group = QStringLiteral(",");
    } else {
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name.at(i) == u'.' || name.at(i) == u'@') {
                name.truncate(i);
                break;
            }
        }
        const QLocale locale(name);
        result.decimal = locale.decimalPoint();
        if (result.decimal.isEmpty())
            result.decimal = QStringLiteral(".");
        result.group = locale.groupSeparator();
    }
    cached = result;
    lastName = nameText;
    valid = true;
    return cached;
}

} // namespace

QString GetUserDecimalSeparator()
{
    return userNumberSeparators().decimal;
}

QString GetUserGroupSeparator()
{
    return userNumberSeparators().group;
}

QString GetPlatformVersionName()
{
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty())
        name = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    // The program treats "XP" as a particular Windows release; this is never it.
    if (name.trimmed().compare(QStringLiteral("XP"), Qt::CaseInsensitive) == 0)
        name = QSysInfo::kernelType() + u' ' + name;
    return name;
}
