// The settings file at start-up when it has grown large (10 MB, 110,000 keys in one section):
// every option the start-up reads, from a file not parsed before. Target: under a second.
#include "core/modOptions.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

struct LargeSettings {
    QTemporaryDir config;
    QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    QString path;
    bool ok = false;

    LargeSettings()
    {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        path = SettingsFilePath(kOptAppName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QByteArray text = "[General]\nAppPath=/opt/kz\nIsLocalLanguage=True\n\n[Options]\nUnit=1\nTolling=0\n";
        text.reserve(11 * 1024 * 1024);
        for (int i = 0; i < 110000; ++i)
            text += "Key" + QByteArray::number(i) + "=" + QByteArray(86, char('a' + i % 26)) + "\n";
        text += "Maximazed=False\nWhatsNew=False\n";
        QFile f(path);
        ok = f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    ~LargeSettings() { qputenv("XDG_CONFIG_HOME", savedConfig); }

    // A new modification time long past: the next lookup parses again, as at a new start.
    void Touch(int n) const
    {
        const utimbuf times{1000000000 + n, 1000000000 + n};
        utime(QFile::encodeName(path).constData(), &times);
    }
};

void ReadStartupOptions()
{
    benchmark::DoNotOptimize(ReadIsLocalLanguageOption());
    benchmark::DoNotOptimize(ReadExtendedModeOption());
    benchmark::DoNotOptimize(ReadAppPathOption());
    LoadOptions();
    benchmark::DoNotOptimize(ReadWhatsNewOption());
}

} // namespace

static void BM_SettingsStartupLargeFile(benchmark::State& state)
{
    LargeSettings settings;
    if (!settings.ok) {
        state.SkipWithError("could not write the large settings file");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settings.Touch(++n);
        state.ResumeTiming();
        ReadStartupOptions();
    }
    state.counters["FileMB"] = double(QFileInfo(settings.path).size()) / (1024 * 1024);
    if (ReadAppPathOption() != QLatin1String("/opt/kz") || !GetSetting(kOptAppName, "Options", "Key1").startsWith(u'b'))
        state.SkipWithError("the large file did not read back");
}
BENCHMARK(BM_SettingsStartupLargeFile)->Unit(benchmark::kMillisecond);

// Lookups of an unchanged file: a stat, no parse.
static void BM_SettingsLookupUnchangedLargeFile(benchmark::State& state)
{
    LargeSettings settings;
    settings.Touch(0);
    if (!settings.ok) {
        state.SkipWithError("could not write the large settings file");
        return;
    }
    ReadStartupOptions();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetSetting(kOptAppName, "Options", "Unit"));
}
BENCHMARK(BM_SettingsLookupUnchangedLargeFile)->Unit(benchmark::kMicrosecond);
