/*
 * Gives the shared infeed and pass settings their definitions and starting values.
 */
#include "model/PassesGlobals.h"

bool gAccumulatedDetails = false;
int32_t gModifiedFlankAngle = 0;
QString gInfeedMethodName;
