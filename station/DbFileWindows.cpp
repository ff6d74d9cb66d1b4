#include <windows.h>

#include <QString>

#include "DbFile.h"

namespace {

HANDLE OpenShared(const std::string& path, DWORD access, DWORD disposition, DWORD flags)
{
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    return CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, flags, nullptr);
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    const HANDLE file = OpenShared(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// The lock file stays when its holder ends: Windows would refuse a new opener
// while a removal is pending.
HeldFileLock::~HeldFileLock()
{
    if (handle_ == -1)
        return;
    const auto file = reinterpret_cast<HANDLE>(handle_);
    OVERLAPPED at{};
    UnlockFileEx(file, 0, 1, 0, &at);
    CloseHandle(file);
}

HeldFileLock::Outcome HeldFileLock::Take(const std::string& path)
{
    const HANDLE file = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE)
        return Outcome::Failed;
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Outcome::Busy : Outcome::Failed;
    }
    path_ = path;
    handle_ = reinterpret_cast<intptr_t>(file);
    return Outcome::Held;
}
