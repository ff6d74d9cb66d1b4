// dtuctl in English: messages translated, while its output columns, the files it
// writes and its exit statuses stay those of the Chinese run.
#include <cstdlib>
#include <filesystem>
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

// Without --lang the settings file's choice counts, read when the first text
// is shown; --lang still overrides it.
TEST_F(Language, TheSettingsFileChoosesWithoutLang)
{
    const std::string file = Project(TwoVariables());
    std::filesystem::create_directories(Path("config/dtuconfig"));
    std::ofstream(Path("config/dtuconfig/dtuconfig.ini")) << "[cloud]\nurl=x\n\n[ui]\nlanguage=en\n";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    const CliResult english = RunCli({"show", file, "--bogus"});
    const CliResult chinese = RunCli({"--lang", "zh", "show", file, "--bogus"});
    const CliResult check = RunCli({"check", file});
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
