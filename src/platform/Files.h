#pragma once
// File functions the program uses: existence, copy with overwrite, delete.
#include <QString>

bool FileExistsOnDisk(const QString& path);
// Copies src over dst (an existing dst is replaced); false on any failure.
bool CopyFileOverwrite(const QString& src, const QString& dst);
// Deletes a file; false when it could not be removed (a missing file counts as removed).
bool DeleteFileOnDisk(const QString& path);
