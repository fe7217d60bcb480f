// kzregsvr [-u] <library>: registers (or with -u unregisters) the classes of a component library
// by calling its DllRegisterServer (DllUnregisterServer). The build runs it after linking every
// component library.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    bool unregister = false;
    std::vector<const char*> libraries;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0)
            unregister = true;
        else
            libraries.push_back(argv[i]);
    }
    if (libraries.size() != 1) {
        std::fprintf(stderr, "usage: kzregsvr [-u] <library>\n");
        return 2;
    }
    const char* library = libraries.front();
    // A bare file name would make dlopen search the system folders instead of this one.
    std::string path = library;
    if (path.find('/') == std::string::npos)
        path = "./" + path;

    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        std::fprintf(stderr, "kzregsvr: cannot load %s: %s\n", library, why ? why : "unknown error");
        return 1;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<int (*)()>(dlsym(handle, entry));
    if (!fn) {
        std::fprintf(stderr, "kzregsvr: %s has no entry point %s\n", library, entry);
        return 1;
    }
    const int rc = fn();
    if (rc != 0) {
        std::fprintf(stderr, "kzregsvr: %s in %s failed (code %d)\n", entry, library, rc);
        return 1;
    }
    return 0;
}
