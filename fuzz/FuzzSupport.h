#pragma once
// Shared parts of the fuzz targets: the registry of targets (one binary per target under
// libFuzzer, all of them in the replay test of the normal build), the check that stops a run on a
// broken promise, and a reader that turns the fuzzer's bytes into typed values.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kzfuzz {

using InitFn = void (*)();
using RunFn = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    InitFn init;
    RunFn run;
};

bool Register(const Target& target);
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

// Thrown instead of abort() while the replay test runs, so that one broken promise fails the
// test with the input's name instead of ending the test program.
struct BrokenPromise {
    std::string what;
};
void SetThrowOnFailure(bool on);
// True while the test suite replays kept inputs (failures throw). Checks of time are left to the
// fuzzer runs: the suite's own checks never depend on how busy the machine is.
bool Replaying();

[[noreturn]] void Fail(const char* file, int line, const char* condition, const std::string& detail);

std::string Show(const QString& text);
std::string Show(double value);

// The fuzzer's bytes read front to back; past the end every read gives zero / empty.
class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

    bool Empty() const { return p_ == end_; }
    uint8_t Byte();
    bool Bool() { return Byte() & 1; }
    // A whole number in [lo, hi] (hi - lo below 2^32).
    int64_t IntIn(int64_t lo, int64_t hi);
    // Any bit pattern: NaN, infinities, subnormals and negative zero included.
    double RawDouble();
    // Mostly values a user or the catalogue could give (small decimals, whole numbers, powers of
    // ten), sometimes any bit pattern.
    double Number();
    // Text of any UTF-8 bytes up to a lone backslash (a doubled backslash stands for one), at
    // most maxBytes long.
    QString Text(size_t maxBytes = 64);
    // A text of the list, or (when the byte says so) a fuzzed one.
    QString OneOf(const std::vector<QString>& choices, size_t maxBytes = 16);
    // Every remaining byte as UTF-8 text, or as it stands.
    QString Rest();
    QByteArray RestBytes();

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Relative closeness for values written with 15 significant digits.
bool Close(double a, double b, double relative, double absolute = 0);

// The program folder of the build (holds the built catalogue).
QString ProgramDir();
// A fresh folder for the files a target writes, in memory where the system has such a folder:
// the settings files are synced to disk on every write.
QString ScratchTemplate();

} // namespace kzfuzz

#define KZ_FUZZ_CHECK(cond, detail)                                           \
    do {                                                                      \
        if (!(cond))                                                          \
            ::kzfuzz::Fail(__FILE__, __LINE__, #cond, (detail));              \
    } while (0)

// Registers a target: NAME is the binary's suffix and the corpus folder's name.
#define KZ_FUZZ_TARGET(NAME, INIT, RUN) \
    static const bool kzFuzzRegistered_##NAME = ::kzfuzz::Register({#NAME, INIT, RUN})
