// libFuzzer entry points of one fuzz binary: the one target compiled into it.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace {
const kzfuzz::Target& theTarget()
{
    if (kzfuzz::Targets().size() != 1) {
        std::fprintf(stderr, "a fuzz binary holds exactly one target\n");
        std::abort();
    }
    return kzfuzz::Targets().front();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (theTarget().init)
        theTarget().init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    theTarget().run(data, size);
    return 0;
}
