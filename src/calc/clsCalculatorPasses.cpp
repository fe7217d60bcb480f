// clsCalculator: pass depths, number of passes, speeds, machining time, partial-profile depth and
// the decimals of a catalogue value.
#include "calc/CalcMath.h"
#include "calc/clsCalculator.h"

#include "core/modHelpers.h"
#include "core/modUIStrings.h"

#include <cmath>

using calc::kPi;

namespace {

// Shared frame of the three depth strategies: false when the array is to stay as it is.
bool SizeDepths(int32_t n, double hProf, std::vector<double>& arrDepths)
{
    if (n == 0)
        return false;
    if (n < 0)
        throw VbError(kVbErrSubscript, "Subscript out of range");
    if (!std::isfinite(hProf))
        throw VbError(kVbErrOverflow, "Overflow");
    arrDepths.assign(static_cast<size_t>(n), 0.0);
    if (n == 1) {
        arrDepths[0] = hProf;
        return false;
    }
    return true;
}

} // namespace

void clsCalculator::CalculateDepthsConstDepth(const int32_t& NumPasses, double hProf,
                                              std::vector<double>& arrDepths)
{
    const int32_t n = NumPasses;
    if (!SizeDepths(n, hProf, arrDepths))
        return;
    for (int32_t i = 0; i < n; ++i)
        arrDepths[i] = hProf / n;
}

void clsCalculator::CalculateDepthsConstVolume(const int32_t& NumPasses, double& /*dMajorDia*/, double hProf,
                                               std::vector<double>& arrDepths)
{
    // Equal chip section per pass: the accumulated depth grows with the root of the pass number.
    const int32_t n = NumPasses;
    if (!SizeDepths(n, hProf, arrDepths))
        return;
    const double r = std::sqrt(static_cast<double>(n));
    double previous = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const double c = hProf / r * std::sqrt(static_cast<double>(i));
        arrDepths[i - 1] = c - previous;
        previous = c;
    }
}

void clsCalculator::CalculateDepthsModifiedVolume(const int32_t& NumPasses, double& /*dMajorDia*/,
                                                  double hProf, std::vector<double>& arrDepths)
{
    // As constant volume over n - 1 steps, with a lighter first pass (factor 0.3).
    const int32_t n = NumPasses;
    if (!SizeDepths(n, hProf, arrDepths))
        return;
    const double r = std::sqrt(static_cast<double>(n - 1));
    double previous = hProf / r * std::sqrt(1.0) * std::sqrt(0.3);
    arrDepths[0] = previous;
    for (int32_t i = 1; i <= n - 1; ++i) {
        const double c = hProf / r * std::sqrt(static_cast<double>(i));
        arrDepths[i] = c - previous;
        previous = c;
    }
}

double clsCalculator::CalculateRPM(double vSpeed, double majorDiam)
{
    if (majorDiam == 0)
        return 0;
    return vSpeed * 1000 / kPi / majorDiam;
}

double clsCalculator::CalculateCuttingSpeed(double N, double majorDiam)
{
    return N * kPi * majorDiam / 1000;
}

double clsCalculator::CalculateMachinningTime(double& vSpeed, double& majorDiam, int32_t& NumPasses,
                                              int32_t& numStarts, double& pitch, QString& pitchUN,
                                              double& threadLength)
{
    if (vSpeed == 0)
        return 0;

    // From here a step that fails is skipped and the next one runs.
    double result = 0;
    double P = 0;
    try {
        P = PitchToMillimetres(Format(pitch, QStringLiteral("#.###########")), pitchUN);
    } catch (const std::exception&) {
    }
    const double L = P * numStarts;
    const double piD = kPi * majorDiam;
    const double T = std::sqrt(L * L + piD * piD) / 1000;
    if (L == 0)
        return 0;

    try {
        threadLength = CInt(threadLength);
    } catch (const std::exception&) {
    }
    const double turns = threadLength / L;
    const double path = turns * T * NumPasses * numStarts;
    try {
        const int16_t speed = CInt(vSpeed);
        if (speed != 0)
            result = path / speed;
    } catch (const std::exception&) {
    }
    // A diameter or length too large for the arithmetic is a time that cannot be computed.
    return std::isfinite(result) ? result : 0;
}

double clsCalculator::CalculatePartialProfileHeight(const QString& TEI, const QString& TStandard,
                                                    const double& TMajorDia, const QString& TPitch,
                                                    const QString& TPitchUN, double ProfileRadius)
{
    const double P = PitchToMillimetres(TPitch, TPitchUN);
    // The nose stays R / s - R short of the apex of the sharp profile (30 deg also for 55 deg forms).
    const double s = std::sin(30 * kPi / 180);
    const double H30 = P * 0.5 / std::tan(kPi / 6);
    const double H27_5 = P * 0.5 / std::tan(27.5 * kPi / 180);
    const double R = ProfileRadius;

    const bool isoOrUn = TStandard == QLatin1String("ISO") || TStandard == QLatin1String("UN");
    const bool bswOrBsp = TStandard == QLatin1String("BSW") || TStandard == QLatin1String("BSP");

    if (TEI == gTextInternal) {
        if (isoOrUn)
            m_PartialProfileHeight = 0.75 * H30 - R / s + R;
        else if (bswOrBsp)
            m_PartialProfileHeight = (TMajorDia - m_MinorDia) / 2 + H27_5 / 6 - R / s + R;
    } else if (TEI == gTextExternal) {
        if (isoOrUn)
            m_PartialProfileHeight = (TMajorDia - m_MinorDia) / 2 + H30 / 6 - R / s + R;
        else if (bswOrBsp)
            m_PartialProfileHeight = (TMajorDia - m_MinorDia) / 2 + H27_5 / 6 - R / s + R;
    }
    return m_PartialProfileHeight;
}

int16_t clsCalculator::CalculateNumberOfPasses(const QString& typeInsert)
{
    double a = 0;
    double b = 0;
    double c = 0;
    if (typeInsert == QLatin1String("Regular")) {
        a = 0.0301;
        b = 1.8236;
        c = 4.1988;
    } else if (typeInsert == QLatin1String("QPX")) {
        a = 0.1179;
        b = 0.7788;
        c = 2.9639;
    } else if (typeInsert == QLatin1String("M")) {
        a = -0.1403;
        b = 4.0012;
        c = 4.7313;
    } else {
        return 1;
    }
    const double x = 2 * m_PitchMm;
    const double v = a * std::pow(x, 2) + b * x + c;
    // A count beyond 16 bits is an overflow error for the caller.
    return CInt(std::trunc(v) + 1);
}

int32_t clsCalculator::DetermineDigits(double num)
{
    const QString text = VbTrim(Str(num));
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    return static_cast<int32_t>(text.size() - dot - 1);
}
