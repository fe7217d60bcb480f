#pragma once
// The thread sizes that find no tool for a physical reason, as the catalogue data list them
// (catalogue/data/20_tools_no_tool.tsv: standard, designation, side E/I, tooling Metric/Inch, reason).
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

inline QString NoToolKey(const QString& standard, const QString& designation, const QString& side, bool inchTooling)
{
    return standard + QLatin1Char('|') + designation + QLatin1Char('|') + side + QLatin1Char('|') +
           (inchTooling ? QStringLiteral("Inch") : QStringLiteral("Metric"));
}

// Key (NoToolKey) -> reason.
inline QHash<QString, QString> NoToolSizes()
{
    QHash<QString, QString> list;
    QFile f(QStringLiteral(KZ_TEST_SOURCE_DIR "/catalogue/data/20_tools_no_tool.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty())
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() >= 5)
            list.insert(NoToolKey(cols[0], cols[1], cols[2], cols[3] == QStringLiteral("Inch")), cols[4]);
    }
    return list;
}
