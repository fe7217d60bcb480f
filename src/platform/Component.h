#pragma once
// Stand-in for in-process component servers created by class identifier.
//
// A component library exports, with C linkage:
//   int  DllRegisterServer(void);     writes "class id -> this library's path" for each of its
//                                     classes into components.ini in the library's own folder
//   int  DllUnregisterServer(void);   removes them again
//   int  DllGetClassObject(const char* clsid, const char* iid, void** ppv);
//                                     hands out the class object (IKZClassFactory) of a class
//   int  DllCanUnloadNow(void);       0 when no object of the library is alive
// Return values: 0 = success, non-zero = failure (kComE...).
// CreateObject reads the registration file of the program folder, loads the library and asks its
// class object for an instance.
#include <QString>
#include <stdexcept>

constexpr int kComOk = 0;
constexpr int kComEFail = 1;
constexpr int kComEClassNotAvailable = 2;
constexpr int kComENoInterface = 3;

// Base of every interface handed out by a component.
class IKZUnknown {
public:
    virtual ~IKZUnknown() = default;
};

// The class object of one class: creates instances that implement the asked interface.
class IKZClassFactory {
public:
    virtual ~IKZClassFactory() = default;
    // Returns nullptr when the class does not implement the interface.
    virtual IKZUnknown* CreateInstance(const char* iid) = 0;
};

class ComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Interface id that CreateObject passes to DllGetClassObject. The class id arrives in upper case
// without braces. The class object stays owned by its library (never deleted by the caller).
inline constexpr const char* kIKZClassFactoryIid = "IKZClassFactory";

// Name of the registration file in the program folder.
inline constexpr const char* kComponentRegistryFile = "components.ini";

// Folder where components are registered and looked up: the program folder (the executable's
// folder) unless a test sets another one.
QString ComponentFolder();
void SetComponentFolder(const QString& folder);

// Registers/unregisters the classes of a library in the registration file of its folder.
// Used by DllRegisterServer/DllUnregisterServer of component libraries.
bool RegisterComponentClass(const QString& libraryPath, const QString& clsid);
bool UnregisterComponentClass(const QString& libraryPath, const QString& clsid);
// Path of the library that contains the given symbol (for DllRegisterServer).
QString LibraryPathOf(const void* symbolInLibrary);

// Creates an object by class id and interface id. Throws ComponentError naming the class id and
// the library when the class is not registered, the library cannot be loaded, lacks the entry
// points, or does not hand out the class or interface. Libraries stay loaded for the whole run.
IKZUnknown* CreateObject(const QString& clsid, const char* iid);

template <class T>
T* CreateObjectAs(const QString& clsid, const char* iid)
{
    IKZUnknown* obj = CreateObject(clsid, iid);
    T* typed = dynamic_cast<T*>(obj);
    if (!typed) {
        delete obj;
        throw ComponentError("class " + clsid.toStdString() + " does not implement interface " + iid);
    }
    return typed;
}
