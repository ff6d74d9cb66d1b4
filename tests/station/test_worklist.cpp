// The worklist file's rows into device identities, and the IMEI out of a
// device's information reply.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Imei.h"
#include "Worklist.h"

namespace {

std::vector<SheetRow> Rows(const std::vector<std::vector<std::string>>& cells)
{
    std::vector<SheetRow> rows;
    for (size_t i = 0; i < cells.size(); ++i) {
        SheetRow row;
        row.Number = static_cast<int>(i + 1);
        row.Cells = cells[i];
        rows.push_back(row);
    }
    return rows;
}

TEST(Worklist, RowsBecomeItemsWithTheirOtherParameters)
{
    std::vector<SheetProblem> problems;
    const std::vector<WorkItem> items = ParseWorklist(
        Rows({{"", ""},
              {" DeviceKey ", "DeviceID", "UploadTime", "CloudAddr"},
              {"k1", "DTU-1", "60", ""},
              {"", "", "", ""},
              {"k2", " DTU-2 ", "", "iot2.example.com"}}),
        problems);
    ASSERT_TRUE(problems.empty()) << Chinese(problems.front().Reason);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].DeviceID, "DTU-1");
    EXPECT_EQ(items[0].DeviceKey, "k1");
    EXPECT_EQ(items[0].Settings, (std::vector<std::pair<std::string, std::string>>{{"UploadTime", "60"}}));
    EXPECT_EQ(items[0].Line, 3);
    EXPECT_EQ(items[1].DeviceID, "DTU-2");
    EXPECT_EQ(items[1].Settings, (std::vector<std::pair<std::string, std::string>>{{"CloudAddr", "iot2.example.com"}}));
    EXPECT_EQ(items[1].Line, 5);
}

// Every bad row is named, and then no item comes out at all.
TEST(Worklist, RefusalsNameTheRowAndTakeNothing)
{
    struct Case {
        std::vector<std::vector<std::string>> Cells;
        int Row;
        std::string Column;
        std::string ReasonPart;
    };
    const std::vector<Case> cases = {
        {{{"DeviceID"}, {"DTU-1"}}, 1, "", "DeviceKey"},
        {{{"DeviceID", "DeviceKey", "Colour"}, {"DTU-1", "k", "red"}}, 1, "Colour", "未知参数"},
        {{{"DeviceID", "DeviceKey"}, {"DTU-1", "k"}, {"DTU-1", "k2"}}, 3, "DeviceID", "与第 2 行重复"},
        {{{"DeviceID", "DeviceKey"}, {"DTU-1", ""}}, 2, "DeviceKey", "不能为空"},
        {{{"DeviceID", "DeviceKey"}, {"", "k"}}, 2, "DeviceID", "不能为空"},
        {{{"DeviceID", "DeviceKey"}, {"DTU-1", "a,b"}}, 2, "", "逗号"},
        {{{"DeviceID", "DeviceKey", "UploadTime"}, {"DTU-1", "k", "soon"}}, 2, "UploadTime", "“soon”不是有效的整数"},
        {{{"DeviceID", "DeviceKey", "PLCAddr"}, {"DTU-1", "k", "1e3"}}, 2, "PLCAddr", "“1e3”不是有效的整数"},
        {{{"DeviceID", "DeviceKey"}, {std::string(60, 'x'), "k"}}, 2, "", "超过 49 字节"},
        {{{"DeviceID", "DeviceKey"}, {std::string("DTU\0-1", 6), "k"}}, 2, "DeviceID", "控制字符 0x00"},
        // A cell with no column: the row is split differently from its header.
        {{{"DeviceID", "DeviceKey"}, {"S3", "k", "2"}}, 2, "", "有 3 个单元格，表头只有 2 列"},
        {{{"DeviceID", "DeviceKey"}}, 0, "", "没有设备"},
    };
    // Empty cells past the header are no cells.
    std::vector<SheetProblem> none;
    EXPECT_EQ(ParseWorklist(Rows({{"DeviceID", "DeviceKey"}, {"S3", "k", "", " "}}), none).size(), 1u);
    EXPECT_TRUE(none.empty());
    for (const Case& c : cases) {
        std::vector<SheetProblem> problems;
        EXPECT_TRUE(ParseWorklist(Rows(c.Cells), problems).empty());
        ASSERT_EQ(problems.size(), 1u) << c.ReasonPart;
        EXPECT_EQ(problems[0].Row, c.Row) << c.ReasonPart;
        EXPECT_EQ(problems[0].Column, c.Column) << c.ReasonPart;
        EXPECT_NE(Chinese(problems[0].Reason).find(c.ReasonPart), std::string::npos) << Chinese(problems[0].Reason);
    }
}

// The file as Excel on Chinese Windows saves it: GBK, or UTF-8 with a BOM.
TEST(Worklist, FileInGbkOrUtf8)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::pair<std::string, std::string> files[] = {
        {"wl-gbk.csv", "DeviceID,DeviceKey\r\n\xC9\xE8\xB1\xB8" "01,k\r\n"},
        {"wl-utf8.csv", "\xEF\xBB\xBF" "DeviceID;DeviceKey\r\n设备01;k\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        std::vector<SheetProblem> problems;
        const Result<std::vector<WorkItem>> items = ReadWorklistFile(path, problems);
        EXPECT_TRUE(items) << name;
        ASSERT_EQ(items ? items->size() : 0u, 1u) << name;
        EXPECT_EQ((*items)[0].DeviceID, "设备01") << name;
        std::filesystem::remove(path);
    }
}

// A day's batch is longer than a variable table.
TEST(Worklist, FileLongerThanAVariableTable)
{
    const std::string path = (std::filesystem::temp_directory_path() / "wl-long.csv").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "DeviceID,DeviceKey\r\n";
        for (int i = 0; i < 1500; ++i)
            out << "DTU-" << i << ",k" << i << "\r\n";
    }
    std::vector<SheetProblem> problems;
    const Result<std::vector<WorkItem>> items = ReadWorklistFile(path, problems);
    EXPECT_TRUE(items) << (problems.empty() ? std::string() : Chinese(problems[0].Reason));
    ASSERT_EQ(items ? items->size() : 0u, 1500u);
    EXPECT_EQ(items->back().DeviceID, "DTU-1499");
    EXPECT_EQ(items->back().Line, 1501);
    std::filesystem::remove(path);
}

TEST(Imei, TakenFromTheInformationReply)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\xC9\xE8\xB1\xB8IMEI\xA3\xBA" "861234567890123\r\nOK\r\n", "861234567890123"},  // 设备IMEI：
        {"imei: 8612345678901234\r\n", "8612345678901234"},
        {"ICCID:89860012345678901234\r\nIMEI:861234567890123\r\n", "861234567890123"},
        {"SN 12\r\n861234567890123\r\nOK", "861234567890123"},  // no label: 15 digits alone
        {"IMEI:\r\n1234\r\n", ""},
        {"ICCID:89860012345678901234\r\n", ""},
        {"", ""},
    };
    for (const auto& [reply, imei] : cases)
        EXPECT_EQ(ImeiFromInfo(reply), imei) << reply;
}

} // namespace
