#include "SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Message.h"
#include "PendingSteps.h"
#include "TempNames.h"

namespace fs = std::filesystem;

namespace {

std::string OsReason(int err)
{
    return std::system_category().message(err);
}

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept
    {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }
    int Get() const { return fd_; }
    // The close's own result, for a writer that must know its data reached the file.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

// A regular file, or a folder, which gets the system's own reason.
Message KindFault(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return Verbatim(OsReason(EISDIR));
    return CoreText("不是普通文件");
}

bool WriteAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Where a save of shown really goes and what stands there now.
struct Target {
    fs::path Path;     // a symbolic link resolved
    fs::path Folder;
    bool Exists = false;
    struct stat Old {};
};

Result<> InspectTarget(const std::string& shown, Target& t)
{
    if (shown.empty())
        return Fail(CoreText("没有指定文件名"));
    t.Path = shown;
    std::error_code ec;
    // A rename would replace a link by a file: save into the file it names.
    if (fs::is_symlink(t.Path, ec)) {
        fs::path resolved = fs::weakly_canonical(t.Path, ec);
        if (!ec)
            t.Path = std::move(resolved);
    }
    t.Folder = t.Path.has_parent_path() ? t.Path.parent_path() : fs::path(".");
    if (::stat(t.Path.c_str(), &t.Old) != 0) {
        if (errno != ENOENT)
            return Fail(CoreText("无法创建文件 %1：%2", {shown, OsReason(errno)}));
        return {};
    }
    t.Exists = true;
    if (Message fault = KindFault(t.Old); !fault.Empty())
        return Fail(CoreText("无法保存到 %1：%2", {shown, fault}));
    // Root may write anything, so the mode is asked as well as the system.
    const bool noWriteBits = (t.Old.st_mode & 0222) == 0;
    if (noWriteBits || (::access(t.Path.c_str(), W_OK) != 0 && errno == EACCES))
        return Fail(CoreText("文件 %1 是只读的，它的权限表明它应保持原样，所以没有改动它。"
                                "要保存，请先允许写入它，或另存为其他文件",
                                {shown}));
    return {};
}

// The name in the folder at dirFd is the file open at fd, still linked: fixed
// temporary names are reused, so a name is only acted on while it is this file.
bool NameIsFile(int dirFd, const char* name, int fd)
{
    struct stat named{}, held{};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0
        && ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino;
}

// Removes the temporaries of this target that no running save holds: every
// save keeps a lock on its temporary while it lives, and the system drops the
// lock of a killed one. Only the target's few temporary names are looked up:
// reading the folder instead costs about 0.3 µs an entry on ext4 (0.25 ms in a
// folder of 800 files, a quarter of the whole save).
void RemoveLeftovers(const Target& t)
{
    const std::string fileName = t.Path.filename().string();
    Fd dir(::open(t.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0)
        return;
    for (unsigned slot = 0; slot < TempSlots; ++slot) {
        const std::string name = TempSlotName(fileName, slot);
        struct stat st{};
        if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        Fd fd(::openat(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // Once locked, no other save removes it; another cleaner may have removed
        // it just before, and a new save may already hold the name.
        if (fd.Get() >= 0 && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0
            && NameIsFile(dir.Get(), name.c_str(), fd.Get()))
            ::unlinkat(dir.Get(), name.c_str(), 0);
    }
}

// Folder entries outlive a crash only once the folder itself is synced; a failure
// here loses nothing that the rename has not already made visible.
void SyncFolder(const fs::path& folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

constexpr unsigned RandomTempTries = 16;

struct SystemSteps final : PendingFile::State {
    Target Where;
    fs::path Temp;
    Fd File;  // open and locked while the temporary lives

    Result<> Inspect() override { return InspectTarget(Shown, Where); }
    void ClearLeftovers() override { RemoveLeftovers(Where); }
    Message Write(std::string_view bytes) override { return WriteAll(File.Get(), bytes) ? Message() : Verbatim(OsReason(errno)); }

    // A locked temporary under the first free name of the target's few. Where
    // the system can, the file is made without a name and linked only once
    // locked, so that no other save can take it for a leftover in between.
    Result<> Create() override
    {
        const std::string fileName = Where.Path.filename().string();
        Fd unnamed(::open(Where.Folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
        std::string self;
        if (unnamed.Get() >= 0) {
            ::flock(unnamed.Get(), LOCK_EX);
            self = "/proc/self/fd/" + std::to_string(unnamed.Get());
        }
        int err = EEXIST;
        // When every fixed name is taken (many saves at once, or names another
        // user planted in a shared folder) a random one: it is only left behind,
        // unfound, by a save killed meanwhile.
        for (unsigned slot = 0; slot < TempSlots + RandomTempTries; ++slot) {
            Temp = Where.Folder / (slot < TempSlots ? TempSlotName(fileName, slot) : TempNameFor(fileName));
            if (unnamed.Get() >= 0) {
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Temp.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    return Claimed(std::move(unnamed));
                if (errno == EEXIST)
                    continue;
                unnamed.Close();  // no linking here (or no /proc): named files from this name on
            }
            // A named file, locked at once; until the lock a cleaner may take it
            // for a leftover, and then the next name is tried.
            Fd named(::open(Temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (named.Get() >= 0) {
                ::flock(named.Get(), LOCK_EX);
                if (NameIsFile(AT_FDCWD, Temp.c_str(), named.Get()))
                    return Claimed(std::move(named));
                continue;
            }
            if (errno != EEXIST) {
                err = errno;
                break;
            }
        }
        Temp.clear();
        return Fail(CoreText("无法创建文件 %1：%2", {Shown, OsReason(err)}));
    }

    Result<> Claimed(Fd&& fd)
    {
        File = std::move(fd);
        TempText = Temp.string();
        return {};
    }

    // The old file's mode, owner and group (each as far as allowed), the bytes on
    // disk, then the rename.
    Result<> Finish() override
    {
        if (Where.Exists) {
            // Changing the owner may drop set-id bits, so the mode comes after it.
            if (::fchown(File.Get(), Where.Old.st_uid, Where.Old.st_gid) != 0)
                (void)!::fchown(File.Get(), static_cast<uid_t>(-1), Where.Old.st_gid);
            ::fchmod(File.Get(), Where.Old.st_mode & 07777);
        }
        // Not fdatasync: a new file's size must go to disk anyway, so it writes the
        // same blocks and is no faster, and fsync also covers the mode and owner.
        if (::fsync(File.Get()) != 0) {
            const int err = errno;
            Abort();
            return Fail(CoreText("写入文件 %1 失败：%2", {Shown, OsReason(err)}));
        }
        if (::rename(Temp.c_str(), Where.Path.c_str()) != 0) {
            const int err = errno;
            Abort();
            return Fail(CoreText("无法保存文件 %1：%2", {Shown, OsReason(err)}));
        }
        Temp.clear();
        TempText.clear();
        File.Close();
        SyncFolder(Where.Folder);
        return {};
    }

    void Abort() override
    {
        if (!Temp.empty() && NameIsFile(AT_FDCWD, Temp.c_str(), File.Get()))
            ::unlink(Temp.c_str());
        Temp.clear();
        TempText.clear();
        File.Close();
    }
};

} // namespace

std::unique_ptr<PendingFile::State> PendingFile::State::Make()
{
    return std::make_unique<SystemSteps>();
}

Result<FileHead> ReadFileHead(const std::string& path, size_t limit)
{
    // A device is not even opened (opening a serial port raises its lines); a
    // FIFO made in between is caught below, and O_NONBLOCK keeps its open from
    // waiting for a writer.
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0)
        if (Message fault = KindFault(st); !fault.Empty())
            return Fail(CoreText("无法打开文件 %1：%2", {path, fault}));
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return Fail(CoreText("无法打开文件 %1：%2", {path, OsReason(errno)}));
    if (::fstat(fd.Get(), &st) != 0)
        return Fail(CoreText("无法打开文件 %1：%2", {path, OsReason(errno)}));
    if (Message fault = KindFault(st); !fault.Empty())
        return Fail(CoreText("无法打开文件 %1：%2", {path, fault}));

    // The buffer follows the file's size rather than the limit, so a generous
    // limit costs nothing; one byte more shows a file that grew meanwhile.
    FileHead head;
    std::string& bytes = head.Bytes;
    bytes.assign(static_cast<size_t>(std::min<uint64_t>(limit, static_cast<uint64_t>(st.st_size) + 1)), '\0');
    size_t got = 0;
    while (got < limit) {
        if (got == bytes.size())
            bytes.resize(std::min(limit, std::max<size_t>(2 * got, 4096)));
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(CoreText("读取文件 %1 失败：%2", {path, OsReason(errno)}));
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    head.Size = got;
    if (got == limit && ::fstat(fd.Get(), &st) == 0 && static_cast<uint64_t>(st.st_size) > head.Size)
        head.Size = static_cast<uint64_t>(st.st_size);
    return head;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}
