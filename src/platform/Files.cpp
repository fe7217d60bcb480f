/*
 * Tests, copies and deletes files and reports file system errors as false: the std::filesystem
 * calls that touch the disk take an error_code and so do not throw for them. Empty paths are
 * refused first.
 */
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {
std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}
} // namespace

bool FileExistsOnDisk(const QString& path)
{
    // Folders count as existing too, as the attribute query of the original did.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CopyFileOverwrite(const QString& src, const QString& dst)
{
    if (src.isEmpty() || dst.isEmpty())
        return false;
    std::error_code ec;
    const auto from = fsPath(src);
    const auto to = fsPath(dst);
    // This follows links, so a link to a file is copied as that file's content; a folder or
    // missing source ends here.
    if (!std::filesystem::is_regular_file(from, ec))
        return false;
    // Copying a file onto itself would truncate it.
    if (std::filesystem::exists(to, ec) && std::filesystem::equivalent(from, to, ec))
        return false;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

bool DeleteFileOnDisk(const QString& path)
{
    if (path.isEmpty())
        return false;
    std::error_code ec;
    const auto p = fsPath(path);
    // Links are not followed: a link is removed itself and its target stays, and a dangling link
    // still counts as present.
    const auto status = std::filesystem::symlink_status(p, ec);
    // A missing path can set ec too, so the type decides between success and a real error.
    if (ec || status.type() == std::filesystem::file_type::not_found)
        return status.type() == std::filesystem::file_type::not_found;
    // remove would delete an empty folder, so folders are refused here.
    if (status.type() == std::filesystem::file_type::directory)
        return false;
    std::filesystem::remove(p, ec);
    return !ec;
}
