// Creation of the manager fails as a whole, naming the pack, when a pack library is missing or
// not registered. The probe runs from a scratch program folder whose registration file points at
// the built libraries.
#include "langmngr/IKZLanguageManager.h"
#include "langpacks/KZPackTable.h"
#include "platform/IniFile.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The way one pack is spoiled for a run: Unregistered leaves its section out of components.ini,
// LibraryMissing keeps the section but gives it a path under "gone/" where no library lies.
enum class Fault { None, Unregistered, LibraryMissing };

struct ProbeResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Builds a scratch folder holding components.ini and a copy of the probe, runs the copy there and
// returns its exit code and both outputs. The manager is created in a separate process because
// each case needs its own registrations. Pass nullptr as faultyCode to leave all packs intact; the
// fault value is then ignored.
ProbeResult RunProbe(const char* faultyCode, Fault fault)
{
    // The folder and its contents go when this object is destroyed, so the outputs are copied into
    // the result before the function returns.
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QDir program(QStringLiteral(KZ_TEST_PROGRAM_DIR));

    kzini::Document registrations;
    // Adds one section per class, named by the class id in braces. A relative library name becomes
    // an absolute path in the built program's folder, since the libraries are not copied beside
    // the probe.
    auto add = [&](const char* clsid, const QString& library) {
        registrations.setValue(u'{' + QString::fromLatin1(clsid) + u'}', QStringLiteral("InprocServer32"),
                               program.absoluteFilePath(library));
    };
    add(kLanguageManagerClsid, QStringLiteral("KZLangMngr.so"));
    for (const KZPackInfo& pack : kKZPacks) {
        const QString library = QStringLiteral("KZ_%1.so").arg(QLatin1String(pack.code));
        const bool faulty = faultyCode && qstrcmp(faultyCode, pack.code) == 0;
        if (faulty && fault == Fault::Unregistered)
            continue;
        // For "rus" with LibraryMissing the entry becomes <program folder>/gone/KZ_rus.so, while
        // the other packs keep their real paths.
        add(pack.clsid, faulty && fault == Fault::LibraryMissing ? QStringLiteral("gone/") + library : library);
    }
    EXPECT_TRUE(kzini::Write(QDir(folder.path()).filePath(QStringLiteral("components.ini")), registrations));

    const QString probe = QDir(folder.path()).filePath(QStringLiteral("probe"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(KZ_LANGMNGR_PROBE), probe));
    // The copy must be executable by its owner, or the process cannot start.
    QFile::setPermissions(probe, QFile::permissions(probe) | QFileDevice::ExeOwner);

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(probe, {});
    EXPECT_TRUE(process.waitForFinished(60000));
    ProbeResult r;
    // A crash becomes -1, which matches neither the 0 nor the 1 the tests expect, so it cannot
    // pass for an orderly failure.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

TEST(ManagerCreation, SucceedsWithEveryPackRegistered)
{
    const ProbeResult r = RunProbe(nullptr, Fault::None);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.isEmpty());
}

TEST(ManagerCreation, FailsNamingTheMissingPack)
{
    const struct {
        const char* code;
        const char* language;
        Fault fault;
    } cases[] = {
        {"eng", "English", Fault::Unregistered},
        {"spa", "Spanish", Fault::Unregistered},
        {"por", "Portuguese", Fault::Unregistered},  // the last one created
        {"rus", "Russian", Fault::LibraryMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const ProbeResult r = RunProbe(c.code, c.fault);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        // The error text must hold both the library's base name, such as KZ_por, and the
        // language's name; either alone is not enough.
        EXPECT_TRUE(r.err.contains(QStringLiteral("KZ_%1").arg(QLatin1String(c.code)))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.language))) << r.err.toStdString();
    }
}

}  // namespace
