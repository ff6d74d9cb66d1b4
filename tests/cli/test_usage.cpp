// The command line itself: help, and bad usage refused with status 2.
#include <algorithm>

#include "CliTest.h"

namespace {

using Usage = CliTest;

// The commands the help test expects. A new command has to be added here by hand, or its help goes
// unchecked.
const char* const CommandNames[] = {"show",   "check", "set",    "commands", "export",  "export-table",
                                    "import-table", "ports", "enter", "info", "signal", "reboot", "download"};

TEST_F(Usage, HelpListsEveryCommandAndEachHasItsOwn)
{
    const CliResult top = RunCli({"--help"});
    EXPECT_EQ(top.Status, 0);
    for (const char* name : CommandNames) {
        // Two spaces before the name and one after it match a whole entry, so export is not found
        // in the line of export-table.
        EXPECT_NE(top.Out.find(std::string("  ") + name + " "), std::string::npos) << name;
        const CliResult own = RunCli({name, "--help"});
        EXPECT_EQ(own.Status, 0) << name;
        EXPECT_TRUE(own.Out.starts_with(std::string("用法：dtuctl ") + name)) << name << ": " << own.Out;
    }
}

TEST_F(Usage, BadCommandLinesAreRefusedBeforeAnythingHappens)
{
    const std::string file = Project(TwoVariables());
    // The lines with --params have one fault each: a speed that is no number, an unknown parity, a
    // missing field, 9 data bits or 3 stop bits. The empty list is the program started without
    // arguments.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"bogus"},
        {"show"},
        {"show", file, file},
        {"show", file, "--bogus"},
        {"check", file, "--show-secrets"},  // a flag another command has
        {"show", file, "--show-secrets=yes"},
        {"set", file},
        {"export", file},
        {"ports", "extra"},
        {"commands", file, "--set"},
        {"download", file},                                        // no port
        {"download", file, "--port", "a,b"},
        {"info", "--port", "ttyX", "--params", "fast,N,8,1"},
        {"enter", "--port", "ttyX", "--params", "9600,X,8,1"},
        {"signal", "--port", "ttyX", "--params", "9600,N,8"},
        {"reboot", "--port", "ttyX", "--params", "9600,N,9,1"},
        {"download", file, "--port", "ttyX", "--params", "9600,N,8,3"},
    };
    for (const std::vector<std::string>& line : lines) {
        // Joins the arguments, so that a failure tells which line it was.
        std::string shown;
        for (const std::string& a : line)
            shown += a + " ";
        const CliResult r = RunCli(line);
        EXPECT_EQ(r.Status, 2) << shown;
        EXPECT_NE(r.Err, "") << shown;
    }
}

TEST_F(Usage, PortsListsOneLinePerPort)
{
    const CliResult r = RunCli({"ports"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // A machine without ports prints nothing, and the loop then has nothing to check.
    for (size_t start = 0; start < r.Out.size();) {
        const size_t end = r.Out.find('\n', start);
        // This must be an ASSERT: with end at npos, end + 1 wraps to 0 and the loop would start
        // over for ever.
        ASSERT_NE(end, std::string::npos) << r.Out;
        const std::string line = r.Out.substr(start, end - start);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
        start = end + 1;
    }
}

} // namespace
