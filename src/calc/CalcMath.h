#pragma once
// Shared constants and the few checked operations of the calculator's sources.
#include "core/modHelpers.h"
#include <cmath>

namespace calc {

// Every pi of the calculator is this literal, so results match the catalogue's reference values
// to the last digit.
constexpr double kPi = 3.14159265358979;

// Square root that refuses a negative argument the way the original runtime did (an error to the
// caller) instead of producing NaN.
inline double Sqr(double x)
{
    if (x < 0 || std::isnan(x))
        throw VbError(kVbErrInvalidCall, "Square root of a negative number");
    return std::sqrt(x);
}

// x raised to the power 1/3 as the runtime's "^" computes it: a negative base with a fractional
// exponent is an error.
inline double CubeRootPow(double x)
{
    if (x < 0 || std::isnan(x))
        throw VbError(kVbErrInvalidCall, "Fractional power of a negative number");
    return std::pow(x, 1.0 / 3.0);
}

// Half taper angle in degrees of a taper given in inches per foot on the diameter: the radius
// changes by ipf / 24 per inch of length. (Halving the angle whose tangent is ipf / 12 is only an
// approximation; on a 3 in/ft connection it puts the small end 0.4 mm off.)
inline double HalfTaperFromIPF(double ipf)
{
    return (180 / kPi) * std::atan(ipf / 24);
}

inline double TanDeg(double degrees)
{
    return std::tan(degrees * kPi / 180);
}

// Helix angle in degrees of a lead on a diameter (the caller has checked d is not 0).
inline double HelixDegrees(double starts, double pitchMm, double d)
{
    return (180 / kPi) * std::atan((starts * pitchMm) / (d * kPi));
}

} // namespace calc
