// The safe save, the careful read and the same-file check, as every system runs them.
#include <memory>

#include "FileFixture.h"
#include "SafeFile.h"
#include "TempNames.h"

namespace {

using SafeFileTest = FileFixture;

TEST_F(SafeFileTest, SaveCreatesThenReplacesAndLeavesOnlyTheTarget)
{
    // The second name mixes Chinese letters, a space and full-width brackets, so the UTF-8 path
    // must reach the file system unharmed.
    const char* const names[] = {"plain.cloud2", "项目 文件（新）.cloud2"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const fs::path target = dir_ / PathOf(name);
        const std::string path = Utf8Of(target);

        Result<> r = ReplaceFileContents(path, "first");
        ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
        EXPECT_EQ(FileBytes(target), "first");
        // The sizes go from 5 bytes to 5000 and then to 0, so old bytes surviving a shorter save
        // would show.
        r = ReplaceFileContents(path, std::string(5000, 'x'));
        ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
        EXPECT_EQ(FileBytes(target), std::string(5000, 'x'));
        r = ReplaceFileContents(path, "");
        ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
        EXPECT_EQ(FileBytes(target), "");

        EXPECT_EQ(Names(), std::set<std::string>{name});
        // The next name needs an empty folder again, because Names() must then hold that name
        // alone.
        fs::remove(target);
    }
}

TEST_F(SafeFileTest, ReadOnlyTargetIsRefusedAndKept)
{
    const fs::path target = dir_ / PathOf("只读.cloud2");
    Spit(target, "keep me");
    // This replaces the whole mode, so no write bit is left for anyone.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const Result<> r = ReplaceFileContents(Utf8Of(target), "new bytes");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(Chinese(r.Error()).find("只读"), std::string::npos) << Chinese(r.Error());
    EXPECT_NE(Chinese(r.Error()).find("保持原样"), std::string::npos) << Chinese(r.Error());
    EXPECT_EQ(FileBytes(target), "keep me");

    // Begin refuses by itself, before a writer has produced anything, and the single name in the
    // folder shows that it left no temporary.
    PendingFile pending;
    EXPECT_FALSE(pending.Begin(Utf8Of(target)).Ok());
    EXPECT_EQ(Names(), std::set<std::string>{"只读.cloud2"});
}

TEST_F(SafeFileTest, FolderIsNeitherReplacedNorRead)
{
    fs::create_directory(dir_ / "folder.cloud2");
    // With a file inside, the test can also tell whether the folder's contents survived the
    // refused save.
    Spit(dir_ / "folder.cloud2" / "inside", "kept");
    const std::string path = Utf8Of(dir_ / "folder.cloud2");

    EXPECT_FALSE(ReplaceFileContents(path, "x").Ok());
    const Result<FileHead> read = ReadFileHead(path, 100);
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(Chinese(read.Error()).find(path), std::string::npos) << Chinese(read.Error());
    EXPECT_EQ(FileBytes(dir_ / "folder.cloud2" / "inside"), "kept");
    EXPECT_EQ(Names(), std::set<std::string>{"folder.cloud2"});
}

TEST_F(SafeFileTest, MissingFolderFailsWithoutLeavingAnything)
{
    // The parent folder does not exist, and the empty listing below shows that the save did not
    // create it either.
    const Result<> r = ReplaceFileContents(Utf8Of(dir_ / "nowhere" / "x.cloud2"), "x");
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(r.Error().Empty());
    EXPECT_TRUE(Names().empty());
}

TEST_F(SafeFileTest, ReadGivesTheHeadAndTheWholeSize)
{
    const fs::path file = dir_ / PathOf("读取.bin");
    Spit(file, "0123456789");
    const struct {
        size_t Limit;
        // The limits lie above, at and below the file's 10 bytes: 4 gives "0123", and 0 gives no
        // bytes but still succeeds.
        std::string Bytes;
    } cases[] = {{100, "0123456789"}, {10, "0123456789"}, {4, "0123"}, {0, ""}};
    for (const auto& c : cases) {
        const Result<FileHead> r = ReadFileHead(Utf8Of(file), c.Limit);
        ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
        EXPECT_EQ(r->Bytes, c.Bytes);
        // Size counts the whole file, not the bytes returned, so a caller can tell a cut read:
        // with limit 4, Bytes holds 4 and Size is 10.
        EXPECT_EQ(r->Size, 10u);
    }
    EXPECT_FALSE(ReadFileHead(Utf8Of(dir_ / "missing"), 10).Ok());
}

TEST_F(SafeFileTest, SameFileSeesThroughSpellingsAndHardLinks)
{
    const fs::path a = dir_ / PathOf("甲.cloud2");
    Spit(a, "a");
    // This file has the same content as the first one, so a check that compared bytes instead of
    // identity would fail below.
    Spit(dir_ / "b.cloud2", "a");
    fs::create_directory(dir_ / "sub");
    fs::create_hard_link(a, dir_ / "hard.cloud2");

    EXPECT_TRUE(SameFile(Utf8Of(a), Utf8Of(a)));
    EXPECT_TRUE(SameFile(Utf8Of(a), Utf8Of(dir_ / "sub" / ".." / PathOf("甲.cloud2"))));
    EXPECT_TRUE(SameFile(Utf8Of(a), Utf8Of(dir_ / "hard.cloud2")));
    EXPECT_FALSE(SameFile(Utf8Of(a), Utf8Of(dir_ / "b.cloud2")));
    EXPECT_FALSE(SameFile(Utf8Of(a), Utf8Of(dir_ / "missing.xlsx")));
    // A path with no file behind it matches nothing, not even itself, so equal text alone must not
    // give true.
    EXPECT_FALSE(SameFile(Utf8Of(dir_ / "missing.xlsx"), Utf8Of(dir_ / "missing.xlsx")));
}

// A writer that opens the path itself, as the workbook library does.
TEST_F(SafeFileTest, PendingFileCommitsWhatTheWriterWroteOrLeavesNothing)
{
    const fs::path target = dir_ / PathOf("导出.xlsx");
    Spit(target, "earlier");
    const std::string path = Utf8Of(target);
    {
        // A save can be given up in two ways: here by calling Abort, in the next block by
        // destroying the object without Commit. Both must remove the temporary and leave the
        // target's "earlier" bytes.
        PendingFile pending;
        ASSERT_TRUE(pending.Begin(path).Ok());
        Spit(PathOf(pending.TempPath()), "dropped");
        pending.Abort();
    }
    {
        PendingFile pending;
        ASSERT_TRUE(pending.Begin(path).Ok());
        Spit(PathOf(pending.TempPath()), "dropped too");
    }
    EXPECT_EQ(FileBytes(target), "earlier");
    EXPECT_EQ(Names(), std::set<std::string>{"导出.xlsx"});

    PendingFile pending;
    ASSERT_TRUE(pending.Begin(path).Ok());
    // The temporary sits beside its target because a rename replaces a file in one step only
    // within one file system.
    EXPECT_EQ(PathOf(pending.TempPath()).parent_path(), target.parent_path());
    Spit(PathOf(pending.TempPath()), "the new export");
    const Result<> r = pending.Commit();
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    EXPECT_EQ(FileBytes(target), "the new export");
    EXPECT_EQ(Names(), std::set<std::string>{"导出.xlsx"});
}

// A killed save leaves its temporary; the next save of the same file removes it,
// and never the temporary of a save still running.
TEST_F(SafeFileTest, SaveRemovesWhatAKilledSaveOfTheSameFileLeft)
{
    const std::string name = "项目.cloud2";
    const fs::path target = dir_ / PathOf(name);
    // The last slot is used so that cleanup which looked only at the first few would miss this
    // file. The temporary for other.cloud2 has the same slot number but another target, so it must
    // stay.
    const fs::path leftover = dir_ / PathOf(TempSlotName(name, TempSlots - 1));
    const fs::path otherFiles = dir_ / PathOf(TempSlotName("other.cloud2", TempSlots - 1));
    Spit(leftover, "from a killed save");
    Spit(otherFiles, "not ours to judge");

    // This save of the same target is still open during the next one, so cleanup must tell its
    // temporary from the abandoned one, although both belong to one target.
    PendingFile running;
    ASSERT_TRUE(running.Begin(Utf8Of(target)).Ok());
    const fs::path live = PathOf(running.TempPath());

    ASSERT_TRUE(ReplaceFileContents(Utf8Of(target), "saved").Ok());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(otherFiles));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_EQ(FileBytes(target), "saved");
    // Abort still finds and removes its own temporary after another save has replaced the target.
    running.Abort();
    EXPECT_FALSE(fs::exists(live));
}

TEST(TempNamesTest, ShortWhateverTheTargetAndMarkedByIt)
{
    // A name of 240 bytes must still give a temporary name of at most 24, so the temporary never
    // exceeds a file name limit that the target itself meets. The rfind call with position 0
    // checks that the name starts with the target's prefix.
    const std::string longName(240, 'n');
    EXPECT_LE(TempNameFor(longName).size(), 24u);
    EXPECT_EQ(TempNameFor(longName).rfind(TempPrefixFor(longName), 0), 0u);
    EXPECT_NE(TempPrefixFor("a.cloud2"), TempPrefixFor("b.cloud2"));
    // TempNameFor gives a new name on each call, whereas TempSlotName below repeats for the same
    // target and slot, which lets a later save find an earlier one's leftover.
    EXPECT_NE(TempNameFor("a.cloud2"), TempNameFor("a.cloud2"));

    EXPECT_LE(TempSlotName(longName, TempSlots - 1).size(), 24u);
    EXPECT_EQ(TempSlotName(longName, TempSlots - 1).rfind(TempPrefixFor(longName), 0), 0u);
    EXPECT_EQ(TempSlotName("a.cloud2", 1), TempSlotName("a.cloud2", 1));
    EXPECT_NE(TempSlotName("a.cloud2", 0), TempSlotName("a.cloud2", 1));
}

} // namespace
