/*
 * Holds the one program-wide instance of each tooling result, all empty until a tool is chosen.
 */
#include "wizard/ToolingGlobals.h"

SparePartList gSpareParts;
QString gHolderDrawingPath;
QString gHolderPicturePath;
QString gInsertDrawingPath;
QString gInsertPicturePath;
