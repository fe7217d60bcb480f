/*
 * Keeps the list of fuzz targets, reports broken promises and decodes raw fuzzer bytes into typed
 * values. Targets add themselves through Register during static initialisation, and the entry
 * points look them up afterwards. Fail either throws or aborts, depending on one global flag that
 * Replaying also reads. Input moves a single cursor forward, so the order of a target's reads
 * decides what each byte means.
 */
#include "FuzzSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace kzfuzz {

namespace {
// A function-local static is built on first use, so Register works from another file's static
// initialiser whatever the initialisation order.
std::vector<Target>& registry()
{
    static std::vector<Target> targets;
    return targets;
}
bool g_throwOnFailure = false;
} // namespace

bool Register(const Target& target)
{
    registry().push_back(target);
    return true;
}

const std::vector<Target>& Targets()
{
    return registry();
}

const Target* FindTarget(const std::string& name)
{
    for (const Target& t : registry())
        if (name == t.name)
            return &t;
    return nullptr;
}

void SetThrowOnFailure(bool on)
{
    g_throwOnFailure = on;
}

bool Replaying()
{
    return g_throwOnFailure;
}

void Fail(const char* file, int line, const char* condition, const std::string& detail)
{
    std::ostringstream out;
    out << file << ":" << line << ": broken promise: " << condition << "\n  " << detail;
    if (g_throwOnFailure)
        throw BrokenPromise{out.str()};
    std::fprintf(stderr, "%s\n", out.str().c_str());
    std::fflush(stderr);
    std::abort();
}

std::string Show(const QString& text)
{
    std::string out = "\"";
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '"' && u != '\\') {
            out += static_cast<char>(u);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", u);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Show(double value)
{
    char buf[40];
    // 17 significant digits are enough to read back the same finite double.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
}

uint8_t Input::Byte()
{
    return p_ < end_ ? *p_++ : 0;
}

int64_t Input::IntIn(int64_t lo, int64_t hi)
{
    const uint64_t span = static_cast<uint64_t>(hi - lo);
    uint64_t v = 0;
    // Takes only as many bytes as the span needs: for 0 to 400, seen goes 0, 255, 65535, so two
    // bytes are read. Bytes 01 95 give 405, and 405 % 401 yields 4. When lo equals hi, no byte is
    // used.
    for (uint64_t seen = 0; seen < span && p_ < end_; seen = (seen << 8) | 0xff)
        v = (v << 8) | Byte();
    return lo + static_cast<int64_t>(span == UINT64_MAX ? v : v % (span + 1));
}

double Input::RawDouble()
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | Byte();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double Input::Number()
{
    switch (Byte() % 8) {
    case 0: return RawDouble();
    case 1: { // a power of ten, either sign
        const int e = static_cast<int>(IntIn(-330, 330));
        // The exponent range passes both limits of a double, so infinity and zero occur too.
        return (Bool() ? -1.0 : 1.0) * std::pow(10.0, e);
    }
    case 2: return static_cast<double>(static_cast<int32_t>(IntIn(INT32_MIN, INT32_MAX)));
    default: { // a decimal with up to six places, as typed
        const double whole = static_cast<double>(IntIn(-100000, 100000));
        const int places = Byte() % 7;
        return whole / std::pow(10.0, places) + static_cast<double>(IntIn(0, 999)) / 1000.0;
    }
    }
}

QString Input::Text(size_t maxBytes)
{
    QByteArray bytes;
    while (p_ < end_ && static_cast<size_t>(bytes.size()) < maxBytes) {
        char c = static_cast<char>(*p_++);
        if (c == '\\') {
            // The lone backslash is already consumed here, so the next read starts after it.
            if (p_ == end_ || *p_ != '\\')
                break;
            ++p_;
        }
        bytes += c;
    }
    return QString::fromUtf8(bytes);
}

QString Input::OneOf(const std::vector<QString>& choices, size_t maxBytes)
{
    const uint8_t b = Byte();
    // Exhausted input gives byte 0 and so the first choice.
    if (choices.empty() || b >= 0xf0)
        return Text(maxBytes);
    return choices[b % choices.size()];
}

QByteArray Input::RestBytes()
{
    const QByteArray bytes(reinterpret_cast<const char*>(p_), end_ - p_);
    p_ = end_;
    return bytes;
}

QString Input::Rest()
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(p_), end_ - p_);
    p_ = end_;
    return text;
}

bool Close(double a, double b, double relative, double absolute)
{
    // Equal infinities must pass here, since their difference is NaN and would fail the comparison
    // below.
    if (a == b)
        return true;
    return std::fabs(a - b) <= absolute + relative * std::max(std::fabs(a), std::fabs(b));
}

QString ProgramDir()
{
    const char* dir = std::getenv("KZ_FUZZ_PROGRAM_DIR");
    // An empty environment variable counts as unset and falls back to the compiled-in folder.
    return QString::fromLocal8Bit(dir && *dir ? dir : KZ_FUZZ_PROGRAM_DIR);
}

} // namespace kzfuzz

namespace kzfuzz {

QString ScratchTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
    return base + QStringLiteral("/kzfuzz-XXXXXX");
}

} // namespace kzfuzz
