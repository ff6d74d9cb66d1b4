// dtuctl in English: messages translated, while its output columns, the files it
// writes and its exit statuses stay those of the Chinese run.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "CliTest.h"
#include "FileBytes.h"
#include "SimProcess.h"

namespace {

// A refusal as both languages say it.
struct Bilingual {
    // Starts with the subcommand, because ExpectBoth puts --lang in front itself and uses args[0]
    // to name a failing case. It must not be empty.
    std::vector<std::string> args;
    // The complete standard error of each run, compared for equality, so the "dtuctl NAME: "
    // prefix and the final newline belong in the text.
    std::string chinese, english;
};

// Adds a check to the common CLI fixture that runs one command line twice, once for each language.
// Texts that the two runs share are compared elsewhere in the tests, run against run.
class Language : public CliTest {
protected:
    // Runs c in both languages: each says its own text, both end alike, with
    // the status returned.
    int ExpectBoth(const Bilingual& c)
    {
        // Copies, because c is const and each run needs its own option at the front. c.args[0]
        // therefore stays the subcommand for the failure messages.
        std::vector<std::string> zh = c.args, en = c.args;
        // The option goes before the subcommand: {"show", "x"} becomes {"--lang", "zh", "show",
        // "x"}.
        zh.insert(zh.begin(), {"--lang", "zh"});
        en.insert(en.begin(), {"--lang", "en"});
        const CliResult chinese = RunCli(zh);
        const CliResult english = RunCli(en);
        EXPECT_EQ(chinese.Err, c.chinese) << c.args[0];
        EXPECT_EQ(english.Err, c.english) << c.args[0];
        // The statuses are compared with each other and not with a fixed number, which leaves it
        // to the caller to say whether the command had to fail. These are EXPECTs because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(english.Status, chinese.Status) << c.args[0];
        return chinese.Status;
    }
};

TEST_F(Language, MessagesFollowTheLanguageAndNothingElseDoes)
{
    const std::string file = Project(TwoVariables());
    struct Case {
        std::vector<std::string> args;
        std::string englishErr;  // empty: only the same output and status are checked
    };
    // The cases with an English text also need a Chinese text that differs from it; the others
    // compare standard output and status between the two runs and leave standard error alone.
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
        // The Chinese run gives the option joined with "=", the English run as two arguments, so
        // both spellings are exercised by every case.
        zh.insert(zh.begin(), "--lang=zh");
        en.insert(en.begin(), {"--lang", "en"});
        const CliResult chinese = RunCli(zh);
        const CliResult english = RunCli(en);
        EXPECT_EQ(english.Status, chinese.Status) << c.args[0];
        // Compared for the refused commands too: a message that strayed to standard output would
        // differ between the languages and show up here.
        EXPECT_EQ(english.Out, chinese.Out) << c.args[0];
        // The second check matters as much as the first: if --lang=zh were ignored and English
        // shown in both runs, the English text alone would still match.
        if (!c.englishErr.empty()) {
            EXPECT_EQ(english.Err, c.englishErr);
            EXPECT_NE(chinese.Err, english.Err);
        }
    }

    // The table file and the cloud sheet's cells: the same bytes.
    for (const char* lang : {"zh", "en"})
        ASSERT_EQ(RunCli({"--lang", lang, "export-table", file, Path(std::string(lang) + ".csv")}).Status, 0);
    EXPECT_EQ(FileBytes(Path("en.csv")), FileBytes(Path("zh.csv")));
    // Two empty files would also be equal, so the comparison above needs this to mean anything.
    EXPECT_NE(FileBytes(Path("en.csv")), "");
}

// The core's refusals (table rows, a workbook, a project file) in the language asked for;
// the problem lines keep their columns and the table's own header.
TEST_F(Language, CoreRefusalsInBothLanguages)
{
    // The two import cases name this project as their target, and each of them runs twice, once
    // per language.
    const std::string file = Project(TwoVariables());
    // One fault in each data row: 300 lies outside 100~227, and 浮点 is no known type while its
    // address 101 is in range. The header is row 1, so the problem lines must begin with 2 and 3.
    ProjectBytes::WriteFile(Path("in.csv"), "变量地址,本地数据类型,变量名称\n4X(D)300,无符号16位,a\n4X(D)101,浮点,b\n");
    // 100 bytes is below the 212 that the message gives as the minimum, so the length by itself
    // decides the refusal. The count constructor is needed because a literal of zero bytes would
    // end at the first one.
    ProjectBytes::WriteFile(Path("short.cloud2"), std::string(100, '\0'));
    ProjectBytes::WriteFile(Path("bad.xlsx"), "not a workbook");
    // In the English texts of the first case the column name, such as 变量地址, and the quoted cell 浮点
    // stay as they are in the table; the explanation after them is what changes.
    const Bilingual cases[] = {
        {{"import-table", file, Path("in.csv")},
         "2\t变量地址\t4X(D)300 不在 100~227 之内\n3\t本地数据类型\t无法识别“浮点”\n"
         "dtuctl import-table: 变量表有错误，项目文件没有改动\n",
         "2\t变量地址\t4X(D)300 is not within 100~227\n3\t本地数据类型\t“浮点” is not recognised\n"
         "dtuctl import-table: the variable table has errors; the project file is unchanged\n"},
        // The reason comes from the xlsx reader, translated as the program's texts are.
        {{"import-table", file, Path("bad.xlsx")},
         "dtuctl import-table: 不是有效的 xlsx 文件（Not a zip archive）\n",
         "dtuctl import-table: Not a valid xlsx file (Not a zip archive)\n"},
        {{"show", Path("short.cloud2")},
         "dtuctl show: 文件长度为 100 字节，不是有效的项目文件（至少应为 212 字节）\n",
         "dtuctl show: The file is 100 bytes long and is no valid project file (it needs at least 212 bytes)\n"},
    };
    // Taken before the first import and compared after the last one, so a change made by either
    // language's run of any case is caught.
    const std::string before = FileBytes(file);
    // Equal statuses would also hold if both runs succeeded, so the status that ExpectBoth returns
    // is checked here for being a failure.
    for (const Bilingual& c : cases)
        EXPECT_NE(ExpectBoth(c), 0) << c.args[0];
    EXPECT_EQ(FileBytes(file), before);
}

// The refusals and notes of the options, the NAME=VALUE rules and the files a
// download appends to, whole lines in both languages.
TEST_F(Language, RefusalsAndNotesAreWholeSentences)
{
    const std::string file = Project(TwoVariables());
    // A directory that exists, given below as the log and as the report, to get the "not a regular
    // file" refusal from both options.
    std::filesystem::create_directories(Path("folder"));
    // Starts with a space because it is appended directly after the colon in both expected texts.
    // The order is part of the expectation as well.
    const std::string names = " PLCAddr PLCVar PLCBVar UploadTime CloudAddr CloudPort DeviceID DeviceKey";
    const std::string db = Path("line.sqlite");
    // Several values are chosen for a limit: UploadTime 2 is below 6 and becomes 6, 60 letters of
    // CloudAddr are cut to 49 bytes, and PLCVar -1 wraps to the 16-bit start address 65535. The
    // two notes of one command must come in the order of its arguments.
    const Bilingual cases[] = {
        {{"show", file, "--show-secrets=1"}, "dtuctl show: --show-secrets 不带值（见 dtuctl show --help）\n",
         "dtuctl show: --show-secrets takes no value (see dtuctl show --help)\n"},
        {{"download", file, "--port"}, "dtuctl download: --port 需要一个值（P）（见 dtuctl download --help）\n",
         "dtuctl download: --port needs a value (P) (see dtuctl download --help)\n"},
        {{"show"}, "dtuctl show: 参数个数不对。用法：dtuctl show FILE [--show-secrets]\n",
         "dtuctl show: wrong number of arguments. Usage: dtuctl show FILE [--show-secrets]\n"},
        {{"set", file, "DeviceID"}, "dtuctl set: “DeviceID”不是 名称=值 的形式\n",
         "dtuctl set: “DeviceID” is not of the form NAME=VALUE\n"},
        {{"set", file, "Colour=red"}, "dtuctl set: 未知参数 Colour，可设置的参数：" + names + "\n",
         "dtuctl set: unknown parameter Colour; the parameters that can be set:" + names + "\n"},
        {{"set", file, "DeviceID=\xF0\x9F\x98\x80"}, "dtuctl set: DeviceID 的值含有 GBK 编码无法表示的字符\n",
         "dtuctl set: the value of DeviceID has characters that GBK cannot hold\n"},
        {{"set", file, "UploadTime=2", "CloudAddr=" + std::string(60, 'a')},
         "dtuctl set: UploadTime 2 超出 6～3000，取 6\ndtuctl set: CloudAddr 超过 49 字节，只取前 49 字节\n",
         "dtuctl set: UploadTime 2 is outside 6–3000, taking 6\n"
         "dtuctl set: CloudAddr is longer than 49 bytes; only the first 49 bytes are kept\n"},
        {{"set", file, "PLCVar=-1"}, "dtuctl set: \"温度\"变量地址超过范围，请修改！（按保存的起始地址 65535 检查）\n",
         "dtuctl set: The address of \"温度\" is out of range; please change it! (checked against the saved start "
         "address 65535)\n"},
        {{"download", file, "--port", "ttyX", "--log", Path("folder")},
         "dtuctl download: 无法写入日志文件 " + Path("folder") + "：不是普通文件\n",
         "dtuctl download: cannot write the log file " + Path("folder") + ": not a regular file\n"},
        {{"download", file, "--port", "ttyX", "--report", Path("folder")},
         "dtuctl download: 无法写入报告文件 " + Path("folder") + "：不是普通文件\n",
         "dtuctl download: cannot write the report file " + Path("folder") + ": not a regular file\n"},
        {{"station", file, "--db", db, "--slot", "A=ttyX", "--count", "0"},
         "dtuctl station: --count 的值“0”不正确，应为正整数\n",
         "dtuctl station: the value of --count “0” is wrong; give a positive whole number\n"},
        {{"station", file, "--db", db, "--slot", "A=ttyX", "--params", "fast"},
         "dtuctl station: 串口参数“fast”不正确，应为 波特率,校验位,数据位,停止位，例如 115200,E,8,1\n",
         "dtuctl station: the port parameters “fast” are wrong; give baud,parity,data bits,stop bits, for example "
         "115200,E,8,1\n"},
        {{"worklist", "drop", "x.csv", "--db", db},
         "dtuctl worklist: 未知的子命令 drop，用法：dtuctl worklist import FILE.csv --db DB\n",
         "dtuctl worklist: unknown subcommand drop; usage: dtuctl worklist import FILE.csv --db DB\n"},
    };
    // The returned status is dropped because the list mixes refusals with notes about adjusted
    // values; what counts here is that both languages end alike.
    for (const Bilingual& c : cases)
        ExpectBoth(c);
}

// Without --lang the settings file's choice counts, read when the first text
// is shown; --lang still overrides it.
TEST_F(Language, TheSettingsFileChoosesWithoutLang)
{
    const std::string file = Project(TwoVariables());
    std::filesystem::create_directories(Path("config/dtuconfig"));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before dtuctl reads it. The [cloud] section in front means that the language has to be found
    // in a later section.
    std::ofstream(Path("config/dtuconfig/dtuconfig.ini")) << "[cloud]\nurl=x\n\n[ui]\nlanguage=en\n";
    // getenv may return a pointer into the environment that setenv then overwrites, so the value
    // is copied to kept. The pointer itself is used later just to tell whether the variable was
    // set.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = saved ? saved : "";
    // Changes this process's environment, which the dtuctl runs below inherit. It has to be put
    // back before other tests run.
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    const CliResult english = RunCli({"show", file, "--bogus"});
    const CliResult chinese = RunCli({"--lang", "zh", "show", file, "--bogus"});
    const CliResult check = RunCli({"check", file});
    // A variable that was not set is removed again instead of being set to an empty string, which
    // would be a different state.
    if (saved)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(english.Err, "dtuctl show: unknown option --bogus (see dtuctl show --help)\n");
    EXPECT_EQ(chinese.Status, english.Status);
    EXPECT_NE(chinese.Err, english.Err);
    EXPECT_EQ(check.Status, 0);
    EXPECT_EQ(check.Out, "OK\n");
}

// What the core says (a refused command, the port's and the file layer's errors)
// follows the language too; the report and the log keep their Chinese values.
TEST_F(Language, CoreTextsFollowTheLanguageWhileReportAndLogStay)
{
    const std::string file = Project(TwoVariables());
    const std::string readOnly = Project(TwoVariables(), "ro.cloud2");
    // Mode 0444 is what the set case at the end of the table relies on for its refusal.
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // The simulated device answers ERROR to this command, the second of the download, so the run
    // stops with one command accepted and the report has a failure to record.
    SimProcess sim({"--refuse", "AT+DSCADDR"});
    ASSERT_FALSE(sim.Path.empty());
    // The command as dtuctl shows it: the fourth value appears as ***, in both languages.
    const std::string command = "AT+DSCADDR@iot.example.com,1883,设备01,***,20";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string chineseOut, englishOut, chineseErr, englishErr;
    };
    // REPORT and LOG are placeholders, replaced for each run with that language's own path. The
    // progress line and the system's "No such file or directory" read the same in both languages,
    // so they stand in both expected texts.
    const std::vector<Case> cases = {
        {{"download", file, "--port", sim.Path, "--report", "REPORT", "--log", "LOG"}, 1,
         "下载失败！\n第 2 条命令未被设备接受：" + command + "\n原因：设备拒绝（返回 ERROR）\n",
         "Download failed!\nCommand 2 was not accepted by the device: " + command
             + "\nCause: refused by the device (it answered ERROR)\n",
         "[1/9] AT+CLRVAR?\n",
         "[1/9] AT+CLRVAR?\n"},
        {{"enter", "--port", "/dev/ttyNoSuchPort9"}, 1, "", "",
         "dtuctl enter: 串行口:“/dev/ttyNoSuchPort9”- 不能打开串行口(端口不存在)\n",
         "dtuctl enter: Serial port “/dev/ttyNoSuchPort9”: cannot open the serial port (no such port)\n"},
        {{"show", Path("none.cloud2")}, 2, "", "",
         "dtuctl show: 无法打开文件 " + Path("none.cloud2") + "：No such file or directory\n",
         "dtuctl show: Cannot open the file " + Path("none.cloud2") + ": No such file or directory\n"},
        {{"set", readOnly, "PLCAddr=3"}, 1, "", "",
         "dtuctl set: 文件 " + readOnly + " 是只读的，它的权限表明它应保持原样，所以没有改动它。"
         "要保存，请先允许写入它，或另存为其他文件\n",
         "dtuctl set: The file " + readOnly + " is read-only: its permissions say it is to stay as it is, so it was "
         "not changed. To save, allow writing to it first, or save as another file\n"},
    };
    // The report's row and the log's lines less their times and seconds.
    static const std::regex times("\\d\\d:\\d\\d:\\d\\d[.+-][\\d:]+|,\\d+\\.\\d,");
    // Index 0 is the Chinese run and 1 the English one, matching the inner loop's variable. The
    // pattern above turns a time such as 12:34:56.789 into T, and a seconds field such as ",3.2,"
    // into T together with its commas.
    std::string reports[2], logs[2];
    for (const Case& c : cases) {
        for (int english = 0; english < 2; ++english) {
            const char* lang = english ? "en" : "zh";
            std::vector<std::string> args = c.args;
            // Works on the copy, so the placeholders are still in c.args for the second language.
            // Each run gets files of its own, for example zh.csv and zh.log, which keeps one run's
            // rows out of the other's file.
            for (std::string& a : args)
                if (a == "REPORT" || a == "LOG")
                    a = Path(std::string(lang) + (a == "LOG" ? ".log" : ".csv"));
            args.insert(args.begin(), {"--lang", lang});
            const CliResult r = RunCli(args);
            EXPECT_EQ(r.Status, c.status) << c.args[0] << " " << lang;
            EXPECT_EQ(r.Out, english ? c.englishOut : c.chineseOut) << c.args[0];
            EXPECT_EQ(r.Err, english ? c.englishErr : c.chineseErr) << c.args[0];
            if (c.args[0] == "download") {
                reports[english] = std::regex_replace(FileBytes(Path(std::string(lang) + ".csv")), times, "T");
                logs[english] = std::regex_replace(FileBytes(Path(std::string(lang) + ".log")), times, "T");
            }
        }
    }
    // The Chinese report is checked for its contents first: failed, at command 2, with the reason
    // in Chinese. The equality below then carries these findings over to the English run's report.
    EXPECT_NE(reports[0].find(",失败,2,"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("设备拒绝（返回 ERROR）"), std::string::npos) << reports[0];
    EXPECT_EQ(reports[1], reports[0]);
    // The escaped \\r\\n is what the log prints for the command's line ending, as visible
    // characters; the \n after it is the log's own line break.
    EXPECT_NE(logs[0].find("  发送  AT+CLRVAR?\\r\\n\n"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("  接收  ERROR"), std::string::npos) << logs[0];
    EXPECT_EQ(logs[1], logs[0]);
}

TEST_F(Language, HelpInEnglishAndABadLanguageIsRefused)
{
    const CliResult help = RunCli({"--lang", "en", "--help"});
    EXPECT_EQ(help.Status, 0);
    // rfind with position 0 can match at the very start and nowhere else, so the result 0 means
    // that the help begins with this line.
    EXPECT_EQ(help.Out.rfind("Usage: dtuctl COMMAND [ARGUMENTS]\n", 0), 0u) << help.Out;
    const CliResult own = RunCli({"--lang", "en", "set", "--help"});
    EXPECT_NE(own.Out.find("Parameters: PLCAddr"), std::string::npos) << own.Out;

    // The unusable language is refused before the subcommand is looked at: the message begins with
    // "dtuctl:" and not "dtuctl show:", and nothing is said about the file x.
    const CliResult bad = RunCli({"--lang", "fr", "show", "x"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err, "dtuctl: --lang fr: zh or en\n");
}

} // namespace
