#include "ProjectLock.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace {

std::wstring Wide(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// Saves replace the file by renaming over it, so it is opened in a way that allows that.
HANDLE OpenShared(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool SameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y)
        && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh
        && x.nFileIndexLow == y.nFileIndexLow;
}

} // namespace

ProjectLock::~ProjectLock()
{
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool ProjectLock::Acquire(const std::string& path, int waitMs, std::string& error)
{
    const std::wstring wide = Wide(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        HANDLE h = OpenShared(wide);
        if (h == INVALID_HANDLE_VALUE)
            return true;
        if (GetFileType(h) != FILE_TYPE_DISK) {
            CloseHandle(h);
            return true;
        }
        // One byte far beyond any project's end, so readers are not held up.
        OVERLAPPED at{};
        at.Offset = 0xFFFFFFF0u;
        at.OffsetHigh = 0x7FFFFFFFu;
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            // The lock counts only on the file the path names now.
            HANDLE now = OpenShared(wide);
            const bool same = now != INVALID_HANDLE_VALUE && SameFile(h, now);
            if (now != INVALID_HANDLE_VALUE)
                CloseHandle(now);
            if (same) {
                handle_ = reinterpret_cast<intptr_t>(h);
                return true;
            }
            CloseHandle(h);
            continue;
        }
        const DWORD err = GetLastError();
        CloseHandle(h);
        if (err != ERROR_LOCK_VIOLATION)
            return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            error = ProjectLockTimeoutText(path, waitMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
