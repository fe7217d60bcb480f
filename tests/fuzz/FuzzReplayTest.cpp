// Replays every kept fuzz input (fuzz/corpus/<target>/ and fuzz/crashes/<target>/) through its
// target's entry function: each input must keep every promise the target checks.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Crash inputs of faults not mended yet: skipped, with the reason, until the fix lands.
struct Pending {
    const char* target;
    // The bare file name without its folder, as it is compared with QFileInfo::fileName().
    const char* file;
    const char* reason;
};
// While this list is empty, no input is skipped.
const std::vector<Pending> kPending = {};

// Both target and file name must match exactly. The folder isn't compared, so an entry also skips
// a corpus input of the same name. A null result means the input has to be replayed.
const char* PendingReason(const std::string& target, const QString& file)
{
    for (const Pending& p : kPending)
        if (target == p.target && file == QLatin1String(p.file))
            return p.reason;
    return nullptr;
}

// The list is sorted by name, so runs go through the inputs in the same order. A folder that
// doesn't exist gives an empty list, which lets a target have no crashes folder.
QStringList InputsOf(const std::string& target, const char* kind)
{
    const QDir dir(QStringLiteral(KZ_FUZZ_DATA_DIR "/%1/%2").arg(QString::fromLatin1(kind), QString::fromStdString(target)));
    QStringList files;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        files << f.absoluteFilePath();
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EveryKeptInputKeepsThePromises)
{
    const kzfuzz::Target* target = kzfuzz::FindTarget(GetParam());
    ASSERT_NE(target, nullptr) << GetParam();
    if (target->init)
        target->init();
    // Broken promises now arrive as exceptions, which the loop catches per input, so one bad input
    // is reported with its path and the rest still run.
    kzfuzz::SetThrowOnFailure(true);
    const QStringList corpus = InputsOf(GetParam(), "corpus");
    // Not fatal, so crash inputs are still replayed when the corpus is empty.
    EXPECT_FALSE(corpus.isEmpty()) << "no corpus for " << GetParam();
    int replayed = 0;
    for (const QString& path : corpus + InputsOf(GetParam(), "crashes")) {
        const QString name = QFileInfo(path).fileName();
        if (const char* reason = PendingReason(GetParam(), name)) {
            std::printf("skipped %s: %s\n", qPrintable(name), reason);
            continue;
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        try {
            target->run(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        } catch (const kzfuzz::BrokenPromise& e) {
            ADD_FAILURE() << path.toStdString() << "\n" << e.what;
        }
        // Counts failed inputs too, but not skipped ones.
        ++replayed;
    }
    kzfuzz::SetThrowOnFailure(false);
    RecordProperty("replayed", replayed);
}

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    const QStringList list = QStringLiteral(KZ_FUZZ_TARGET_LIST).split(u',');
    for (const QString& n : list)
        names.push_back(n.toStdString());
    return names;
}

// The target name becomes the end of the test's name. GoogleTest accepts just letters, digits and
// underscores there and wants no duplicates, so the names in the target list must keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

} // namespace
