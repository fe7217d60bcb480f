// A minimal component library: one class (the greeter) behind the four entry points.
#include "TestComponent.h"

#include <atomic>
#include <cstring>

// C linkage keeps each name unmangled and default visibility exports it, so a loader can look the
// entry points up by plain name.
#define KZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Atomic, so greeters may be created and destroyed on different threads.
std::atomic<int> g_liveObjects{0};

class Greeter : public ITestGreeter {
public:
    Greeter() { ++g_liveObjects; }
    ~Greeter() override { --g_liveObjects; }
    QString Greet() const override { return QStringLiteral("hello from the test component"); }
};

class GreeterFactory : public IKZClassFactory {
public:
    IKZUnknown* CreateInstance(const char* iid) override
    {
        if (iid && std::strcmp(iid, kTestGreeterIid) == 0)
            return new Greeter;
        return nullptr;
    }
};

// One static factory answers every request; its pointer is valid only while this library stays
// loaded.
GreeterFactory g_factory;

QString thisLibrary();

} // namespace

KZ_EXPORT int DllRegisterServer()
{
    const QString library = thisLibrary();
    // The second class is registered only if the first succeeded. DllGetClassObject serves the
    // greeter alone, so the orphan is registered without a factory behind it.
    return RegisterComponentClass(library, kTestGreeterClsid) && RegisterComponentClass(library, kTestOrphanClsid)
        ? kComOk : kComEFail;
}

KZ_EXPORT int DllUnregisterServer()
{
    const QString library = thisLibrary();
    return UnregisterComponentClass(library, kTestGreeterClsid) && UnregisterComponentClass(library, kTestOrphanClsid)
        ? kComOk : kComEFail;
}

KZ_EXPORT int DllGetClassObject(const char* clsid, const char* iid, void** ppv)
{
    if (!ppv)
        return kComEFail;
    *ppv = nullptr;
    // The interface is checked before the class, so a request wrong in both gets kComENoInterface,
    // with *ppv already null.
    if (!iid || std::strcmp(iid, kIKZClassFactoryIid) != 0)
        return kComENoInterface;
    if (!clsid || QString::fromLatin1(clsid).compare(QLatin1String(kTestGreeterClsid), Qt::CaseInsensitive) != 0)
        return kComEClassNotAvailable;
    *ppv = static_cast<IKZClassFactory*>(&g_factory);
    return kComOk;
}

KZ_EXPORT int DllCanUnloadNow()
{
    return g_liveObjects.load() == 0 ? kComOk : kComEFail;
}

namespace {
// Defined after DllGetClassObject because it takes that function's address to locate the library.
QString thisLibrary()
{
    return LibraryPathOf(reinterpret_cast<const void*>(&DllGetClassObject));
}
} // namespace
