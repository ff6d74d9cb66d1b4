// One project, every byte of it chosen, written by each build: the Windows build
// under Wine and the Linux build must give the same file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "FileBytes.h"
#include "ProjectFile.h"

namespace fs = std::filesystem;

namespace {

// Full table, GBK texts, remains behind NULs, reserved bits, negative numbers.
std::unique_ptr<Project> ReferenceProject()
{
    auto p = std::make_unique<Project>();
    p->Params.UartCode = 0x0A13;
    p->Params.PLCAddr = -2;
    p->Params.PLCVar = 40001;
    p->Params.PLCBVar = 65535;
    p->Params.UploadTime = 3000;
    SetParamText(p->Params.CloudAddr, "a-much-longer-text-that-leaves-remains");
    SetParamText(p->Params.CloudAddr, "\xD4\xC6.example.com");  // 云
    SetParamText(p->Params.CloudPort, "1883");
    SetParamText(p->Params.DeviceID, "DTU-0042");
    SetParamText(p->Params.DeviceKey, std::string(60, 'k'));
    std::mt19937 bytes(20260101);  // the same sequence on every system
    p->VarCount = MaxVarCount;
    for (size_t i = 0; i < MaxVarCount; ++i) {
        VarRecord& r = p->VarTable[i];
        for (uint8_t& b : r.Bytes)
            b = static_cast<uint8_t>(bytes() & 0xFF);
        r.SetText(VarRecord::VarNameField, Gbk("\xCE\xC2\xB6\xC8" + std::to_string(i)));  // 温度
        r.SetAddr(static_cast<uint16_t>(i * 65));
    }
    return p;
}

// FNV-1a over the image: the same number in both builds, checked in each.
uint32_t Digest(const std::string& bytes)
{
    uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

TEST(ProjectBytesTest, ReferenceProjectIsWrittenAndReadBackExactly)
{
    auto p = ReferenceProject();
    const fs::path file = fs::temp_directory_path() / ("dtu-reference-" + std::to_string(std::random_device{}()));
    p->ProjectPath = file.string();
    const Result<> written = WriteProjectFile(*p);
    ASSERT_TRUE(written.Ok()) << Chinese(written.Error());
    const std::string bytes = FileBytes(file);
    EXPECT_EQ(bytes.size(), 212u + 128u * 1000u);
    EXPECT_EQ(bytes, ProjectImage(*p));
    EXPECT_EQ(Digest(bytes), 0x78A9C15Du);

    auto back = std::make_unique<Project>();
    const Result<> read = ReadProjectFile(*back, file.string());
    fs::remove(file);
    ASSERT_TRUE(read.Ok()) << Chinese(read.Error());
    EXPECT_EQ(ProjectImage(*back), bytes);
}

#ifdef _WIN32
// The Windows build writes the file for the Linux build's comparison (scripts/windows-test).
TEST(ProjectBytesTest, WritesTheReferenceWhereAsked)
{
    const char* out = std::getenv("DTU_REFERENCE_PROJECT_OUT");
    if (!out)
        GTEST_SKIP() << "DTU_REFERENCE_PROJECT_OUT not set";
    auto p = ReferenceProject();
    p->ProjectPath = out;
    const Result<> written = WriteProjectFile(*p);
    ASSERT_TRUE(written.Ok()) << Chinese(written.Error());
}
#endif

#ifdef DTU_WINDOWS_REFERENCE_PROJECT
TEST(ProjectBytesTest, WindowsBuildWroteTheSameBytes)
{
    const fs::path windows = DTU_WINDOWS_REFERENCE_PROJECT;
    if (!fs::exists(windows))
        GTEST_SKIP() << "no Windows build has run: " << windows;
    auto p = ReferenceProject();
    const fs::path file = fs::temp_directory_path() / ("dtu-reference-" + std::to_string(std::random_device{}()));
    p->ProjectPath = file.string();
    ASSERT_TRUE(WriteProjectFile(*p).Ok());
    const std::string linux = FileBytes(file);
    fs::remove(file);
    const std::string written = FileBytes(windows);
    ASSERT_EQ(written.size(), linux.size());
    EXPECT_TRUE(written == linux) << "first difference at byte "
                                  << std::mismatch(linux.begin(), linux.end(), written.begin()).first - linux.begin();
}
#endif

} // namespace
