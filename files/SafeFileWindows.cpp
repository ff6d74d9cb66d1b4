/*
 * Carries out the steps of a safe save with Win32 calls, and reads file heads and compares files
 * by the same handle checks. InspectTarget settles the real path and the old attributes in Target;
 * Create claims a new file in that path's folder and holds it open; Finish flushes it, closes it
 * and puts it in the target's place. Temp, TempText and File describe one temporary and are reset
 * together, so Abort can follow any step. Error codes are saved before a cleanup whose own calls
 * could overwrite them.
 */
#include "SafeFile.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <vector>

#include "Message.h"
#include "PendingSteps.h"
#include "TempNames.h"
#include "WideText.h"

namespace {

// Owns one Win32 handle and closes it once. INVALID_HANDLE_VALUE means none, which is also what
// CreateFileW returns on failure, so a failed open can be wrapped directly and asked with Valid.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept
    {
        Close();
        h_ = other.h_;
        other.h_ = INVALID_HANDLE_VALUE;
        return *this;
    }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    void Close()
    {
        if (Valid())
            ::CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// Opens for looking only; links are followed, folders allowed.
Handle OpenToInspect(const std::wstring& path)
{
    // Access 0 asks only for attributes and identity, so a file another program is using can still
    // be looked at. Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened and would
    // never reach the folder check in Inspect.
    return Handle(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Why h is no file on a disk (a folder, a device such as COM1 or NUL, a pipe);
// empty when it is one, and then info is filled.
Message Inspect(HANDLE h, BY_HANDLE_FILE_INFORMATION& info)
{
    if (::GetFileType(h) != FILE_TYPE_DISK)
        return CoreText("不是普通文件");
    if (!::GetFileInformationByHandle(h, &info))
        return OsReason(::GetLastError());
    // A folder also counts as FILE_TYPE_DISK, so only its attribute tells it from a file.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return OsReason(ERROR_DIRECTORY);
    return {};
}

std::wstring FolderOf(const std::wstring& path)
{
    // The slash stays on the result: C:\a.txt gives C:\, the root, whereas C: alone would mean the
    // current folder of that drive. C:a.txt gives C: and a.txt gives a dot.
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos)
        return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
    return path.substr(0, slash + 1);
}

std::wstring FileNameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? (path.size() >= 2 && path[1] == L':' ? path.substr(2) : path)
                                       : path.substr(slash + 1);
}

std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
    // Puts back together what FolderOf and FileNameOf took apart. No backslash is added after a
    // colon, since C:a.txt and C:\a.txt can name different files.
    if (folder == L".")
        return name;
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/' && folder.back() != L':')
        return folder + L"\\" + name;
    return folder + name;
}

struct Target {
    std::wstring Path;  // a symbolic link resolved
    bool Exists = false;
    DWORD Attributes = 0;
};

// What a replaced file carries over; ReplaceFileW keeps these too, but not
// every implementation of it does.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

Result<> InspectTarget(const std::string& shown, Target& t)
{
    if (shown.empty())
        return Fail(CoreText("没有指定文件名"));
    t.Path = Wide(shown);
    Handle h = OpenToInspect(t.Path);
    if (!h.Valid()) {
        const DWORD err = ::GetLastError();
        // Only the name is missing here, so the save will create it and Exists stays false. A
        // missing folder gives ERROR_PATH_NOT_FOUND and is refused below.
        if (err == ERROR_FILE_NOT_FOUND)
            return {};
        return Fail(CoreText("无法创建文件 %1：%2", {shown, OsReason(err)}));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (Message fault = Inspect(h.Get(), info); !fault.Empty())
        return Fail(CoreText("无法保存到 %1：%2", {shown, fault}));
    t.Exists = true;
    t.Attributes = info.dwFileAttributes;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return Fail(CoreText("文件 %1 是只读的，它的属性表明它应保持原样，所以没有改动它。"
                                "要保存，请先去掉只读属性，或另存为其他文件",
                                {shown}));
    // A rename would replace a link by a file: save into the file it names.
    const DWORD linkAttrs = ::GetFileAttributesW(t.Path.c_str());
    // GetFileAttributesW reports on the link itself, while h was opened through it and so stands
    // for the file behind it.
    if (linkAttrs != INVALID_FILE_ATTRIBUTES && (linkAttrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::vector<wchar_t> final(32768);
        const DWORD n = ::GetFinalPathNameByHandleW(h.Get(), final.data(), static_cast<DWORD>(final.size()),
                                                    FILE_NAME_NORMALIZED);
        // On success n is the length without the final null; for a buffer too small it is the size
        // needed, which is not below final.size(). In that case, or on failure with 0, the path
        // stays as given.
        if (n > 0 && n < final.size())
            t.Path.assign(final.data(), n);
    }
    return {};
}

// Temporaries that no running save holds open are a killed save's: a live one
// is open without delete sharing, so it cannot be removed.
void RemoveLeftovers(const Target& t)
{
    const std::wstring folder = FolderOf(t.Path);
    const std::wstring prefix = Wide(TempPrefixFor(Utf8(FileNameOf(t.Path))));
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(Join(folder, prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        // The result is not looked at: a temporary that cannot be deleted stays, and the loop goes
        // on to the next match.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ::DeleteFileW(Join(folder, found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

bool WriteAll(HANDLE h, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile counts in 32 bits, so a size of exactly 4 GiB cast directly would become 0.
        // With the cap, 2.5 GiB goes out as 1, 1 and 0.5 GiB when each write takes its whole
        // chunk.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD n = 0;
        if (!::WriteFile(h, bytes.data() + done, chunk, &n, nullptr))
            return false;
        done += n;
    }
    return true;
}

struct SystemSteps final : PendingFile::State {
    Target Where;
    std::wstring Temp;
    Handle File;  // held without delete sharing while the temporary lives

    Result<> Inspect() override { return InspectTarget(Shown, Where); }
    void ClearLeftovers() override { RemoveLeftovers(Where); }
    Message Write(std::string_view bytes) override
    {
        return WriteAll(File.Get(), bytes) ? Message() : OsReason(::GetLastError());
    }

    Result<> Create() override
    {
        // The temporary goes into the target's own folder so that Finish can rename it:
        // MoveFileExW, with the flags used there, does not move a file to another volume.
        const std::wstring folder = FolderOf(Where.Path);
        const std::string fileName = Utf8(FileNameOf(Where.Path));
        DWORD err = ERROR_FILE_EXISTS;
        for (int attempt = 0; attempt < 100; ++attempt) {
            Temp = Join(folder, Wide(TempNameFor(fileName)));
            // CREATE_NEW fails on a name already in use, so an existing file is never opened or
            // emptied; the loop then asks for another name. Write sharing lets a caller of
            // PendingFile open TempPath() while this handle stays open.
            Handle h(::CreateFileW(Temp.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (h.Valid()) {
                File = std::move(h);
                TempText = Utf8(Temp);
                return {};
            }
            err = ::GetLastError();
            if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
                break;
        }
        Temp.clear();
        return Fail(CoreText("无法创建文件 %1：%2", {Shown, OsReason(err)}));
    }

    // The bytes on disk, then the replace: ReplaceFileW keeps the old file's
    // attributes and security; a new file is moved into place.
    Result<> Finish() override
    {
        // The code is saved first because the calls in Abort may change what GetLastError returns.
        if (!::FlushFileBuffers(File.Get())) {
            const DWORD err = ::GetLastError();
            Abort();
            return Fail(CoreText("写入文件 %1 失败：%2", {Shown, OsReason(err)}));
        }
        // This handle does not share deletion, so while it is open the file could not be renamed,
        // not even by this process.
        File.Close();
        // Only the kept bits pass: a hidden, compressed file (0x802) gives 0x2. Read-only never
        // gets here, as InspectTarget refuses it.
        if (Where.Exists && (Where.Attributes & KeptAttributes))
            ::SetFileAttributesW(Temp.c_str(), Where.Attributes & KeptAttributes);
        BOOL moved = FALSE;
        if (Where.Exists)
            moved = ::ReplaceFileW(Where.Path.c_str(), Temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                   nullptr, nullptr);
        // Reached for a new file and also when ReplaceFileW fails. In the second case the target
        // gets the temporary's security settings, not those of the old file.
        if (!moved)
            moved = ::MoveFileExW(Temp.c_str(), Where.Path.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!moved) {
            const DWORD err = ::GetLastError();
            Abort();
            return Fail(CoreText("无法保存文件 %1：%2", {Shown, OsReason(err)}));
        }
        Temp.clear();
        TempText.clear();
        return {};
    }

    void Abort() override
    {
        // Closed before the delete, which the handle's missing delete sharing would otherwise
        // block. After a successful Finish, Temp is empty and nothing is deleted, so the
        // destructor of PendingFile can call this every time.
        File.Close();
        if (!Temp.empty())
            ::DeleteFileW(Temp.c_str());
        Temp.clear();
        TempText.clear();
    }
};

} // namespace

std::unique_ptr<PendingFile::State> PendingFile::State::Make()
{
    return std::make_unique<SystemSteps>();
}

Result<FileHead> ReadFileHead(const std::string& path, size_t limit)
{
    const std::wstring wide = Wide(path);
    {
        // Looked at before it is opened for reading: a device is never read.
        Handle look = OpenToInspect(wide);
        if (!look.Valid())
            return Fail(CoreText("无法打开文件 %1：%2", {path, OsReason(::GetLastError())}));
        BY_HANDLE_FILE_INFORMATION info{};
        if (Message fault = Inspect(look.Get(), info); !fault.Empty())
            return Fail(CoreText("无法打开文件 %1：%2", {path, fault}));
    }
    Handle h(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.Valid())
        return Fail(CoreText("无法打开文件 %1：%2", {path, OsReason(::GetLastError())}));
    // The look and this open are separate, and the path may name something else by now, so the
    // handle that will be read is asked again.
    if (::GetFileType(h.Get()) != FILE_TYPE_DISK)
        return Fail(CoreText("无法打开文件 %1：%2", {path, CoreText("不是普通文件")}));
    // The buffer follows the file's size rather than the limit, so a generous
    // limit costs nothing; one byte more shows a file that grew meanwhile.
    LARGE_INTEGER known{};
    // For a 10-byte file and a limit of 1000 the buffer is 11 bytes: the first read brings 10, the
    // second finds the end. If the size cannot be had, the buffer starts empty and grows in the
    // loop.
    const uint64_t expected = ::GetFileSizeEx(h.Get(), &known) ? static_cast<uint64_t>(known.QuadPart) + 1 : 0;
    FileHead head;
    std::string& bytes = head.Bytes;
    bytes.assign(static_cast<size_t>(std::min<uint64_t>(limit, expected)), '\0');
    size_t got = 0;
    while (got < limit) {
        // A full buffer must grow before the next read, because a read of 0 bytes would look like
        // the end of the file. It at least doubles, from 4096 up, but never passes limit.
        if (got == bytes.size())
            bytes.resize(std::min(limit, std::max<size_t>(2 * got, 4096)));
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(h.Get(), bytes.data() + got, chunk, &n, nullptr))
            return Fail(CoreText("读取文件 %1 失败：%2", {path, OsReason(::GetLastError())}));
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    head.Size = got;
    LARGE_INTEGER whole{};
    // Stopping short of limit means the end was reached, so got is the whole size. At the limit
    // more may follow: with a limit of 100, a 5000-byte file gives 100 bytes and a Size of 5000.
    if (got == limit && ::GetFileSizeEx(h.Get(), &whole) && static_cast<uint64_t>(whole.QuadPart) > head.Size)
        head.Size = static_cast<uint64_t>(whole.QuadPart);
    return head;
}

bool SameFile(const std::string& a, const std::string& b)
{
    // Both handles stay open through the comparison, since a file index is only sure to stay the
    // same while its file is open. A path that cannot be opened gives false, even against itself.
    Handle ha = OpenToInspect(Wide(a));
    Handle hb = OpenToInspect(Wide(b));
    BY_HANDLE_FILE_INFORMATION ia{}, ib{};
    return ha.Valid() && hb.Valid() && ::GetFileInformationByHandle(ha.Get(), &ia)
        && ::GetFileInformationByHandle(hb.Get(), &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber
        && ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// Windows has no file size signal.
void IgnoreFileSizeSignal() {}
