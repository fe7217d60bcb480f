#pragma once
// Interface and identifiers of the test component library (kztestcomponent).
#include "platform/Component.h"
#include <QString>

inline constexpr const char* kTestGreeterClsid = "6D3A1F52-9C0B-4E87-A1D4-2B7E5C90F311";
// Registered by the library's DllRegisterServer, but its class object is never handed out.
inline constexpr const char* kTestOrphanClsid = "0C9E44B7-5A21-4F3D-8E6B-71D2A8F4C025";
inline constexpr const char* kTestGreeterIid = "ITestGreeter";

class ITestGreeter : public IKZUnknown {
public:
    virtual QString Greet() const = 0;
};

// A second interface that the greeter does not implement.
class ITestOther : public IKZUnknown {
public:
    virtual int Value() const = 0;
};
