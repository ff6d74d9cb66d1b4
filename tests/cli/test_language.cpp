// dtuctl in English: messages translated, while its output columns, the files it
// writes and its exit statuses stay those of the Chinese run.
#include <fstream>
#include <iterator>
#include <regex>

#include "CliTest.h"

namespace {

class Language : public CliTest {};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(Language, MessagesFollowTheLanguageAndNothingElseDoes)
{
    const std::string file = Project(TwoVariables());
    struct Case {
        std::vector<std::string> args;
        std::string englishErr;  // empty: only the same output and status are checked
    };
    const std::vector<Case> cases = {
        {{"show", file}, ""},
        {{"show", file, "--show-secrets"}, ""},
        {{"commands", file}, ""},
        {{"check", file}, ""},
        {{"show", file, "--bogus"}, "dtuctl show: unknown option --bogus (see dtuctl show --help)\n"},
        {{"download", file, "--port", "ttyX", "--gap", "5"}, "dtuctl download: --gap goes only with --fast\n"},
        {{"download", file}, "dtuctl download: give the serial port with --port\n"},
        {{"bogus"}, "dtuctl: unknown command bogus (see dtuctl --help)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> zh = c.args, en = c.args;
        zh.insert(zh.begin(), "--lang=zh");
        en.insert(en.begin(), {"--lang", "en"});
        const CliResult chinese = RunCli(zh);
        const CliResult english = RunCli(en);
        EXPECT_EQ(english.Status, chinese.Status) << c.args[0];
        EXPECT_EQ(english.Out, chinese.Out) << c.args[0];
        if (!c.englishErr.empty()) {
            EXPECT_EQ(english.Err, c.englishErr);
            EXPECT_NE(chinese.Err, english.Err);
        }
    }

    // The table file and the cloud sheet's cells: the same bytes.
    for (const char* lang : {"zh", "en"})
        ASSERT_EQ(RunCli({"--lang", lang, "export-table", file, Path(std::string(lang) + ".csv")}).Status, 0);
    EXPECT_EQ(FileBytes(Path("en.csv")), FileBytes(Path("zh.csv")));
    EXPECT_NE(FileBytes(Path("en.csv")), "");
}

// The core's refusals (table rows, a workbook, a project file) in the language asked for;
// the problem lines keep their columns and the table's own header.
TEST_F(Language, CoreRefusalsInBothLanguages)
{
    const std::string file = Project(TwoVariables());
    ProjectBytes::WriteFile(Path("in.csv"), "变量地址,本地数据类型,变量名称\n4X(D)300,无符号16位,a\n4X(D)101,浮点,b\n");
    ProjectBytes::WriteFile(Path("short.cloud2"), std::string(100, '\0'));
    ProjectBytes::WriteFile(Path("bad.xlsx"), "not a workbook");
    struct Case {
        std::vector<std::string> args;
        std::string chinese, english;
    };
    const Case cases[] = {
        {{"import-table", file, Path("in.csv")},
         "2\t变量地址\t4X(D)300 不在 100~227 之内\n3\t本地数据类型\t无法识别“浮点”\n"
         "dtuctl import-table: 变量表有错误，项目文件没有改动\n",
         "2\t变量地址\t4X(D)300 is not within 100~227\n3\t本地数据类型\t“浮点” is not recognised\n"
         "dtuctl import-table: the variable table has errors; the project file is unchanged\n"},
        // The reason comes from the xlsx module, which has the program's translation.
        {{"import-table", file, Path("bad.xlsx")},
         "dtuctl import-table: 不是有效的 xlsx 文件（Not a zip archive）\n",
         "dtuctl import-table: Not a valid xlsx file (Not a zip archive)\n"},
        {{"show", Path("short.cloud2")},
         "dtuctl show: 文件长度为 100 字节，不是有效的项目文件（至少应为 212 字节）\n",
         "dtuctl show: The file is 100 bytes long and is no valid project file (it needs at least 212 bytes)\n"},
    };
    const std::string before = FileBytes(file);
    for (const Case& c : cases) {
        std::vector<std::string> zh = c.args, en = c.args;
        zh.insert(zh.begin(), {"--lang", "zh"});
        en.insert(en.begin(), {"--lang", "en"});
        const CliResult chinese = RunCli(zh);
        const CliResult english = RunCli(en);
        EXPECT_EQ(chinese.Err, c.chinese);
        EXPECT_EQ(english.Err, c.english);
        EXPECT_EQ(english.Status, chinese.Status);
        EXPECT_NE(chinese.Status, 0);
    }
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(Language, HelpInEnglishAndABadLanguageIsRefused)
{
    const CliResult help = RunCli({"--lang", "en", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out.rfind("Usage: dtuctl COMMAND [ARGUMENTS]\n", 0), 0u) << help.Out;
    const CliResult own = RunCli({"--lang", "en", "set", "--help"});
    EXPECT_NE(own.Out.find("Parameters: PLCAddr"), std::string::npos) << own.Out;

    const CliResult bad = RunCli({"--lang", "fr", "show", "x"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err, "dtuctl: --lang fr: zh or en\n");
}

} // namespace
