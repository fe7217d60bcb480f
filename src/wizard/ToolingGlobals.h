#pragma once
// What the tooling step hands on to later steps and the summary report: the chosen tool's
// picture and drawing paths and its spare parts.
#include <QString>
#include <vector>

struct SparePartEntry {
    QString Name;
    QString Code;
    QString PicturePath; // full path of the part's picture
};

// The spare parts of the chosen tool. It has n + 1 entries for n listed parts: readers take entries
// 0 to UpperBound() - 1; the last slot lists nothing. Empty (upper bound 0) at start.
struct SparePartList {
    std::vector<SparePartEntry> entries;
    int UpperBound() const { return entries.empty() ? 0 : static_cast<int>(entries.size()) - 1; }
    void Clear() { entries.clear(); }
};

extern SparePartList gSpareParts;
extern QString gHolderDrawingPath;
extern QString gHolderPicturePath;
extern QString gInsertDrawingPath;
extern QString gInsertPicturePath;
