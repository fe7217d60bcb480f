/*
 * Exercises object creation through registered component libraries, from writing a registration to
 * loading the library and getting an object or an error. The tests point SetComponentFolder either
 * at the folder prepared by the build or at a temporary one, which they fill by copying the
 * library and registering it or by writing entries by hand. That folder setting outlives a single
 * call, so it has to be set before CreateObject runs and is cleared after each test. Failures are
 * judged by the text of the ComponentError, which creationError turns into a plain string.
 */
#include "platform/Component.h"
#include "platform/component/TestComponent.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ComponentTest : public ::testing::Test {
protected:
    // Without this reset the next test could start with a folder that a QTemporaryDir has already
    // deleted.
    void TearDown() override { SetComponentFolder(QString()); }

    // ASSERT_TRUE returns from the enclosing function, so this helper has to return void; a failed
    // open ends the helper, not the calling test.
    static void writeRegistrations(const QString& folder, const QByteArray& text)
    {
        QFile f(QDir(folder).filePath(kComponentRegistryFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Runs CreateObject and returns the error text ("" when it succeeded).
    static std::string creationError(const QString& clsid, const char* iid)
    {
        try {
            std::unique_ptr<IKZUnknown> obj(CreateObject(clsid, iid));
            // A null object gets its own text, because an empty string would read as success.
            return obj ? std::string() : std::string("null object without an error");
        } catch (const ComponentError& e) {
            return e.what();
        }
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static QString readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ComponentTest, CreatesObjectRegisteredByTheBuild)
{
    SetComponentFolder(KZ_TEST_COMPONENT_DIR);
    // The class id is tried bare and then in lower case within braces, so the lookup must ignore
    // both differences.
    for (const QString& id : {QString(kTestGreeterClsid), u'{' + QString(kTestGreeterClsid).toLower() + u'}'}) {
        std::unique_ptr<ITestGreeter> greeter(CreateObjectAs<ITestGreeter>(id, kTestGreeterIid));
        ASSERT_NE(greeter, nullptr) << id.toStdString();
        EXPECT_EQ(greeter->Greet(), "hello from the test component");
    }
    // The registration names the library by file name, so the folder can move.
    EXPECT_TRUE(readAll(QDir(KZ_TEST_COMPONENT_DIR).filePath(kComponentRegistryFile))
                    .contains(u"InprocServer32=kztestcomponent.so"));
}

TEST_F(ComponentTest, RegisterServerWritesIntoTheLibrarysFolderAndUnregisterRemoves)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("kztestcomponent.so");
    ASSERT_TRUE(QFile::copy(KZ_TEST_COMPONENT_FILE, copy));
    // Loading the copy by its own path makes it a library separate from the build's, and its
    // registration must land in the copy's folder.
    void* handle = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto reg = reinterpret_cast<int (*)()>(dlsym(handle, "DllRegisterServer"));
    auto unreg = reinterpret_cast<int (*)()>(dlsym(handle, "DllUnregisterServer"));
    ASSERT_TRUE(reg && unreg);

    ASSERT_EQ(reg(), kComOk);
    ASSERT_EQ(reg(), kComOk); // registering twice keeps one entry per class
    const QString file = dir.filePath(kComponentRegistryFile);
    const QString text = readAll(file);
    EXPECT_EQ(text.count(QString(kTestGreeterClsid)), 1);
    EXPECT_TRUE(text.contains(QString(kTestOrphanClsid)));

    SetComponentFolder(dir.path());
    EXPECT_EQ(creationError(kTestGreeterClsid, kTestGreeterIid), "");

    ASSERT_EQ(unreg(), kComOk);
    EXPECT_FALSE(readAll(file).contains(QString(kTestGreeterClsid)));
    // The same class was created from this folder a moment ago, so the removal must take effect
    // without a restart or a new SetComponentFolder call.
    const std::string error = creationError(kTestGreeterClsid, kTestGreeterIid);
    EXPECT_NE(error.find("not registered"), std::string::npos) << error;
}

TEST_F(ComponentTest, EveryFailureNamesClassAndLibrary)
{
    QTemporaryDir dir;
    const QByteArray missing = dir.filePath("gone.so").toUtf8();
    const QByteArray noEntry = KZ_TEST_NOENTRY_FILE;
    const QByteArray component = KZ_TEST_COMPONENT_FILE;
    const QByteArray notALibrary = dir.filePath("text.so").toUtf8();
    {
        // The inner scope closes the file, so its text is on disk before the loader tries to open
        // it.
        QFile f(QString::fromUtf8(notALibrary));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no shared object");
    }
    // Three made-up classes point at a library that does not exist, one without the entry point
    // and a text file. The orphan and the greeter both point at the real component. The class
    // ending in 9 is left out on purpose, for the "not registered" case.
    writeRegistrations(dir.path(),
        "[{11111111-0000-0000-0000-000000000001}]\nInprocServer32=" + missing + "\n"
        "[{11111111-0000-0000-0000-000000000002}]\nInprocServer32=" + noEntry + "\n"
        "[{11111111-0000-0000-0000-000000000003}]\nInprocServer32=" + notALibrary + "\n"
        "[{" + QByteArray(kTestOrphanClsid) + "}]\nInprocServer32=" + component + "\n"
        "[{" + QByteArray(kTestGreeterClsid) + "}]\nInprocServer32=" + component + "\n");
    SetComponentFolder(dir.path());

    struct Case {
        const char* clsid;
        const char* iid;
        QByteArray library; // empty: none registered
        const char* why;
    };
    const Case cases[] = {
        {"11111111-0000-0000-0000-000000000009", kTestGreeterIid, "", "not registered"},
        {"11111111-0000-0000-0000-000000000001", kTestGreeterIid, missing, "not found"},
        {"11111111-0000-0000-0000-000000000002", kTestGreeterIid, noEntry, "DllGetClassObject"},
        {"11111111-0000-0000-0000-000000000003", kTestGreeterIid, notALibrary, "cannot load"},
        {kTestOrphanClsid, kTestGreeterIid, component, "does not provide this class"},
        {kTestGreeterClsid, "IUnknownToIt", component, "interface IUnknownToIt"},
    };
    for (const Case& c : cases) {
        const std::string error = creationError(c.clsid, c.iid);
        SCOPED_TRACE(c.clsid);
        // The error must repeat the class id in the spelling the caller passed, here without
        // braces.
        EXPECT_NE(error.find(c.clsid), std::string::npos) << error;
        if (!c.library.isEmpty()) {
            EXPECT_NE(error.find(c.library.toStdString()), std::string::npos) << error;
        }
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(ComponentTest, MissingRegistrationFileAndWrongTypedInterfaceFail)
{
    QTemporaryDir dir;
    // The new folder holds no registration file at all; that must still end in a ComponentError
    // naming the class.
    SetComponentFolder(dir.path());
    const std::string error = creationError(kTestGreeterClsid, kTestGreeterIid);
    EXPECT_NE(error.find(kTestGreeterClsid), std::string::npos) << error;

    SetComponentFolder(KZ_TEST_COMPONENT_DIR);
    // The class and interface name are right, so the library does supply an object; only the C++
    // type asked for is wrong, and CreateObjectAs must throw instead of returning a badly typed
    // pointer.
    EXPECT_THROW(CreateObjectAs<ITestOther>(kTestGreeterClsid, kTestGreeterIid), ComponentError);
}

TEST_F(ComponentTest, RegistrarToolReportsSuccessAndFailure)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("kztestcomponent.so");
    ASSERT_TRUE(QFile::copy(KZ_TEST_COMPONENT_FILE, copy));
    // Returns the tool's exit code, or -1 after a crash, so that a crash cannot pass for the 0 of
    // success.
    auto run = [](const QStringList& args) {
        QProcess p;
        p.start(KZ_REGSVR_FILE, args);
        p.waitForFinished(120000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    const QString file = dir.filePath(kComponentRegistryFile);
    EXPECT_EQ(run({copy}), 0);
    EXPECT_TRUE(readAll(file).contains(QString(kTestGreeterClsid)));
    EXPECT_EQ(run({"-u", copy}), 0);
    EXPECT_FALSE(readAll(file).contains(QString(kTestGreeterClsid)));

    // A library without the entry points, a path that does not exist and an empty argument list
    // must each give a non-zero code.
    EXPECT_NE(run({KZ_TEST_NOENTRY_FILE}), 0);
    EXPECT_NE(run({dir.filePath("missing.so")}), 0);
    EXPECT_NE(run({}), 0);
}

} // namespace
