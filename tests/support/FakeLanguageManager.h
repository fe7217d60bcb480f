#pragma once
// A language manager without any library: the English pack's name, id and text table; with a
// translation prefix set and the local language on, every text is that prefix + the English text.
#include "core/Globals.h"
#include "langmngr/IKZLanguageManager.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QTextStream>

class FakeLanguageManager : public IKZLanguageManager {
public:
    FakeLanguageManager()
    {
        QFile file(QStringLiteral(KZ_TEST_SOURCE_DIR "/src/langpacks/texts/eng.tsv"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            in.readLine(); // header
            while (!in.atEnd()) {
                const QStringList cols = in.readLine().split(QLatin1Char('\t'));
                bool ok = false;
                const int id = cols.value(0).toInt(&ok);
                if (ok && cols.size() >= 2)
                    english.insert(id, cols[1]);
            }
        }
    }

    void SetLocalLanguage(bool isLoc) override { local = isLoc; }
    bool LocalLanguage() const override { return local; }
    QString GetLanguageName() const override { return languageName; }
    int32_t GetLanguageID() const override { return 1033; }
    QString GetLocalLanguageName() const override { return QStringLiteral("English"); }
    bool IsLocalizeble() const override { return !prefix.isEmpty(); }
    int32_t GetCharset() const override { return charset; }
    QString GetStringByID(int32_t id) const override
    {
        ++calls;
        if (missing.contains(id) || !english.contains(id))
            return QString();
        return (local ? prefix : QString()) + english.value(id);
    }

    QHash<int, QString> english;
    QList<int> missing;
    QString prefix;       // stands for a translation
    QString languageName = QStringLiteral("English");
    int32_t charset = 0;
    bool local = false;
    mutable int calls = 0;
};

// Installs a fake manager as gLanguageManager for one scope.
struct ScopedLanguageManager {
    FakeLanguageManager manager;
    IKZLanguageManager* previous = gLanguageManager;
    ScopedLanguageManager() { gLanguageManager = &manager; }
    ~ScopedLanguageManager() { gLanguageManager = previous; }
};
