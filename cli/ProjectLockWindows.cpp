#include "ProjectLock.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>

#include "WideText.h"

// The lock is a named mutex for the project's path, not a lock on the file: a
// save replaces the file by renaming a new one over it, which Windows refuses
// while any handle to the old one is open, however it is shared. Being by path,
// it also holds a project that is about to be created.

namespace {

// The path as the system resolves it (links followed when the file exists),
// in capitals: one file under two spellings is one lock.
std::wstring LockKey(const std::wstring& path, bool& regular)
{
    regular = true;
    std::wstring key;
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info{};
        regular = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)
            && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        wchar_t final[32768];
        const DWORD n = GetFinalPathNameByHandleW(h, final, static_cast<DWORD>(std::size(final)), 0);
        if (n > 0 && n < std::size(final))
            key.assign(final, n);
        CloseHandle(h);
    }
    if (key.empty()) {
        wchar_t full[32768];
        const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
        key = n > 0 && n < std::size(full) ? std::wstring(full, n) : path;
    }
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

// A mutex name holds no backslash and is limited in length: the key's hash.
std::wstring MutexName(const std::wstring& key)
{
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : key) {
        hash ^= static_cast<uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t name[64];
    std::swprintf(name, std::size(name), L"Local\\dtuconfig-project-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

ProjectLock::~ProjectLock()
{
    if (handle_ != -1) {
        ReleaseMutex(reinterpret_cast<HANDLE>(handle_));
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

Result<> ProjectLock::Acquire(const std::string& path, int waitMs)
{
    bool regular = true;
    const std::wstring key = LockKey(Wide(path), regular);
    if (!regular)
        return {};  // reading it says what is wrong
    HANDLE m = CreateMutexW(nullptr, FALSE, MutexName(key).c_str());
    if (!m)
        return {};  // as the window's Save, which takes no lock
    const DWORD r = WaitForSingleObject(m, static_cast<DWORD>(waitMs));
    if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
        handle_ = reinterpret_cast<intptr_t>(m);
        return {};
    }
    CloseHandle(m);
    if (r != WAIT_TIMEOUT)
        return {};
    return Fail(ProjectLockTimeoutText(path, waitMs));
}
