#pragma once
// Plumbing shared by the component libraries that serve one class: class-id matching, the class
// object and the count of live objects that DllCanUnloadNow reports.
#include "platform/Component.h"
#include <atomic>
#include <cctype>
#include <string_view>

#define KZ_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

// Identifiers compare without regard to case or surrounding braces.
inline bool KZSameGuid(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    std::string_view x(a), y(b);
    auto strip = [](std::string_view& s) {
        if (s.size() >= 2 && s.front() == '{' && s.back() == '}')
            s = s.substr(1, s.size() - 2);
    };
    strip(x);
    strip(y);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(x[i])) != std::toupper(static_cast<unsigned char>(y[i])))
            return false;
    return true;
}

// Objects alive in this library.
inline std::atomic<int> gKZLiveObjects{0};

struct KZLiveObject {
    KZLiveObject() { ++gKZLiveObjects; }
    KZLiveObject(const KZLiveObject&) { ++gKZLiveObjects; }
    ~KZLiveObject() { --gKZLiveObjects; }
};

// Class object of a class T with the interface id iid. A null or empty interface id asks for the
// class's own interface.
template <class T>
class KZClassFactory final : public IKZClassFactory {
public:
    explicit KZClassFactory(const char* iid) : m_iid(iid) {}
    IKZUnknown* CreateInstance(const char* iid) override
    {
        if (iid && *iid && !KZSameGuid(iid, m_iid))
            return nullptr;
        return new T();
    }

private:
    const char* m_iid;
};

// DllGetClassObject for a library with one class.
template <class T>
int KZGetClassObject(const char* ownClsid, const char* ownIid, const char* clsid, void** ppv)
{
    if (!ppv)
        return kComEFail;
    *ppv = nullptr;
    if (!KZSameGuid(clsid, ownClsid))
        return kComEClassNotAvailable;
    static KZClassFactory<T> factory(ownIid);
    *ppv = static_cast<IKZClassFactory*>(&factory);
    return kComOk;
}
