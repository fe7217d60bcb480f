// Pass depths, speeds, machining time and the decimals of a value. The depths of every strategy
// are finite, not negative for a positive total, and add up to the total depth; a refused call
// (negative count, total that is no number) leaves the array as it was; the speeds turn into each
// other; the machining time is never an error, never NaN or infinite, and grows with the passes.
#include "FuzzSupport.h"

#include "core/modHelpers.h"
#include "calc/clsCalculator.h"

#include <cmath>
#include <cstring>
#include <numeric>

namespace {

using kzfuzz::Show;

// Gives one strategy a count and a total, then sorts the outcome into refused, nothing to do, or a
// full set of depths, and checks what each allows. The strategy number picks both the label and
// the call, so the name table and the switch must keep the same order.
void CheckDepths(clsCalculator& calc, int strategy, int32_t n, double h)
{
    static const char* const kNames[] = {"constant depth", "constant volume", "modified volume"};
    const std::string call = std::string(kNames[strategy]) + " n=" + std::to_string(n) + " h=" + Show(h);
    // Three arbitrary values stand in the array beforehand, so that a resize or a single
    // overwritten element shows when a refused or empty call should have left it alone.
    const std::vector<double> before{1.5, -2.0, 3.25};
    std::vector<double> depths = before;
    double major = 20;
    try {
        switch (strategy) {
        case 0: calc.CalculateDepthsConstDepth(n, h, depths); break;
        case 1: calc.CalculateDepthsConstVolume(n, major, h, depths); break;
        default: calc.CalculateDepthsModifiedVolume(n, major, h, depths); break;
        }
    } catch (const VbError& e) {
        KZ_FUZZ_CHECK(depths == before, call + ": raised an error but changed the depths");
        // A negative count must give the subscript error even when the total is also infinite or
        // NaN; an overflow error is accepted only for such a total.
        KZ_FUZZ_CHECK(n < 0 ? e.Number() == kVbErrSubscript : (e.Number() == kVbErrOverflow && !std::isfinite(h)),
                      call + ": error " + std::to_string(e.Number()));
        return;
    }
    // Zero passes are accepted with whatever total, NaN included, because there is nothing to
    // divide.
    KZ_FUZZ_CHECK(n >= 0 && (n == 0 || std::isfinite(h)), call + ": no error raised");
    if (n == 0) {
        KZ_FUZZ_CHECK(depths == before, call + ": no passes changed the depths");
        return;
    }
    KZ_FUZZ_CHECK(depths.size() == static_cast<size_t>(n), call + ": " + std::to_string(depths.size()) + " depths");
    double sum = 0;
    for (double d : depths) {
        KZ_FUZZ_CHECK(std::isfinite(d), call + ": depth " + Show(d));
        KZ_FUZZ_CHECK(h < 0 || d >= 0, call + ": negative depth " + Show(d));
        sum += d;
    }
    // The tolerance widens with the count because each addition may round: 40 passes allow
    // 4.1e-11, a single pass 2e-12.
    KZ_FUZZ_CHECK(kzfuzz::Close(sum, h, 1e-12 * (1 + n), 1e-300 * n), call + ": depths add up to " + Show(sum));
    if (strategy == 0)
        for (double d : depths)
            KZ_FUZZ_CHECK(d == depths[0], call + ": unequal constant depths");
    // Only totals from zero up are tested, since with negative depths the comparison would turn
    // round. The factor absorbs rounding and the 1e-300 covers depths next to zero.
    if (strategy == 1 && h >= 0)
        for (size_t i = 1; i < depths.size(); ++i)
            KZ_FUZZ_CHECK(depths[i] <= depths[i - 1] * (1 + 1e-9) + 1e-300, call + ": constant volume grows at " + std::to_string(i));
}

void CheckSpeeds(clsCalculator& calc, double v, double d)
{
    const std::string call = "v=" + Show(v) + " d=" + Show(d);
    const double rpm = calc.CalculateRPM(v, d);
    // A zero diameter must give exactly 0 instead of a division result, and there is no speed to
    // convert back, so the check ends here.
    if (d == 0) {
        KZ_FUZZ_CHECK(rpm == 0, call + ": rpm " + Show(rpm));
        return;
    }
    // An extreme but finite pair may still overflow to infinity; only NaN is ruled out here.
    if (std::isfinite(v) && std::isfinite(d))
        KZ_FUZZ_CHECK(!std::isnan(rpm), call + ": rpm " + Show(rpm));
    // Written as "not below zero" so that the NaN two infinite arguments can give passes; a plain
    // rpm >= 0 would reject it.
    if (v >= 0 && d > 0)
        KZ_FUZZ_CHECK(!(rpm < 0), call + ": rpm " + Show(rpm));
    // Within what a lathe can do the two speeds turn into each other.
    const bool sane = std::fabs(v) <= 1e5 && std::fabs(v) >= 1e-6 && std::fabs(d) <= 1e5 && std::fabs(d) >= 1e-3;
    if (sane) {
        KZ_FUZZ_CHECK(std::isfinite(rpm), call + ": rpm " + Show(rpm));
        const double back = calc.CalculateCuttingSpeed(rpm, d);
        KZ_FUZZ_CHECK(kzfuzz::Close(back, v, 1e-12), call + ": rpm " + Show(rpm) + " back to " + Show(back));
    }
}

void CheckTime(clsCalculator& calc, kzfuzz::Input& in)
{
    double v = in.Number();
    double d = in.Number();
    // One flag chooses between the whole 32-bit range, to reach overflow, and counts a real job
    // could have; the starts are drawn the same way.
    int32_t passes = static_cast<int32_t>(in.Bool() ? in.IntIn(INT32_MIN, INT32_MAX) : in.IntIn(0, 60));
    int32_t starts = static_cast<int32_t>(in.Bool() ? in.IntIn(INT32_MIN, INT32_MAX) : in.IntIn(1, 8));
    double pitch = in.Number();
    QString unit = in.OneOf({QStringLiteral("mm"), QStringLiteral("tpi"), QStringLiteral("in"), QStringLiteral("Inch")});
    double length = in.Number();
    // The calculation can write the length back through its argument, so the original is kept for
    // the comparisons below.
    const double lengthBefore = length;
    const std::string call = "time v=" + Show(v) + " d=" + Show(d) + " passes=" + std::to_string(passes) + " starts="
        + std::to_string(starts) + " pitch=" + Show(pitch) + " " + Show(unit) + " length=" + Show(length);

    double t = 0;
    try {
        t = calc.CalculateMachinningTime(v, d, passes, starts, pitch, unit, length);
    } catch (...) {
        // Whatever the inputs, an exception of whatever type counts as a failure, unlike in the
        // depth checks, where some errors are expected.
        KZ_FUZZ_CHECK(false, call + ": raised an error");
    }
    KZ_FUZZ_CHECK(std::isfinite(t), call + ": time " + Show(t));
    // The bytes are compared instead of the values, because a NaN length is unequal to itself and
    // would look changed.
    if (v == 0)
        KZ_FUZZ_CHECK(t == 0 && std::memcmp(&length, &lengthBefore, sizeof length) == 0, call + ": speed 0");
    // The length may come back in two forms only: rounded to a whole number within 16 bits, as
    // 12.5 to 12 with halves going to even, or bit for bit as it went in.
    const bool rounded = length == std::nearbyint(lengthBefore) && length >= -32768 && length <= 32767;
    KZ_FUZZ_CHECK(rounded || std::memcmp(&length, &lengthBefore, sizeof length) == 0,
                  call + ": length written back as " + Show(length));
    if (v >= 0 && d >= 0 && passes >= 0 && starts >= 0 && pitch >= 0 && lengthBefore >= 0)
        KZ_FUZZ_CHECK(t >= 0, call + ": time " + Show(t));

    // Twice the passes, twice the time (same length, now whole), for sizes a lathe can have (the
    // arithmetic of absurd ones overflows, and such a time is 0).
    const bool sane = std::fabs(d) <= 1e6 && std::fabs(pitch) <= 1e6 && std::fabs(lengthBefore) <= 1e6
        && std::abs(static_cast<int64_t>(starts)) <= 10000;
    // A zero time is left out because it can stand for an overflow, and the limit of 1000000
    // passes keeps the doubled count within 32 bits.
    if (t != 0 && passes > 0 && passes <= 1000000 && sane) {
        int32_t twice = passes * 2;
        // Starts from the length the first call left behind, already rounded if it was going to
        // be, so both times are for the same length.
        double again = length;
        const double t2 = calc.CalculateMachinningTime(v, d, twice, starts, pitch, unit, again);
        // Doubling a very large finite time can itself overflow, and then there is nothing to
        // compare with.
        KZ_FUZZ_CHECK(!std::isfinite(2 * t) || kzfuzz::Close(t2, 2 * t, 1e-12), call + ": twice the passes take " + Show(t2));
    }
}

void Run(const uint8_t* data, size_t size)
{
    kzfuzz::Input in(data, size);
    SetDecimalSeparatorForTesting(QString(in.Bool() ? "," : "."));
    clsCalculator calc;

    // Of the 256 byte values, 200 give small counts, 50 give counts from -3 to 40000, and the last
    // 6 give negative counts down to the lowest 32-bit value.
    const uint8_t countMode = in.Byte();
    const int32_t n = static_cast<int32_t>(countMode < 200 ? in.IntIn(0, 40)
                                           : countMode < 250 ? in.IntIn(-3, 40000)
                                                             : in.IntIn(INT32_MIN, -1));
    const double h = in.Number();
    for (int strategy = 0; strategy < 3; ++strategy)
        CheckDepths(calc, strategy, n, h);

    CheckSpeeds(calc, in.Number(), in.Number());
    CheckTime(calc, in);

    // Decimals of a value: the same whatever the locale, never negative.
    const double num = in.Number();
    // Both separators are forced in turn, replacing the one chosen at the start; the comma stays
    // in force until the next run sets its own.
    SetDecimalSeparatorForTesting(QStringLiteral("."));
    const int32_t digits = calc.DetermineDigits(num);
    SetDecimalSeparatorForTesting(QStringLiteral(","));
    KZ_FUZZ_CHECK(calc.DetermineDigits(num) == digits, Show(num) + ": decimals depend on the locale");
    KZ_FUZZ_CHECK(digits >= 0 && digits <= 20, Show(num) + ": " + std::to_string(digits) + " decimals");
}

} // namespace

KZ_FUZZ_TARGET(calc_passes, nullptr, Run);
