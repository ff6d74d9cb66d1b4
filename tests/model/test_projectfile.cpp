/*
 * Checks how a project is turned into file bytes and back, and how its parameters are compared
 * with the last save. Byte images built by hand go through ParseProjectImage and ReadProjectFile
 * into a project full of other values, which shows both what reading replaces and what it leaves
 * alone. Writing is checked against ProjectImage and against the folder around the file: links,
 * permissions and leftovers. The file tests share a fixture that gives each its own temporary
 * folder. The last tests need no files: they use MarkSaved as the point of comparison for
 * ParamsModified, also after a round trip through ShowParams and CommitParams.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "CaseName.h"
#include "FileBytes.h"
#include "Params.h"
#include "ProjectFile.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// Writes the low byte first: 0x2419 becomes 19 24. It overwrites two bytes that must already
// exist, so the image has to have its full size before. Negative numbers go in as their 16-bit
// pattern, -2 as 0xFFFE.
void Put16(Bytes& b, size_t offset, uint16_t value)
{
    b[offset] = static_cast<char>(value & 0xFF);
    b[offset + 1] = static_cast<char>(value >> 8);
}

// Replaces as many bytes as it puts in, so the image keeps its length as long as the text fits
// before the end. A plain literal ends at its first NUL and brings no NUL along; to write one, the
// caller passes a string_view with an explicit length.
void PutBytes(Bytes& b, size_t offset, std::string_view s)
{
    b.replace(offset, s.size(), s);
}

// Binary mode and an explicit length keep every byte as given, NULs included. An existing file is
// emptied first, so a shorter image leaves no old tail.
void Spit(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Only a view into the record, to be used while the record lives. It covers the whole array and
// does not stop at a NUL.
std::string_view RecordBytes(const VarRecord& r)
{
    return {reinterpret_cast<const char*>(r.Bytes.data()), r.Bytes.size()};
}

// Built by hand, not by the writer: every number distinct, texts with bytes behind
// their NULs, a text filling its field, reserved bits and bytes set.
Bytes GoldenFile()
{
    // The header is 212 bytes: five numbers at 0 to 9, four texts of 50 bytes at 10, 60, 110 and
    // 160, and the variable count at 210. Records of 128 bytes follow, so record 1 starts at 340.
    // The zero fill ends the header texts that bring no NUL of their own.
    Bytes f(212 + 2 * 128, '\0');
    Put16(f, 0, 0x2419);  // UartCode
    Put16(f, 2, 0xFFFE);  // PLCAddr -2
    Put16(f, 4, 40000);   // PLCVar, above 32767
    Put16(f, 6, 0x1234);  // PLCBVar
    Put16(f, 8, 300);     // UploadTime
    // 14 characters, a NUL and three more bytes make 18. OLD therefore lands at 15 to 17 of the
    // field, where a reader that stops at the NUL would lose it.
    PutBytes(f, 10, std::string_view("iot.example.cn\0OLD", 18));
    PutBytes(f, 60, "1811");
    // The literal is split because a hex escape takes every hex digit that follows; joined, "01"
    // would become part of the last escape.
    PutBytes(f, 110, "\xC9\xE8\xB1\xB8" "01");  // "设备01"
    PutBytes(f, 160, std::string(49, 'k'));     // the longest key; byte 209 is its NUL
    Put16(f, 210, 2);

    // Filler from 0x40 to 0x7F, never zero, so a text in a record ends only where a NUL is written
    // on purpose. The shift of 7 makes the two records differ at the same offset, so mixing them
    // up would show.
    for (size_t r = 0; r < 2; ++r)
        for (size_t i = 0; i < 128; ++i)
            f[212 + r * 128 + i] = static_cast<char>(0x40 + (i + r * 7) % 64);

    // Record 0: a coil at 20000 with every reserved bit of bytes 2 and 4 set.
    const size_t a = 212;
    Put16(f, a + 0, 20000);
    // The type sits in bits 3 to 5. 0xC7 is 11000111: those three bits are 0 and all the others
    // are set, so a reader that forgets to mask or shift does not get 0.
    f[a + 2] = '\xC7';  // DataType 0
    f[a + 3] = '\xA5';
    // The decimals are the low four bits: 0xF3 gives 3, and the high four are carried along
    // unread.
    f[a + 4] = '\xF3';  // Decimal 3
    // The length 6 includes the NUL, which is needed here because filler follows in the field. The
    // other short texts of the records do the same.
    PutBytes(f, a + 5, std::string_view("temp1\0", 6));
    PutBytes(f, a + 25, std::string_view("\xCE\xC2\xB6\xC8\0", 5));  // "温度"
    f[a + 45] = 2;  // any non-zero is on
    f[a + 46] = 0;
    f[a + 47] = 1;
    PutBytes(f, a + 48, std::string_view("C\0", 2));
    PutBytes(f, a + 68, std::string_view("10\0", 3));
    f[a + 78] = 1;
    f[a + 79] = 0;
    // The four limits take 12 bytes each, maximum before minimum: input at 80 and 92, output at
    // 104 and 116, ending exactly at byte 128. Four different values show any two that are
    // swapped.
    PutBytes(f, a + 80, std::string_view("100\0", 4));
    PutBytes(f, a + 92, std::string_view("-5\0", 3));
    PutBytes(f, a + 104, std::string_view("27.5\0", 5));
    PutBytes(f, a + 116, std::string_view("0\0", 2));

    // Record 1: a signed 32-bit register at 40001, a name that fills its field.
    const size_t b = 212 + 128;
    Put16(f, b + 0, 40001);
    // 0xA1 is 10100001; shifted right by 3 and masked with 7 it gives 4.
    f[b + 2] = '\xA1';  // DataType 4, reserved bits 0 and 7
    f[b + 3] = '\x5A';
    f[b + 4] = '\x0F';  // Decimal 15
    PutBytes(f, b + 5, std::string_view("p2\0", 3));
    // 20 letters fill bytes 25 to 44 completely, so the field's width is the only thing that ends
    // the name.
    PutBytes(f, b + 25, "ABCDEFGHIJKLMNOPQRST");  // no NUL inside the field
    f[b + 45] = 1;  // right behind the name: read beyond the field, it would show
    f[b + 46] = 1;
    f[b + 47] = 0;
    // A NUL in the first byte makes the unit empty although filler follows it.
    PutBytes(f, b + 48, std::string_view("\0", 1));
    f[b + 78] = 0;
    f[b + 79] = 7;
    return f;
}

// The count is written as given and no records are added, so a test can promise more or fewer than
// it appends. Apart from the count and the serial code, the header is zero.
Bytes Header(uint16_t count)
{
    Bytes h(212, '\0');
    Put16(h, 0, 0x0810);
    Put16(h, 210, count);
    return h;
}

// A project whose every field differs from what any test file holds.
std::unique_ptr<Project> DirtyProject()
{
    // Reading into a project that is already full shows both sides: fields that come from the file
    // must lose these values, and all others must keep them. The record fill 0xEE makes a slot
    // that was wrongly touched stand out.
    auto p = std::make_unique<Project>();
    for (auto& r : p->VarTable)
        r.Bytes.fill(0xEE);
    p->VarCount = 5;
    p->Params.UartCode = 0x0C00;
    p->Params.PLCAddr = 9;
    p->Params.PLCVar = 7;
    p->Params.PLCBVar = 8;
    p->Params.UploadTime = 60;
    SetParamText(p->Params.CloudAddr, "before.example");
    SetParamText(p->Params.DeviceKey, "before-key");
    p->ProjectPath = "/keep/this.cloud2";
    p->SelectedIndex = 3;
    p->DialogAccepted = 1;
    p->PortNames[0] = "ttyS9";
    p->SavedParams.UploadTime = 77;
    return p;
}

// Compares all slots of the table, also those beyond VarCount, so a read that fails halfway cannot
// hide there. The checks do not stop at the first difference.
void ExpectSameProject(const Project& actual, const Project& expected)
{
    EXPECT_EQ(actual.VarCount, expected.VarCount);
    EXPECT_TRUE(actual.Params == expected.Params);
    EXPECT_TRUE(actual.VarTable == expected.VarTable);
    EXPECT_EQ(actual.ProjectPath, expected.ProjectPath);
    EXPECT_EQ(actual.SelectedIndex, expected.SelectedIndex);
    EXPECT_EQ(actual.DialogAccepted, expected.DialogAccepted);
    EXPECT_EQ(actual.PortNames, expected.PortNames);
    EXPECT_TRUE(actual.SavedParams == expected.SavedParams);
}

// Every entry under a folder with the bytes of its files, to see that nothing changed.
std::map<std::string, Bytes> Snapshot(const fs::path& dir)
{
    // Keys are paths relative to the folder, and the map sorts them, so two snapshots compare
    // equal whatever order the system lists entries in. A new, missing, renamed or changed file
    // makes them differ. A symbolic link to a file counts as a file with the bytes of its target.
    std::map<std::string, Bytes> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        entries[e.path().lexically_relative(dir).string()] = e.is_regular_file() ? FileBytes(e.path()) : "<folder>";
    return entries;
}

// Follows symbolic links. The mask drops the file type and keeps the permission bits with the
// set-ID and sticky bits, so the result compares directly with an octal mode.
unsigned ModeOf(const fs::path& path)
{
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Gives each test an empty folder of its own. The name holds the process ID and the test's name,
// so tests running at the same time in several processes do not meet. TearDown also runs after a
// failed ASSERT and removes the folder.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have slashes in their names, as in Files/DamagedFileTest; left in,
        // they would turn into nested folders.
        for (char& c : name)
            if (c == '/')
                c = '_';
        dir_ = fs::temp_directory_path() / ("dtu_projectfile_" + std::to_string(::getpid()) + "_" + name);
        // A run that was cut short may have left a folder of the same name, since process IDs come
        // round again. A missing folder is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(ProjectFileTest, GoldenFileReadsFieldByField)
{
    const Bytes golden = GoldenFile();
    Spit(dir_ / "golden.cloud2", golden);
    auto p = DirtyProject();

    const Result<> result = ReadProjectFile(*p, (dir_ / "golden.cloud2").string());
    ASSERT_TRUE(result.Ok()) << Chinese(result.Error());

    const DeviceParams& d = p->Params;
    EXPECT_EQ(d.UartCode, 0x2419);
    EXPECT_EQ(d.PLCAddr, -2);
    EXPECT_EQ(d.PLCVar, 40000);
    EXPECT_EQ(d.PLCBVar, 0x1234);
    EXPECT_EQ(d.UploadTime, 300);
    EXPECT_EQ(ParamTextValue(d.CloudAddr), "iot.example.cn");
    // The text accessor stops at the NUL, so the bytes behind it are checked in the array itself.
    EXPECT_EQ(std::string(d.CloudAddr.begin() + 15, d.CloudAddr.begin() + 18), "OLD");
    EXPECT_EQ(ParamTextValue(d.CloudPort), "1811");
    EXPECT_EQ(ParamTextValue(d.DeviceID), "\xC9\xE8\xB1\xB8" "01");
    EXPECT_EQ(ParamTextValue(d.DeviceKey), std::string(49, 'k'));
    ASSERT_EQ(p->VarCount, 2);

    const VarRecord& coil = p->VarTable[0];
    EXPECT_EQ(coil.Addr(), 20000);
    EXPECT_TRUE(coil.IsCoil());
    EXPECT_EQ(coil.Decimal(), 3u);
    EXPECT_EQ(coil.Bytes[2], 0xC7);
    EXPECT_EQ(coil.Bytes[3], 0xA5);
    EXPECT_EQ(coil.Bytes[4], 0xF3);
    EXPECT_EQ(coil.PartName().Bytes(), "temp1");
    EXPECT_EQ(coil.VarName().Bytes(), "\xCE\xC2\xB6\xC8");
    // The byte comes back as stored, 2 and not 1.
    EXPECT_EQ(coil.Writable(), 2);
    EXPECT_EQ(coil.Safe(), 0);
    EXPECT_EQ(coil.Store(), 1);
    EXPECT_EQ(coil.Unit().Bytes(), "C");
    EXPECT_EQ(coil.Period().Bytes(), "10");
    EXPECT_EQ(coil.Magnify(), 1);
    EXPECT_EQ(coil.OutType(), 0);
    EXPECT_EQ(coil.InMax().Bytes(), "100");
    EXPECT_EQ(coil.InMin().Bytes(), "-5");
    EXPECT_EQ(coil.OutMax().Bytes(), "27.5");
    EXPECT_EQ(coil.OutMin().Bytes(), "0");

    const VarRecord& reg = p->VarTable[1];
    EXPECT_EQ(reg.Addr(), 40001);
    EXPECT_EQ(reg.DataType(), 4u);
    EXPECT_EQ(reg.Decimal(), 15u);
    EXPECT_EQ(reg.Bytes[3], 0x5A);
    EXPECT_EQ(reg.PartName().Bytes(), "p2");
    // All 20 letters and no more: reading on would add byte 45, which is 1.
    EXPECT_EQ(reg.VarName().Bytes(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(reg.Writable(), 1);
    EXPECT_EQ(reg.Safe(), 1);
    EXPECT_EQ(reg.Store(), 0);
    EXPECT_EQ(reg.Unit().Bytes(), "");
    EXPECT_EQ(reg.Magnify(), 0);
    EXPECT_EQ(reg.OutType(), 7);

    // Every byte carried, the ones behind NULs and the reserved ones included.
    EXPECT_EQ(RecordBytes(coil), golden.substr(212, 128));
    EXPECT_EQ(RecordBytes(reg), golden.substr(340, 128));

    // The file replaces what it holds and nothing else.
    auto untouched = DirtyProject();
    // The file holds two records, so slots 2 and up must still have the 0xEE fill.
    for (size_t i = 2; i < MaxVarCount; ++i)
        EXPECT_TRUE(p->VarTable[i] == untouched->VarTable[i]) << "slot " << i;
    EXPECT_EQ(p->ProjectPath, untouched->ProjectPath);
    EXPECT_EQ(p->SelectedIndex, untouched->SelectedIndex);
    EXPECT_EQ(p->PortNames, untouched->PortNames);
    EXPECT_TRUE(p->SavedParams == untouched->SavedParams);
}

TEST_F(ProjectFileTest, GoldenFileWritesBackByteForByte)
{
    const Bytes golden = GoldenFile();
    auto p = DirtyProject();
    // Parses from memory first, so a failure here lies in the image code and not in reading a
    // file. The slots behind VarCount still hold the old fill, and the comparison shows that none
    // of it is written.
    ASSERT_TRUE(ParseProjectImage(reinterpret_cast<const uint8_t*>(golden.data()), golden.size(), *p).Ok());

    EXPECT_EQ(ProjectImage(*p), golden);
    p->ProjectPath = (dir_ / "out.cloud2").string();
    const Result<> result = WriteProjectFile(*p);
    ASSERT_TRUE(result.Ok()) << Chinese(result.Error());
    EXPECT_EQ(FileBytes(dir_ / "out.cloud2"), golden);
}

TEST_F(ProjectFileTest, EmptyProjectIsItsHeaderAlone)
{
    auto p = std::make_unique<Project>();
    p->ProjectPath = (dir_ / "empty.cloud2").string();
    ASSERT_TRUE(WriteProjectFile(*p).Ok());
    EXPECT_EQ(fs::file_size(p->ProjectPath), 212u);

    // An empty file must also clear: the count goes from 5 to 0, and the parameters return to
    // their defaults because those are what the header holds.
    auto q = DirtyProject();
    ASSERT_TRUE(ReadProjectFile(*q, p->ProjectPath).Ok());
    EXPECT_EQ(q->VarCount, 0);
    EXPECT_TRUE(q->Params == DeviceParams{});
}

TEST_F(ProjectFileTest, FullTableRoundTripsEveryByte)
{
    auto p = std::make_unique<Project>();
    p->Params.UartCode = 0x0810;
    // Values at the edges of 16 bits: -1 and 0xFFFF share one bit pattern but must come back as
    // different numbers, and 0x8000 is the first value a signed number cannot hold.
    p->Params.PLCAddr = -1;
    p->Params.PLCVar = 0xFFFF;
    p->Params.PLCBVar = 0x8000;
    p->Params.UploadTime = 3000;
    SetParamText(p->Params.CloudAddr, "a-much-longer-address-that-was-there-first.example");
    SetParamText(p->Params.CloudAddr, "short.example");  // leaves remains behind the NUL
    SetParamText(p->Params.CloudPort, "502");
    SetParamText(p->Params.DeviceID, "\xC9\xE8\xB1\xB8");
    SetParamText(p->Params.DeviceKey, "key");
    // 131 is odd, so the first byte takes all 256 values before it repeats: record 1 starts with
    // 131, record 2 with 6. Neighbouring records that were swapped or shifted would be noticed.
    for (size_t i = 0; i < MaxVarCount; ++i)
        for (size_t j = 0; j < VarRecord::Size; ++j)
            p->VarTable[i].Bytes[j] = static_cast<uint8_t>(i * 131 + j * 7);
    p->VarCount = MaxVarCount;
    p->ProjectPath = (dir_ / "full.cloud2").string();

    ASSERT_TRUE(WriteProjectFile(*p).Ok());
    EXPECT_EQ(fs::file_size(p->ProjectPath), 212u + 128u * 1000u);

    auto q = DirtyProject();
    const Result<> result = ReadProjectFile(*q, p->ProjectPath);
    ASSERT_TRUE(result.Ok()) << Chinese(result.Error());
    EXPECT_EQ(q->VarCount, 1000);
    EXPECT_TRUE(q->Params == p->Params);
    // An ASSERT, so that one shifted table does not report up to 1000 records.
    for (size_t i = 0; i < MaxVarCount; ++i)
        ASSERT_TRUE(q->VarTable[i] == p->VarTable[i]) << "record " << i;
}

struct DamagedCase {
    const char* Name;
    Bytes File;
    std::string Reason;
};

// The reasons show the order of the checks: the 212 header bytes, then the count, then the length
// that the count asks for. 65535 with a bare header is therefore refused for its count, not its
// length. One record with 127 bytes makes 212 + 127 = 339 where 340 are needed. Count1001 has
// exactly the length its count asks for, so only the limit can refuse it.
std::vector<DamagedCase> DamagedCases()
{
    return {
        {"Empty", "", "文件长度为 0 字节，不是有效的项目文件（至少应为 212 字节）"},
        {"HeaderOneShort", Bytes(211, '\0'), "文件长度为 211 字节，不是有效的项目文件（至少应为 212 字节）"},
        {"Count1001", Header(1001) + Bytes(1001 * 128, 'r'), "变量个数 1001 超过 1000"},
        {"Count65535HeaderOnly", Header(0xFFFF), "变量个数 65535 超过 1000"},
        {"RecordOneShort", Header(1) + Bytes(127, 'r'), "文件长度为 339 字节，不是有效的项目文件（应为 340 字节）"},
        {"FullTableOneShort", Header(1000) + Bytes(1000 * 128 - 1, 'r'),
         "文件长度为 128211 字节，不是有效的项目文件（应为 128212 字节）"},
        {"Count1001WithTrailingBytes", Header(1001) + Bytes(1002 * 128, 'r'), "变量个数 1001 超过 1000"},
    };
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DamagedCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DamagedFileTest : public ProjectFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, RefusedWithReasonAndProjectUntouched)
{
    const DamagedCase& c = GetParam();
    auto p = DirtyProject();
    // A full copy taken before the first attempt. Both attempts use the same project, so it has to
    // survive the parser and then the file reader.
    auto before = std::make_unique<Project>(*p);

    const Result<> parsed = ParseProjectImage(reinterpret_cast<const uint8_t*>(c.File.data()), c.File.size(), *p);
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(Chinese(parsed.Error()), c.Reason);
    ExpectSameProject(*p, *before);

    Spit(dir_ / "damaged.cloud2", c.File);
    const Result<> read = ReadProjectFile(*p, (dir_ / "damaged.cloud2").string());
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(Chinese(read.Error()), c.Reason);
    ExpectSameProject(*p, *before);
}

// The prefix Files comes before the suite name with a slash, which SetUp replaces in the folder
// name.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(DamagedCases()),
                         CaseName());

// The records before them are whole: such a file opens, and says how many bytes
// it left unread.
TEST_F(ProjectFileTest, BytesAfterTheLastRecordAreIgnoredAndCounted)
{
    // The last case has more spare bytes than a full file's 128212, so reading may not be limited
    // to that size if the count is to be right.
    const struct {
        const char* Name;
        uint16_t Count;
        uint64_t Trailing;
    } cases[] = {
        {"one record, one byte over", 1, 1},
        {"no records, one byte over", 0, 1},
        {"full table, two records over", 1000, 256},
        {"more than a full table's size over", 2, 200000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes file = Header(c.Count);
        // Each record is filled with one letter, a, b, c and so on, so neighbours differ; the
        // spare bytes are all t.
        for (size_t i = 0; i < c.Count; ++i)
            file += Bytes(128, static_cast<char>('a' + i % 26));
        const Bytes image = file;
        file += Bytes(c.Trailing, 't');

        auto p = DirtyProject();
        // A start value that no case expects: if the call left it alone, the comparison would
        // fail. It is set again before the second call, as the first has already put the right
        // answer there.
        uint64_t ignored = 99;
        const Result<> parsed =
            ParseProjectImage(reinterpret_cast<const uint8_t*>(file.data()), file.size(), *p, &ignored);
        ASSERT_TRUE(parsed.Ok()) << Chinese(parsed.Error());
        EXPECT_EQ(ignored, c.Trailing);
        EXPECT_EQ(ProjectImage(*p), image);

        Spit(dir_ / "trailing.cloud2", file);
        auto q = DirtyProject();
        ignored = 99;
        const Result<> read = ReadProjectFile(*q, (dir_ / "trailing.cloud2").string(), &ignored);
        ASSERT_TRUE(read.Ok()) << Chinese(read.Error());
        EXPECT_EQ(ignored, c.Trailing);
        EXPECT_EQ(ProjectImage(*q), image);
        // Reading must not trim the file; the spare bytes stay on disk.
        EXPECT_EQ(FileBytes(dir_ / "trailing.cloud2"), file);
    }
}

TEST_F(ProjectFileTest, UnreadablePathGivesTheSystemReason)
{
    // On Linux a folder can be opened for reading and fails with EISDIR only when it is read, so
    // this case covers a failure after the open, while the missing file fails at the open itself.
    fs::create_directory(dir_ / "folder.cloud2");
    const struct {
        fs::path Path;
        int Errno;
    } cases[] = {
        {dir_ / "missing.cloud2", ENOENT},
        {dir_ / "folder.cloud2", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.string());
        auto p = DirtyProject();
        auto before = std::make_unique<Project>(*p);
        const Result<> result = ReadProjectFile(*p, c.Path.string());
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(Chinese(result.Error()).find(c.Path.string()), std::string::npos) << Chinese(result.Error());
        EXPECT_NE(Chinese(result.Error()).find(std::strerror(c.Errno)), std::string::npos) << Chinese(result.Error());
        ExpectSameProject(*p, *before);
    }
}

TEST_F(ProjectFileTest, SaveReplacesTheOldFileOnlyWithACompleteNewOne)
{
    const fs::path target = dir_ / "project.cloud2";
    Spit(target, "the previous project");
    // An unusual mode that a newly created file would hardly get by itself, so finding it
    // afterwards means it was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    // A second name for the old file shows whether it was overwritten in place.
    fs::create_hard_link(target, dir_ / "held");

    auto p = std::make_unique<Project>();
    p->VarCount = 3;
    p->ProjectPath = target.string();
    const Result<> result = WriteProjectFile(*p);
    ASSERT_TRUE(result.Ok()) << Chinese(result.Error());

    EXPECT_EQ(FileBytes(target), ProjectImage(*p));
    // Both names were one file. Writing in place would have changed this one too; since it keeps
    // the old text, the target name now belongs to a new file.
    EXPECT_EQ(FileBytes(dir_ / "held"), "the previous project");
    EXPECT_EQ(ModeOf(target), 0604u);
    EXPECT_EQ(Snapshot(dir_).size(), 2u);  // no temporary left beside them
}

TEST_F(ProjectFileTest, NewFileTakesItsModeFromTheUmask)
{
    auto p = std::make_unique<Project>();
    p->ProjectPath = (dir_ / "new.cloud2").string();
    // A new file's usual 0666 without the bits of 027 gives 0640. The umask belongs to the whole
    // process, so it is put back before any assertion can leave the test.
    const mode_t saved = ::umask(027);
    const Result<> result = WriteProjectFile(*p);
    ::umask(saved);
    ASSERT_TRUE(result.Ok()) << Chinese(result.Error());
    EXPECT_EQ(ModeOf(p->ProjectPath), 0640u);
}

TEST_F(ProjectFileTest, SaveThroughASymbolicLinkUpdatesTheFileItNames)
{
    Spit(dir_ / "real.cloud2", "old");
    // The link's target is relative and counts from the link's own folder, not from the working
    // folder. Replacing the path as given would put a plain file where the link was and leave
    // real.cloud2 old.
    fs::create_symlink("real.cloud2", dir_ / "link.cloud2");
    auto p = std::make_unique<Project>();
    p->ProjectPath = (dir_ / "link.cloud2").string();

    ASSERT_TRUE(WriteProjectFile(*p).Ok());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.cloud2"));
    EXPECT_EQ(FileBytes(dir_ / "real.cloud2"), ProjectImage(*p));
    EXPECT_EQ(Snapshot(dir_).size(), 2u);
}

TEST_F(ProjectFileTest, FailedSaveReportsAndLeavesEverythingAsItWas)
{
    // Three ways to fail: a path that goes through a regular file, a path that is a folder with
    // something in it, and no path at all. The folder's content is there to be missed if a save
    // removed it.
    Spit(dir_ / "plain", "a regular file");
    fs::create_directory(dir_ / "folder.cloud2");
    Spit(dir_ / "folder.cloud2" / "inside", "kept");
    const struct {
        std::string Path;
        const char* OsReason;  // nullptr: a reason of our own
    } cases[] = {
        {(dir_ / "plain" / "x.cloud2").string(), std::strerror(ENOTDIR)},
        {(dir_ / "folder.cloud2").string(), std::strerror(EISDIR)},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // Taken anew for each case, and compared after the failed save: no temporary file may stay
        // behind and no existing entry may change.
        const auto before = Snapshot(dir_);
        auto p = std::make_unique<Project>();
        p->VarCount = 2;
        p->ProjectPath = c.Path;

        const Result<> result = WriteProjectFile(*p);
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.Error().Empty());
        // Without a system reason the test asks only that some message is given, not what it says.
        if (c.OsReason) {
            EXPECT_NE(Chinese(result.Error()).find(c.Path), std::string::npos) << Chinese(result.Error());
            EXPECT_NE(Chinese(result.Error()).find(c.OsReason), std::string::npos) << Chinese(result.Error());
        }
        EXPECT_EQ(Snapshot(dir_), before);
    }
}

TEST(UnsavedChangesTest, ParametersCompareWithTheLastSave)
{
    auto p = std::make_unique<Project>();
    // MarkSaved sets the state that ParamsModified compares with. It is a comparison and not a
    // flag: further down, putting a changed byte back makes the project unmodified again without
    // another save.
    MarkSaved(*p);
    EXPECT_FALSE(ParamsModified(*p));

    p->Params.UploadTime = 60;
    EXPECT_TRUE(ParamsModified(*p));
    MarkSaved(*p);
    EXPECT_FALSE(ParamsModified(*p));

    // Byte 49 is the last of the field. The visible key does not change, but the file's bytes
    // would, so it counts.
    p->Params.DeviceKey[49] = 1;  // behind the NUL, yet written into the file
    EXPECT_TRUE(ParamsModified(*p));
    p->Params.DeviceKey[49] = 0;
    EXPECT_FALSE(ParamsModified(*p));

    // The table is the undo history's to count, and the path is not in the file.
    p->VarTable[0].SetAddr(100);
    p->VarCount = 1;
    p->ProjectPath = "/elsewhere.cloud2";
    EXPECT_FALSE(ParamsModified(*p));
}

// What the communication tab commits back when it was shown and left untouched.
ParamsEntry Untouched(const Project& p)
{
    // The upload time is limited here as well, so for a stored time above the limit the entry
    // holds a different number from the project.
    ParamsEntry e = ShowParams(p);
    e.UploadValue = LimitUploadTime(p.Params.UploadTime);
    return e;
}

TEST(UnsavedChangesTest, AnUntouchedTabRoundTripIsNoChange)
{
    struct Case {
        const char* name;
        uint16_t uartCode;
        int16_t uploadTime;
        bool junkBehindNul;
    };
    // Each case is a way in which showing and committing could lose something: a time of 4000 that
    // comes back limited, or a stray byte that the shown text does not contain. Neither may turn
    // into a change the user did not make.
    for (const Case& c : {Case{"the old start values", 0x0800, 5, false}, Case{"other serial code", 0x2419, 60, false},
                          Case{"upload above the limit", 0x0810, 4000, false}, Case{"junk in a text", 0x0810, 6, true}}) {
        auto p = std::make_unique<Project>();
        p->Params.UartCode = c.uartCode;
        p->Params.UploadTime = c.uploadTime;
        SetParamText(p->Params.DeviceID, "dev");
        // "dev" ends with its NUL at 3, so byte 10 is out of sight, and a commit that rewrote the
        // whole field would wipe it.
        if (c.junkBehindNul)
            p->Params.DeviceID[10] = 'x';
        MarkSaved(*p);
        CommitParams(*p, Untouched(*p));
        EXPECT_FALSE(ParamsModified(*p)) << c.name;

        // The counter-check: one edited field in an otherwise untouched entry must be noticed, or
        // the test would also pass with a commit that does nothing.
        ParamsEntry typed = Untouched(*p);
        typed.PLCAddrText = "3";
        CommitParams(*p, typed);
        EXPECT_TRUE(ParamsModified(*p)) << c.name;
    }
}

TEST(StartProjectTest, TakesTheCloudDefaultsAndHasNothingToSave)
{
    // Without cloud texts the address stays empty, and the new project already counts as saved.
    auto plain = std::make_unique<Project>();
    StartProject(*plain, std::nullopt);
    EXPECT_EQ(ShowParams(*plain).CloudAddrText, "");
    EXPECT_FALSE(ParamsModified(*plain));

    auto p = std::make_unique<Project>();
    const std::string longKey(60, 'k');
    // The key has 60 characters, but its field has 50 bytes with one for the NUL, so 49 are kept.
    // The two bytes behind "user" must come through unchanged. Cutting the key must not count as a
    // change either.
    StartProject(*p, CloudTexts{"10.1.2.3", "1811", "user\xb1\xb1", longKey});
    const ParamsEntry shown = ShowParams(*p);
    EXPECT_EQ(shown.CloudAddrText, "10.1.2.3");
    EXPECT_EQ(shown.CloudPortText, "1811");
    EXPECT_EQ(shown.DeviceIDText, "user\xb1\xb1");
    EXPECT_EQ(shown.DeviceKeyText, longKey.substr(0, 49));
    EXPECT_TRUE(p->Params.UartCode == DeviceParams{}.UartCode && p->Params.UploadTime == DeviceParams{}.UploadTime);
    EXPECT_EQ(p->VarCount, 0);
    EXPECT_FALSE(ParamsModified(*p));
    // The shortened key is what the tab shows, so committing it untouched must still leave nothing
    // to save.
    CommitParams(*p, Untouched(*p));
    EXPECT_FALSE(ParamsModified(*p));

    // Only the key differs from what was shown, and that alone must make the project modified.
    ParamsEntry typed = Untouched(*p);
    typed.DeviceKeyText = "other";
    CommitParams(*p, typed);
    EXPECT_TRUE(ParamsModified(*p));
}

} // namespace
