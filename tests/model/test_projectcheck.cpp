// The whole-project check: each problem told once, at its variable or parameter,
// errors first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ProjectCheck.h"

namespace {

// A project the check finds nothing in: a station, a server, a device ID, and
// two variables with their own link names.
std::unique_ptr<Project> CleanProject()
{
    // The register sits exactly on PLCVar, the first address of its window: at 100 it passes,
    // while a case below moves it to 99 and expects an error. Nothing here may trouble the check,
    // because the table of cases expects exactly one problem after one change.
    auto p = std::make_unique<Project>();
    p->Params.PLCAddr = 1;
    p->Params.PLCVar = 100;
    SetParamText(p->Params.CloudAddr, "iot.example.com");
    SetParamText(p->Params.CloudPort, "1883");
    SetParamText(p->Params.DeviceID, "DTU-1");
    // Fills the next slot and raises VarCount in one step, so the order of the calls gives the
    // rows: t1 is row 0 and v1 is row 1. The cases rely on those two rows and on the link names
    // D100 and M3. The period is filled too, so the storage case has to clear it.
    const auto add = [&](unsigned type, uint16_t addr, const char* name, const char* part) {
        VarRecord& r = p->VarTable[p->VarCount++];
        r.SetDataType(type);
        r.SetAddr(addr);
        r.SetText(VarRecord::VarNameField, Gbk(name));
        r.SetText(VarRecord::PartNameField, Gbk(part));
        r.SetText(VarRecord::PeriodField, Gbk("5"));
    };
    add(1, 100, "t1", "D100");
    add(0, 3, "v1", "M3");
    return p;
}

// Appends a variable behind those already there and returns its record, so that a caller can go on
// to change it, as with Scaling(Add(...), ...). After CleanProject the first one added is row 2
// and the next row 3. Unlike the lambda above it sets no period, so a test that also turns storage
// on must set one.
VarRecord& Add(Project& p, unsigned type, uint16_t addr, const char* name, const char* part)
{
    VarRecord& r = p.VarTable[p.VarCount++];
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetText(VarRecord::VarNameField, Gbk(name));
    r.SetText(VarRecord::PartNameField, Gbk(part));
    return r;
}

// Turns scaling on and writes the four limits as texts, minimum before maximum and input before
// output. They stay texts so that a case can pass limits that are equal as numbers but written
// differently, such as "10" and "10.0" or "+5" and "5", or one that is refused as a number, such
// as "1e3".
void Scaling(VarRecord& r, const char* inMin, const char* inMax, const char* outMin, const char* outMax)
{
    r.SetMagnify(1);
    r.SetText(VarRecord::InMinField, Gbk(inMin));
    r.SetText(VarRecord::InMaxField, Gbk(inMax));
    r.SetText(VarRecord::OutMinField, Gbk(outMin));
    r.SetText(VarRecord::OutMaxField, Gbk(outMax));
}

TEST(ProjectCheckTest, ACleanProjectHasNoProblem)
{
    EXPECT_TRUE(CheckProject(*CleanProject()).empty());
}

// Each case spoils the clean project once; the check finds that one problem,
// where it is.
TEST(ProjectCheckTest, EachProblemIsFoundAtItsPlace)
{
    // The expected place has two forms. A parameter problem has Row and Column -1 and the field's
    // name in Param; a variable problem has a row and column counted from 0 and an empty Param.
    // Says is only a part of the message, searched for within it.
    struct Case {
        const char* Label;
        std::function<void(Project&)> Spoil;
        ProblemSeverity Severity;
        ProblemKind Kind;
        int Row, Column;
        const char* Param;
        const char* Says;
    };
    using S = ProblemSeverity;
    using K = ProblemKind;
    // Rows in the messages count from 1 while Row counts from 0, so a problem that refers to
    // record 0 says "第 1 行". With PLCVar at 100 the register fails at 99 and at 228, which is 100
    // + 128. When two variables clash, the later one in the table carries the problem and the text
    // names the earlier one.
    const Case cases[] = {
        {"serial settings no selector holds", [](Project& p) { p.Params.UartCode = 0x0010; }, S::Error, K::UartInvalid,
         -1, -1, "UartCode", "PLC端参数设置无效"},
        {"comma in the key", [](Project& p) { SetParamText(p.Params.DeviceKey, "a,b"); }, S::Error,
         K::TextBreaksCommand, -1, -1, "DeviceKey", "设备密钥中含有逗号"},
        {"line end in the address", [](Project& p) { SetParamText(p.Params.CloudAddr, "a\r\nb"); }, S::Error,
         K::TextBreaksCommand, -1, -1, "CloudAddr", "域名中含有逗号"},
        {"register below its window", [](Project& p) { p.Record(0).SetAddr(99); }, S::Error, K::AddrOutsideWindow, 0, 0,
         "", "\"t1\"变量地址超过范围，请修改！"},
        {"register at its window's end passes, past it not", [](Project& p) { p.Record(0).SetAddr(228); }, S::Error,
         K::AddrOutsideWindow, 0, 0, "", "\"t1\""},
        {"coil in the register window", [](Project& p) { p.Record(1).SetAddr(150); }, S::Error, K::AddrOutsideWindow, 1, 0,
         "", "\"v1\"变量地址超过范围"},
        {"comma in a link name", [](Project& p) { p.Record(1).SetText(VarRecord::PartNameField, Gbk("M,3")); }, S::Error,
         K::TextBreaksCommand, 1, 4, "", "变量“v1”的对接名称中含有逗号"},
        {"station 0", [](Project& p) { p.Params.PLCAddr = 0; }, S::Warning, K::StationBroadcast, -1, -1, "PLCAddr",
         "站号 0 为广播地址"},
        {"station 248", [](Project& p) { p.Params.PLCAddr = 248; }, S::Warning, K::StationOutOfRange, -1, -1, "PLCAddr",
         "站号 248 不在 1～247 之内"},
        {"station -1", [](Project& p) { p.Params.PLCAddr = -1; }, S::Warning, K::StationOutOfRange, -1, -1, "PLCAddr",
         "站号 -1"},
        {"no server address", [](Project& p) { SetParamText(p.Params.CloudAddr, ""); }, S::Warning, K::CloudAddrEmpty,
         -1, -1, "CloudAddr", "域名为空"},
        {"no port", [](Project& p) { SetParamText(p.Params.CloudPort, ""); }, S::Warning, K::CloudPortInvalid, -1, -1,
         "CloudPort", "端口号为空"},
        {"port 65536", [](Project& p) { SetParamText(p.Params.CloudPort, "65536"); }, S::Warning, K::CloudPortInvalid, -1,
         -1, "CloudPort", "端口号“65536”不是 1～65535 的数字"},
        {"port 0", [](Project& p) { SetParamText(p.Params.CloudPort, "0"); }, S::Warning, K::CloudPortInvalid, -1, -1,
         "CloudPort", "端口号“0”"},
        {"no device ID", [](Project& p) { SetParamText(p.Params.DeviceID, ""); }, S::Warning, K::DeviceIdEmpty, -1, -1,
         "DeviceID", "设备ID为空"},
        {"no link name", [](Project& p) { p.Record(1).SetText(VarRecord::PartNameField, Gbk("")); }, S::Warning,
         K::PartNameEmpty, 1, 4, "", "对接名称为空"},
        {"a link name twice", [](Project& p) { p.Record(1).SetText(VarRecord::PartNameField, Gbk("D100")); }, S::Warning,
         K::PartNameRepeated, 1, 4, "", "对接名称“D100”与第 1 行变量“t1”的相同"},
        {"two registers at one address", [](Project& p) { Add(p, 2, 100, "t2", "D100b"); }, S::Warning,
         K::SameAddress, 2, 0, "", "与第 1 行变量“t1”的地址相同"},
        {"two coils at one address", [](Project& p) { Add(p, 0, 3, "v2", "M3b"); }, S::Warning, K::SameAddress, 2, 0, "",
         "与第 2 行变量“v1”的地址相同"},
        {"a register inside a 32-bit variable",
         [](Project& p) {
             // Type 3 makes t1 take two registers, 100 and 101, so t2 at 101 lies on its second
             // half. The start addresses differ, which makes this an overlap and not SameAddress.
             p.Record(0).SetDataType(3);
             Add(p, 1, 101, "t2", "D101");
         },
         S::Warning, K::RegisterOverlap, 2, 0, "", "与第 1 行变量“t1”占用同一个寄存器"},
        {"a 32-bit variable whose second register is taken",
         [](Project& p) {
             // The other way round: w starts at 101, where nothing else starts, but its second
             // register is 102, which t2 holds already. t1 takes only 100 here and stays out of
             // it.
             Add(p, 1, 102, "t2", "D102");
             Add(p, 4, 101, "w", "W");
         },
         S::Warning, K::RegisterOverlap, 3, 0, "", "与第 3 行变量“t2”占用同一个寄存器"},
        {"storage without a period",
         [](Project& p) {
             // Both steps are needed: the clean project has a period of 5, and an empty period
             // alone is no problem while storage is off.
             p.Record(0).SetStore(1);
             p.Record(0).SetText(VarRecord::PeriodField, Gbk(""));
         },
         S::Warning, K::StoreWithoutPeriod, 0, 9, "", "启用了存储，但采集周期为空"},
        {"input range of nothing", [](Project& p) { Scaling(p.Record(0), "10", "10.0", "0", "100"); }, S::Warning,
         K::ScaleLimitsEqual, 0, 12, "", "输入最小值与输入最大值相同（10.0）"},
        {"output range of nothing", [](Project& p) { Scaling(p.Record(0), "0", "100", "+5", "5"); }, S::Warning,
         K::ScaleLimitsEqual, 0, 14, "", "输出最小值与输出最大值相同"},
        {"a limit that is no number", [](Project& p) { Scaling(p.Record(0), "0", "1e3", "0", "100"); }, S::Warning,
         K::ScaleNotNumber, 0, 12, "", "输入最大值“1e3”不是数字"},
    };
    // Each case gets a fresh clean project, so no change carries over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        std::unique_ptr<Project> p = CleanProject();
        c.Spoil(*p);
        const std::vector<ProjectProblem> problems = CheckProject(*p);
        // All messages are joined so that a wrong count shows what was found, not just how many.
        std::string texts;
        for (const ProjectProblem& x : problems)
            texts += Chinese(x.Text) + "\n";
        // Has to be an ASSERT: problems[0] is read next and would not exist in an empty list. A
        // failure here also ends the remaining cases.
        ASSERT_EQ(problems.size(), 1u) << texts;
        const ProjectProblem& found = problems[0];
        EXPECT_EQ(found.Severity, c.Severity);
        EXPECT_EQ(found.Kind, c.Kind);
        EXPECT_EQ(found.Row, c.Row);
        EXPECT_EQ(found.Column, c.Column);
        EXPECT_EQ(found.Param, c.Param);
        EXPECT_NE(Chinese(found.Text).find(c.Says), std::string::npos) << Chinese(found.Text);
        // With a single problem in the list, HasErrors must be true exactly when that problem is
        // an error; warnings alone do not count.
        EXPECT_EQ(HasErrors(problems), c.Severity == S::Error);
    }
}

// Scaling that is off, and storage that is off, are not looked at.
TEST(ProjectCheckTest, ScalingAndPeriodCountOnlyWhenOn)
{
    // Scaling switches itself on, so SetMagnify(0) must come after it. The limits left behind
    // would be wrong twice, "x" as no number and 1 to 1 as an empty range, yet neither is
    // reported.
    std::unique_ptr<Project> p = CleanProject();
    Scaling(p->Record(0), "x", "x", "1", "1");
    p->Record(0).SetMagnify(0);
    p->Record(1).SetText(VarRecord::PeriodField, Gbk(""));
    EXPECT_TRUE(CheckProject(*p).empty());
}

// Everything at once: the errors first, then the warnings; each list the
// parameters first, then the variables in table order and their columns.
TEST(ProjectCheckTest, SeveralProblemsAreListedAllAtOnceInOrder)
{
    // The changes are made in a different order from the expected list, so the order found comes
    // from the check. Seven problems result: two errors, then five warnings.
    std::unique_ptr<Project> p = CleanProject();
    p->Params.PLCAddr = 0;
    SetParamText(p->Params.DeviceKey, "k,1");
    p->Record(0).SetText(VarRecord::PartNameField, Gbk(""));
    p->Record(1).SetAddr(200);
    // t2 becomes row 2. Its address 101 is free at this point, so only its link name is a problem.
    Add(*p, 1, 101, "t2", "M3");                 // the coil's link name again
    // t3 becomes row 3 and starts at 101 just as t2 does. Type 3 takes two registers, but the
    // expected list has SameAddress only, with no RegisterOverlap for the same pair.
    Scaling(Add(*p, 3, 101, "t3", "D"), "1", "1", "0", "1");  // on t2's register
    const std::vector<ProjectProblem> problems = CheckProject(*p);
    // Kind and row are enough to fix the order, and comparing whole lists also catches a problem
    // too many or too few.
    std::vector<std::pair<ProblemKind, int>> found;
    for (const ProjectProblem& x : problems)
        found.emplace_back(x.Kind, x.Row);
    const std::vector<std::pair<ProblemKind, int>> expected = {
        {ProblemKind::TextBreaksCommand, -1}, {ProblemKind::AddrOutsideWindow, 1}, {ProblemKind::StationBroadcast, -1},
        {ProblemKind::PartNameEmpty, 0},      {ProblemKind::PartNameRepeated, 2},  {ProblemKind::SameAddress, 3},
        {ProblemKind::ScaleLimitsEqual, 3},
    };
    EXPECT_EQ(found, expected);
    // Other is the row of the earlier variable, counted from 0: the repeated link name M3 points
    // to the coil in row 1, the shared address 101 to t2 in row 2.
    EXPECT_EQ(problems[4].Other, 1);
    EXPECT_EQ(problems[5].Other, 2);
    EXPECT_EQ(ProblemsOfKinds(problems, {ProblemKind::PartNameEmpty, ProblemKind::PartNameRepeated}).size(), 2u);
}

} // namespace
