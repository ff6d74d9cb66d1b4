// What only POSIX systems have: modes and owners, FIFOs and devices, links,
// file size limits, killed processes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "FileFixture.h"
#include "FileSizeLimit.h"
#include "SafeFile.h"
#include "TempNames.h"

// The save's fsync and rename calls, as they were made (the test program is
// linked with --wrap for both): "fsync FILE" and "rename FILE TO", FILE the
// inode (a temporary may have no name when it is synced).
std::vector<std::string>* steps = nullptr;

std::string Inode(const struct stat& st)
{
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd)
{
    struct stat st{};
    if (steps && ::fstat(fd, &st) == 0)
        steps->push_back("fsync " + Inode(st));
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    struct stat st{};
    if (steps && ::lstat(from, &st) == 0)
        steps->push_back("rename " + Inode(st) + " " + to);
    return __real_rename(from, to);
}
}

namespace {

using SafeFilePosixTest = FileFixture;

struct stat StatOf(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// The order is the safety: the data on disk before the name points at it, and
// the folder's new entry on disk after the rename, for a new file as for a
// replaced one.
TEST_F(SafeFilePosixTest, SyncsTheDataThenRenamesThenSyncsTheFolder)
{
    const fs::path folder = fs::canonical(dir_);
    const fs::path target = folder / "order.cloud2";
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        std::vector<std::string> made;
        steps = &made;
        const Result<> result = ReplaceFileContents(target.string(), "bytes");
        steps = nullptr;
        ASSERT_TRUE(result.Ok()) << Chinese(result.Error());
        ASSERT_EQ(made.size(), 3u) << ::testing::PrintToString(made);
        const std::string saved = Inode(StatOf(target));
        EXPECT_EQ(made[0], "fsync " + saved);
        EXPECT_EQ(made[1], "rename " + saved + " " + target.string());
        EXPECT_EQ(made[2], "fsync " + Inode(StatOf(folder)));
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes");
    }
}

// The owner, group and mode survive a save, also one made by root for another user.
TEST_F(SafeFilePosixTest, ReplacedFileKeepsModeOwnerAndGroup)
{
    const fs::path target = dir_ / "shared.cloud2";
    Spit(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 4321, 8765), 0);
    }
    const struct stat before = StatOf(target);

    const Result<> r = ReplaceFileContents(target.string(), "new");
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    const struct stat after = StatOf(target);
    EXPECT_EQ(FileBytes(target), "new");
    EXPECT_NE(after.st_ino, before.st_ino);  // a new file, renamed into place
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

// No write bit for anyone means "leave it", for root too; a mode that lets
// someone write is no refusal.
TEST_F(SafeFilePosixTest, ModesWithoutWritePermissionAreRefusedEvenForRoot)
{
    const struct {
        mode_t Mode;
        bool Refused;
    } cases[] = {{0444, true}, {0400, true}, {0555, true}, {0000, true}, {0644, false}, {0200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        const fs::path target = dir_ / "p.cloud2";
        fs::remove(target);
        Spit(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), c.Mode), 0);
        const Result<> r = ReplaceFileContents(target.string(), "new");
        EXPECT_EQ(r.Ok(), !c.Refused) << Chinese(r.Error());
        ::chmod(target.c_str(), 0600);
        EXPECT_EQ(FileBytes(target), c.Refused ? "old" : "new");
        EXPECT_EQ(Names(), std::set<std::string>{"p.cloud2"});
    }
}

// Reading a FIFO with no writer, or a device, would block or have effects: both
// are refused at once.
TEST_F(SafeFilePosixTest, FifoAndDeviceAreRefusedBeforeAnythingBlocks)
{
    ASSERT_EQ(::mkfifo((dir_ / "fifo.cloud2").c_str(), 0644), 0);
    fs::create_symlink(dir_ / "fifo.cloud2", dir_ / "link-to-fifo.cloud2");
    fs::create_symlink("/dev/null", dir_ / "link-to-null.cloud2");
    for (const char* name : {"fifo.cloud2", "link-to-fifo.cloud2", "link-to-null.cloud2"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir_ / name).string();
        const Result<FileHead> read = ReadFileHead(path, 100);
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(Chinese(read.Error()).find("不是普通文件"), std::string::npos) << Chinese(read.Error());

        const Result<> written = ReplaceFileContents(path, "bytes");
        EXPECT_FALSE(written.Ok());
        EXPECT_NE(Chinese(written.Error()).find("不是普通文件"), std::string::npos) << Chinese(written.Error());
    }
    EXPECT_EQ(fs::status(dir_ / "fifo.cloud2").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link-to-null.cloud2"));
    EXPECT_EQ(Names().size(), 3u);
}

// The buffer follows the size the file reports: one that holds more than it
// says (as a growing file does) is still read to its end.
TEST_F(SafeFilePosixTest, ReadGoesOnPastTheSizeTheFileReported)
{
    const Result<FileHead> r = ReadFileHead("/proc/self/maps", 64u << 20);  // reports size 0
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    EXPECT_GT(r->Bytes.size(), 100u);
    EXPECT_EQ(r->Size, r->Bytes.size());
    EXPECT_EQ(r->Bytes.back(), '\n');
}

TEST_F(SafeFilePosixTest, SaveThroughALinkReplacesTheFileItNames)
{
    fs::create_directory(dir_ / "real");
    Spit(dir_ / "real" / "p.cloud2", "old");
    fs::create_symlink("real/p.cloud2", dir_ / "link.cloud2");
    const Result<> r = ReplaceFileContents((dir_ / "link.cloud2").string(), "new");
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.cloud2"));
    EXPECT_EQ(FileBytes(dir_ / "real" / "p.cloud2"), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"link.cloud2", "real"}));
    EXPECT_TRUE(SameFile((dir_ / "link.cloud2").string(), (dir_ / "real" / "p.cloud2").string()));
}

// A name as long as the system allows can be saved: the temporary does not grow with it.
TEST_F(SafeFilePosixTest, LongestNameCanBeSaved)
{
    const std::string name = std::string(248, 'n') + ".cloud2";
    ASSERT_EQ(name.size(), 255u);
    const Result<> r = ReplaceFileContents((dir_ / name).string(), "bytes");
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    EXPECT_EQ(Names(), std::set<std::string>{name});
}

TEST_F(SafeFilePosixTest, WriteBeyondTheSizeLimitFailsAndChangesNothing)
{
    const fs::path target = dir_ / "p.cloud2";
    Spit(target, "old");
    Result<> r;
    {
        FileSizeLimit limit(1024);
        r = ReplaceFileContents(target.string(), std::string(4096, 'x'));
    }
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(Chinese(r.Error()).find(std::strerror(EFBIG)), std::string::npos) << Chinese(r.Error());
    EXPECT_EQ(FileBytes(target), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"p.cloud2"});
}

// kill -9 at the worst moment: the temporary written, not yet renamed.
TEST_F(SafeFilePosixTest, KilledSaveLeavesTheOldFileWholeAndTheNextSaveCleansUp)
{
    const fs::path target = dir_ / "p.cloud2";
    Spit(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PendingFile pending;
        if (pending.Begin(target.string()).Ok())
            Spit(PathOf(pending.TempPath()), std::string(100000, 'x'));
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FileBytes(target), "old");
    EXPECT_EQ(Names().size(), 2u);  // the killed save's temporary

    ASSERT_TRUE(ReplaceFileContents(target.string(), "new").Ok());
    EXPECT_EQ(FileBytes(target), "new");
    EXPECT_EQ(Names(), std::set<std::string>{"p.cloud2"});
}

// A target has a few temporary names: while running saves (or files another
// user planted) hold all of them, one more save still succeeds under a name of
// its own, and each freed name is taken again.
TEST_F(SafeFilePosixTest, SavesHoldingEveryTemporaryNameLeaveOneMoreItsOwn)
{
    const fs::path target = dir_ / "p.cloud2";
    Spit(target, "old");
    std::vector<PendingFile> running(TempSlots);
    for (PendingFile& save : running)
        ASSERT_TRUE(save.Begin(target.string()).Ok());
    EXPECT_EQ(Names().size(), TempSlots + 1);

    ASSERT_TRUE(ReplaceFileContents(target.string(), "one more").Ok());
    EXPECT_EQ(FileBytes(target), "one more");
    EXPECT_EQ(Names().size(), TempSlots + 1);

    const fs::path freed = PathOf(running[TempSlots / 2].TempPath());
    running[TempSlots / 2].Abort();
    PendingFile next;
    ASSERT_TRUE(next.Begin(target.string()).Ok());
    EXPECT_EQ(PathOf(next.TempPath()), freed);
    Spit(freed, "new");
    ASSERT_TRUE(next.Commit().Ok());
    EXPECT_EQ(FileBytes(target), "new");
    EXPECT_EQ(Names().size(), TempSlots);
}

// Names are reused, so a save that gives up removes its name only while the name
// is still its own file.
TEST_F(SafeFilePosixTest, AbortLeavesATemporaryNameThatIsNoLongerItsFile)
{
    const fs::path target = dir_ / "p.cloud2";
    PendingFile save;
    ASSERT_TRUE(save.Begin(target.string()).Ok());
    const fs::path temp = PathOf(save.TempPath());
    fs::remove(temp);
    Spit(temp, "another save's");
    save.Abort();
    EXPECT_EQ(FileBytes(temp), "another save's");
}

} // namespace
