// What only Windows has: file attributes that a replace keeps, and device names.
#include <windows.h>

#include "FileFixture.h"
#include "SafeFile.h"

namespace {

using SafeFileWindowsTest = FileFixture;

TEST_F(SafeFileWindowsTest, ReplacedFileKeepsItsAttributes)
{
    const fs::path target = dir_ / PathOf("隐藏.cloud2");
    Spit(target, "old");
    // A newly created file is not hidden by default, so finding the attribute after the save shows
    // that it was carried over to the new contents.
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    const Result<> r = ReplaceFileContents(Utf8Of(target), "new");
    ASSERT_TRUE(r.Ok()) << Chinese(r.Error());
    EXPECT_EQ(FileBytes(target), "new");
    EXPECT_TRUE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Names(), std::set<std::string>{"隐藏.cloud2"});
}

TEST_F(SafeFileWindowsTest, DeviceNamesAreNeitherReadNorReplaced)
{
    // Windows opens NUL like a file: reads end at once and writes are discarded. Without the
    // refusal, a save to it could report success while the bytes were lost.
    const Result<FileHead> read = ReadFileHead("NUL", 10);
    EXPECT_FALSE(read.Ok());
    EXPECT_NE(Chinese(read.Error()).find("不是普通文件"), std::string::npos) << Chinese(read.Error());
    const Result<> written = ReplaceFileContents("NUL", "x");
    EXPECT_FALSE(written.Ok());
    EXPECT_NE(Chinese(written.Error()).find("不是普通文件"), std::string::npos) << Chinese(written.Error());
}

} // namespace
