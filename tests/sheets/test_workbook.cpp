#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <sys/resource.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Export.h"
#include "FileSizeLimit.h"
#include "Gbk.h"
#include "TableFile.h"
#include "WorkbookStartFails.h"

namespace fs = std::filesystem;

namespace {

// What a real reader finds in the file: openpyxl, cell by cell with its type.
const char* const ReadScript = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[[c.data_type, c.value] for c in row] for row in sheet.iter_rows()]
print(json.dumps({"sheets": book.sheetnames, "rows": rows}))
)";

struct ReadCell {
    std::string type;
    std::optional<std::string> value;  // none: an empty cell
};

struct ReadBook {
    std::vector<std::string> sheets;
    std::vector<std::vector<ReadCell>> rows;
};

ReadBook ReadBack(const fs::path& path)
{
    QProcess python;
    python.start("/usr/bin/python3", {"-c", ReadScript, QString::fromStdString(path.string())});
    python.waitForFinished(60000);
    const QByteArray errors = python.readAllStandardError();
    EXPECT_EQ(python.exitCode(), 0) << errors.toStdString();
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    ReadBook result;
    for (const QJsonValue& name : book["sheets"].toArray())
        result.sheets.push_back(name.toString().toStdString());
    for (const QJsonValue& row : book["rows"].toArray()) {
        std::vector<ReadCell> cells;
        for (const QJsonValue& cell : row.toArray()) {
            const QJsonArray pair = cell.toArray();
            ReadCell c{pair[0].toString().toStdString(), std::nullopt};
            if (!pair[1].isNull())
                c.value = pair[1].toVariant().toString().toStdString();
            cells.push_back(c);
        }
        result.rows.push_back(cells);
    }
    return result;
}

// Every row as texts; empty texts stand for empty cells.
void ExpectRows(const ReadBook& book, const std::vector<std::vector<std::string>>& expected)
{
    ASSERT_EQ(book.rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(book.rows[r].size(), size_t(ExportColumnCount)) << "row " << r + 1;
        for (size_t c = 0; c < size_t(ExportColumnCount); ++c) {
            const ReadCell& cell = book.rows[r][c];
            SCOPED_TRACE(std::string("row ") + std::to_string(r + 1) + " column " + std::to_string(c + 1));
            if (expected[r][c].empty()) {
                EXPECT_FALSE(cell.value) << *cell.value;
            } else {
                EXPECT_EQ(cell.type, "s");
                EXPECT_EQ(cell.value.value_or("<empty>"), expected[r][c]);
            }
        }
    }
}

const std::vector<std::string> Header{"变量ID", "变量名称", "对接名称", "数据类型", "存储方式",
                                      "采集周期", "启用安全配置", "读写类型", "变量单位", "启用线性换算",
                                      "输入最小值", "输入最大值", "输出最小值", "输出最大值", "输出数据类型"};

void SetName(VarRecord& r, const char* utf8)
{
    r.SetText(VarRecord::VarNameField, Utf8ToGbk(utf8));
}

// Names, files and contents below a folder, to show that a failure left it alone.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        std::string content = "<folder>";
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            content = std::string(std::istreambuf_iterator<char>(in), {});
            if (content.size() > 100)  // a workbook: its size is enough to tell it in a failure
                content = std::to_string(content.size()) + " bytes";
        }
        entries[fs::relative(e.path(), folder).string()] = content;
    }
    return entries;
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

class WorkbookTest : public testing::Test {
protected:
    QTemporaryDir temp;
    fs::path dir{temp.path().toStdString()};
    std::unique_ptr<Project> project = std::make_unique<Project>();

    void Add(const VarRecord& r) { project->VarTable[project->VarCount++] = r; }

    void Export(const fs::path& path)
    {
        const Result<> exported = ExportWorkbook(*project, path.string());
        ASSERT_TRUE(exported) << Chinese(exported.Error());
    }
};

TEST_F(WorkbookTest, EveryCellReadsBack)
{
    VarRecord motor;
    SetName(motor, "电机状态");
    motor.SetText(VarRecord::PartNameField, Gbk("M0"));
    motor.SetWritable(1);
    Add(motor);

    VarRecord temperature;
    temperature.SetDataType(2);
    temperature.SetDecimal(1);
    SetName(temperature, "温度");
    temperature.SetText(VarRecord::PartNameField, Gbk("T1"));
    temperature.SetText(VarRecord::UnitField, Utf8ToGbk("℃"));
    temperature.SetStore(1);
    temperature.SetText(VarRecord::PeriodField, Gbk("5"));
    temperature.SetSafe(1);
    temperature.SetMagnify(1);
    temperature.SetText(VarRecord::InMinField, Gbk("0"));
    temperature.SetText(VarRecord::InMaxField, Gbk("27648"));
    temperature.SetText(VarRecord::OutMinField, Gbk("-20"));
    temperature.SetText(VarRecord::OutMaxField, Gbk("80.5"));
    temperature.SetOutType(1);
    Add(temperature);

    // Texts a spreadsheet would take for formulas stay texts.
    VarRecord formula;
    formula.SetDataType(1);
    SetName(formula, "=1+1");
    formula.SetText(VarRecord::PartNameField, Gbk("F2"));
    formula.SetText(VarRecord::UnitField, Gbk("=SUM(A1:A2)"));
    formula.SetMagnify(1);
    formula.SetText(VarRecord::InMinField, Gbk("@A1"));
    formula.SetText(VarRecord::InMaxField, Gbk("+5"));
    formula.SetText(VarRecord::OutMinField, Gbk("1e3"));
    formula.SetText(VarRecord::OutMaxField, Gbk("100"));
    Add(formula);

    const fs::path path = dir / "云变量.xlsx";
    Export(path);
    const ReadBook book = ReadBack(path);
    EXPECT_EQ(book.sheets.size(), 1u);
    ExpectRows(book, {
        Header,
        {"0", "电机状态", "M0", "布尔", "不存储", "", "不启用", "可读可写", "", "不启用", "", "", "", "", ""},
        {"1", "温度", "T1", "浮点数", "存储", "5分钟", "启用", "只读", "℃", "启用", "0", "27648", "-20", "80.5",
         "浮点数"},
        {"2", "=1+1", "F2", "整数", "不存储", "", "不启用", "只读", "=SUM(A1:A2)", "启用", "@A1", "+5", "1e3", "100",
         "整数"},
    });
    EXPECT_EQ(Snapshot(dir).size(), 1u) << "nothing beside the workbook";
}

TEST_F(WorkbookTest, EmptyTableGivesTheHeaderAlone)
{
    const fs::path path = dir / "empty.xlsx";
    Export(path);
    ExpectRows(ReadBack(path), {Header});
}

TEST_F(WorkbookTest, IdsMoveDownAfterADeletion)
{
    for (const char* name : {"A", "B", "C"}) {
        VarRecord r;
        SetName(r, name);
        Add(r);
    }
    DeleteRecord(*project, 1);
    const fs::path path = dir / "ids.xlsx";
    Export(path);
    const ReadBook book = ReadBack(path);
    ASSERT_EQ(book.rows.size(), 3u);
    EXPECT_EQ(book.rows[1][0].value, "0");
    EXPECT_EQ(book.rows[1][1].value, "A");
    EXPECT_EQ(book.rows[2][0].value, "1");
    EXPECT_EQ(book.rows[2][1].value, "C");
}

TEST_F(WorkbookTest, ReplacesAnExistingFile)
{
    const fs::path path = dir / "old.xlsx";
    WriteFile(path, "not a workbook");
    Export(path);
    ExpectRows(ReadBack(path), {Header});
    EXPECT_EQ(Snapshot(dir).size(), 1u);
}

TEST_F(WorkbookTest, NothingTouchedUntilSaveAndNothingLeftByDiscard)
{
    const fs::path path = dir / "kept.xlsx";
    WriteFile(path, "earlier export");
    const auto before = Snapshot(dir);
    WorkbookWriter writer;
    ASSERT_TRUE(writer.Start(path.string()));
    writer.WriteRow(0, ExportHeader());
    EXPECT_EQ(Snapshot(dir), before);
    writer.Discard();
    EXPECT_EQ(Snapshot(dir), before);
    EXPECT_FALSE(writer.Save()) << "a discarded workbook is not saved";
}

// A writer that cannot start: the export says so as for a missing spreadsheet
// application, the table files refuse too, and nothing is written.
TEST_F(WorkbookTest, WriterThatCannotStartWritesNothing)
{
    {
        const WorkbookStartFails fails;
        const auto before = Snapshot(dir);
        const Result<> exported = ExportWorkbook(*project, (dir / "cloud.xlsx").string());
        EXPECT_FALSE(exported);
        EXPECT_EQ(Chinese(exported.Error()), "启动 Excel 出错, 可能是没有安装Excel.");
        EXPECT_FALSE(WriteTableFile(*project, (dir / "table.xlsx").string()));
        EXPECT_EQ(Snapshot(dir), before);
    }
    Export(dir / "cloud.xlsx");
}

struct FailureCase {
    const char* what;
    fs::path (*prepare)(const fs::path& dir);  // gives the target
    const char* reason;                         // part of the error text
    bool diskFull;
};

const FailureCase FailureCases[] = {
    {"parent is a regular file",
     [](const fs::path& dir) {
         WriteFile(dir / "plain", "a file, not a folder");
         return dir / "plain" / "out.xlsx";
     },
     "Not a directory", false},
    {"target is a folder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "out.xlsx");
         WriteFile(dir / "out.xlsx" / "inside", "kept");
         return dir / "out.xlsx";
     },
     "Is a directory", false},
    {"missing folder", [](const fs::path& dir) { return dir / "nowhere" / "out.xlsx"; }, "No such file or directory",
     false},
    {"disk full over an earlier file",
     [](const fs::path& dir) {
         WriteFile(dir / "out.xlsx", "earlier export");
         return dir / "out.xlsx";
     },
     "File too large", true},
};

TEST_F(WorkbookTest, FailedSaveReportsAndLeavesTheFolderAsItWas)
{
    for (int i = 0; i < 20; ++i) {
        VarRecord r;
        SetName(r, (std::string("变量") + std::to_string(i)).c_str());
        Add(r);
    }
    for (const FailureCase& c : FailureCases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseTemp;
        const fs::path caseDir = caseTemp.path().toStdString();
        const fs::path target = c.prepare(caseDir);
        const auto before = Snapshot(caseDir);
        Message error;
        bool saved = false;
        {
            std::optional<FileSizeLimit> limit;
            if (c.diskFull)
                limit.emplace(1024);
            const Result<> exported = ExportWorkbook(*project, target.string());
            saved = exported.Ok();
            error = exported.Error();
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.Empty());
        EXPECT_NE(Chinese(error).find(c.reason), std::string::npos) << Chinese(error);
        EXPECT_EQ(Snapshot(caseDir), before);
    }
}

TEST_F(WorkbookTest, CellTheSheetCannotHoldFailsTheSave)
{
    const fs::path path = dir / "long.xlsx";
    WorkbookWriter writer;
    ASSERT_TRUE(writer.Start(path.string()));
    ExportRow row = ExportHeader();
    row[8] = Gbk(std::string(40000, 'x'));
    writer.WriteRow(1, row);
    const Result<> saved = writer.Save();
    EXPECT_FALSE(saved);
    EXPECT_NE(Chinese(saved.Error()).find("32,767"), std::string::npos) << Chinese(saved.Error());
    EXPECT_TRUE(Snapshot(dir).empty());
}

} // namespace
