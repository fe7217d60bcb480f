#pragma once
// Program-wide values of the infeed and passes steps that the property nodes read.
#include <QString>
#include <cstdint>

// One-shot switch: set just before the accumulated passes are stored; the node that builds
// those detail rows takes the shift columns (3 and 4) of the pass table and clears it.
extern bool gAccumulatedDetails;
// The modified-flank infeed angle in degrees.
extern int32_t gModifiedFlankAngle;
// English key of the chosen infeed method: "Radial", "Flank", "Modified Flank", "Alternate Flank".
extern QString gInfeedMethodName;
