#pragma once
// Checks that the texts a window shows fit their controls, measured with each control's own font,
// and helpers to take pictures of windows for a person to look at.
#include <QString>
#include <QStringList>

class QWidget;
class FlexGrid;

// One line per control of the window (the window itself included) whose text does not fit:
// buttons, check and option boxes, labels, frame titles, read-only boxes, closed lists' current
// entries, list boxes' entries and grid cells (per column, merged cells over their columns).
// Only controls that are shown (or would be with their window) count.
QStringList TextFitProblems(QWidget* window);

// The problems of one grid's cells.
QStringList GridFitProblems(const FlexGrid* grid, const QString& name);

// Whether the grid shows its fixed rows at the top of its cell area, as painted.
bool FixedRowsInView(FlexGrid* grid);

// Saves a picture of the window into $KZ_SCREENSHOT_DIR/<name>.png when that variable is set:
// taken from the screen when the window is on one (a real or virtual X server), else rendered.
void SaveScreenshot(QWidget* window, const QString& name);
