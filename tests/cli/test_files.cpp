// What dtuctl does with odd files: FIFOs, links, read-only and foreign files,
// a file size limit, the export onto its own project.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <set>

#include "CliTest.h"

namespace {

using FileCommands = CliTest;
namespace fs = std::filesystem;

std::set<std::string> NamesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// A FIFO or a device as the project would block the open for ever; it is refused at once.
TEST_F(FileCommands, NonRegularProjectIsRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(Path("fifo.cloud2").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Path("zero.cloud2"));
    for (const char* name : {"fifo.cloud2", "zero.cloud2"})
        for (const char* command : {"show", "check", "set"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            std::vector<std::string> args = {command, Path(name)};
            if (std::string(command) == "set")
                args.push_back("PLCAddr=3");
            const CliResult r = CliProcess(args).Wait(10000);
            EXPECT_EQ(r.Status, 2);
            EXPECT_NE(r.Err.find("不是普通文件"), std::string::npos) << r.Err;
        }
}

// The export never replaces its own project or anything that is not a regular
// file; through a link it writes the file the link names.
TEST_F(FileCommands, ExportRefusesItsProjectAndNonRegularTargets)
{
    const std::string project = Project(ProjectBytes());
    const std::string bytes = FileBytes(project);
    fs::create_symlink("p.cloud2", Path("link.cloud2"));
    ASSERT_EQ(::mkfifo(Path("fifo.xlsx").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(Path("fifo.csv").c_str(), 0644), 0);
    fs::create_symlink("fifo.xlsx", Path("link-to-fifo.xlsx"));
    const struct {
        std::string Target;
        const char* Err;
    } cases[] = {
        {project, "项目文件本身"},
        {Path("link.cloud2"), "项目文件本身"},
        {Path("sub/../p.cloud2"), "项目文件本身"},
        {Path("fifo.xlsx"), "不是普通文件"},
        {Path("fifo.csv"), "不是普通文件"},
        {Path("link-to-fifo.xlsx"), "不是普通文件"},
    };
    fs::create_directory(Path("sub"));
    const auto before = NamesIn(Path(""));
    for (const char* command : {"export", "export-table"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command) + " " + c.Target);
            const CliResult r = CliProcess({command, project, c.Target}).Wait(10000);
            EXPECT_NE(r.Status, 0);
            EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
            EXPECT_EQ(FileBytes(project), bytes);
            EXPECT_EQ(fs::status(Path("fifo.xlsx")).type(), fs::file_type::fifo);
            EXPECT_EQ(NamesIn(Path("")), before);
        }

    fs::create_directory(Path("out"));
    ProjectBytes::WriteFile(Path("out/vars.xlsx"), "earlier");
    fs::create_symlink("out/vars.xlsx", Path("vars.xlsx"));
    const CliResult r = RunCli({"export", project, Path("vars.xlsx")});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(fs::is_symlink(Path("vars.xlsx")));
    EXPECT_EQ(FileBytes(Path("out/vars.xlsx")).substr(0, 2), "PK");
}

// A read-only project stays as it is, even for root; the owner and group of a
// file saved by root stay those of its user.
TEST_F(FileCommands, SetKeepsTheFilesProtections)
{
    const std::string readOnly = Project(ProjectBytes(), "ro.cloud2");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const CliResult refused = RunCli({"set", readOnly, "PLCAddr=3"});
    EXPECT_NE(refused.Status, 0);
    EXPECT_NE(refused.Err.find("只读"), std::string::npos) << refused.Err;
    EXPECT_EQ(FileBytes(readOnly), ProjectBytes().Bytes());

    const std::string shared = Project(ProjectBytes(), "shared.cloud2");
    ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(shared.c_str(), 4321, 8765), 0);
    }
    struct stat before{}, after{};
    ASSERT_EQ(::stat(shared.c_str(), &before), 0);
    const CliResult r = RunCli({"set", shared, "PLCAddr=3"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    ASSERT_EQ(::stat(shared.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(NamesIn(Path("")), (std::set<std::string>{"ro.cloud2", "shared.cloud2"}));
}

// Runs dtuctl under a file size limit, as `ulimit -f` sets one.
CliResult RunLimited(rlim_t bytes, const std::vector<std::string>& args)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit{bytes, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    CliProcess process(args);  // the child takes the limit with it
    setrlimit(RLIMIT_FSIZE, &saved);
    return process.Wait();
}

TEST_F(FileCommands, FileSizeLimitIsAnOrdinaryFailure)
{
    ProjectBytes big;
    big.Records.resize(100);
    const std::string file = Project(big);
    const std::string bytes = FileBytes(file);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"set", file, "PLCAddr=3"}, {"export", file, Path("vars.xlsx")}}) {
        SCOPED_TRACE(args[0]);
        const CliResult r = RunLimited(4096, args);
        EXPECT_GT(r.Status, 0) << "ended by a signal";
        EXPECT_NE(r.Err.find(std::strerror(EFBIG)), std::string::npos) << r.Err;
        EXPECT_EQ(FileBytes(file), bytes);
        EXPECT_EQ(NamesIn(Path("")), std::set<std::string>{"p.cloud2"});
    }
}

// A name as long as the system allows can be read, saved and exported to: the
// temporary beside it does not grow with it.
TEST_F(FileCommands, LongestNamesCanBeSavedAndExportedTo)
{
    const std::string file = Project(ProjectBytes(), std::string(248, 'n') + ".cloud2");
    const CliResult r = RunCli({"set", file, "PLCAddr=3"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const CliResult exported = RunCli({"export", file, Path(std::string(250, 'x') + ".xlsx")});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    EXPECT_EQ(NamesIn(Path("")).size(), 2u);
}

} // namespace
