/*
 * Keeps one file handle, opened for appending, from Open until the destructor closes it. Append,
 * Lock, Unlock and Size use that handle and need a successful Open first. Paths come in as UTF-8
 * and are widened for the system calls, and system messages go back to UTF-8 for the failures.
 * Lock and Unlock agree on a single byte at a fixed offset, which stands for the whole file.
 */
#include "AppendFile.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace {

std::wstring Wide(const std::string& utf8)
{
    // The first call only measures. The length is passed explicitly, so n counts no terminating
    // null.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// The system's text usually ends in a full stop and a line break, which are trimmed so that it
// fits inside a message. When there is no text the number is shown: 5 gives "错误 5".
Message Reason(DWORD err)
{
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, err, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = n && text ? std::wstring(text, n) : std::wstring();
    if (text)
        LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    if (reason.empty())
        return CoreText("错误 %1", {std::to_string(err)});
    const int m = WideCharToMultiByte(CP_UTF8, 0, reason.data(), static_cast<int>(reason.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string utf8(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, reason.data(), static_cast<int>(reason.size()), utf8.data(), m, nullptr, nullptr);
    return Verbatim(utf8);
}

HANDLE Handle(intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

// One byte far beyond any report's end, so that readers are not held up.
OVERLAPPED LockPlace()
{
    // The 64-bit offset is split into two halves. Unlock must name exactly the range that Lock
    // took, so both get it here.
    OVERLAPPED at{};
    at.Offset = 0xFFFFFFF0u;
    at.OffsetHigh = 0x7FFFFFFFu;
    return at;
}

} // namespace

AppendFile::~AppendFile()
{
    if (handle_ != -1)
        CloseHandle(Handle(handle_));
}

Result<> AppendFile::Open(const std::string& path)
{
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // Attributes that cannot be read, as for a missing file, are no refusal; CreateFileW then
    // creates the file or gives the reason.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return Fail(CoreText("不是普通文件"));
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return Fail(CoreText("文件是只读的"));
    }
    // FILE_APPEND_DATA without FILE_WRITE_DATA makes each write land at the file's current end,
    // also when several runs have it open.
    HANDLE h = CreateFileW(wide.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Fail(Reason(GetLastError()));
    // CreateFileW also opens devices such as NUL, which the attributes do not rule out.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return Fail(CoreText("不是普通文件"));
    }
    handle_ = reinterpret_cast<intptr_t>(h);
    return {};
}

Result<> AppendFile::Append(std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so at most 1 GiB goes out per call: 2.5 GiB takes at
        // least three.
        const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
        if (!WriteFile(Handle(handle_), bytes.data(), chunk, &written, nullptr) || written == 0)
            return Fail(Reason(GetLastError()));
        bytes.remove_prefix(written);
    }
    return {};
}

bool AppendFile::Lock(int waitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        OVERLAPPED at = LockPlace();
        if (LockFileEx(Handle(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return true;
        // Only a lock held elsewhere is waited for. Other errors let the run go on, so true does
        // not prove that a lock is held.
        if (GetLastError() != ERROR_LOCK_VIOLATION)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void AppendFile::Unlock()
{
    OVERLAPPED at = LockPlace();
    UnlockFileEx(Handle(handle_), 0, 1, 0, &at);
}

int64_t AppendFile::Size() const
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(Handle(handle_), &size) ? static_cast<int64_t>(size.QuadPart) : -1;
}
