/*
 * Examines a project without changing it and returns what is wrong with its device parameters and
 * variables as a list of problems. CheckProject runs CheckParams first and then walks the table
 * once, passing each finding to a Collector that keeps errors and warnings apart and joins them at
 * the end. During the walk, maps remember which record first took an address or a part name, so a
 * later record can be reported against it. The order of the checks is the order of the result, so
 * moving a check moves its message too. The remaining functions filter such a list or build a
 * single problem for a check made elsewhere.
 */
#include "ProjectCheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "CommandTexts.h"
#include "Message.h"
#include "GbkText.h"
#include "Params.h"
#include "RowTexts.h"
#include "VarEntry.h"

namespace {

// The list's columns a problem can name.
constexpr int AddrColumn = 0;
constexpr int PartNameColumn = 4;
constexpr int PeriodColumn = 9;
// First of four adjacent scaling columns: CheckScaling adds 0 to 3 to reach input minimum, input
// maximum, output minimum and output maximum.
constexpr int InMinColumn = 11;

// MODBUS-RTU addresses a PLC answers at; 0 is broadcast, above 247 reserved.
constexpr int HighestStation = 247;

std::string Name(const VarRecord& r)
{
    return GbkToUtf8(r.VarName());
}

Message Column(int column)
{
    return CoreText(ListColumnName(column).Utf8);
}

// Types 3 and 4 are the unsigned and signed 32-bit types, which fill two registers.
bool IsWide(const VarRecord& r)
{
    return r.DataType() == 3 || r.DataType() == 4;
}

// The value of a scaling limit that IsScaleNumber takes; from_chars reads no
// locale and no plus sign.
std::optional<double> ScaleValue(const Gbk& text)
{
    // The format test comes first because from_chars also takes spellings such as "inf" and "nan".
    if (!IsScaleNumber(text))
        return std::nullopt;
    std::string_view v = text.View();
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    double value = 0;
    // The number must use up the whole text. A value beyond the range of double sets error and so
    // counts as no number.
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return value;
}

bool IsWholePort(const std::string& text)
{
    // At most five digits reach stoi, so it can neither throw nor overflow: the largest, 99999, is
    // then turned down by the range test. Leading zeros pass, so "00080" is port 80.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int port = std::stoi(text);
    return port >= 1 && port <= 65535;
}

// Gathers problems in two lists so that errors come out ahead of warnings while each list keeps
// the order in which the checks reported. Param leaves Row and Column at -1, which marks a device
// parameter; Variable leaves Param empty.
class Collector {
public:
    void Param(ProblemSeverity severity, ProblemKind kind, const char* param, Message text)
    {
        ProjectProblem p;
        p.Severity = severity;
        p.Kind = kind;
        p.Param = param;
        p.Text = std::move(text);
        Add(std::move(p));
    }

    void Variable(ProblemSeverity severity, ProblemKind kind, int row, int column, Message text, int other = -1)
    {
        ProjectProblem p;
        p.Severity = severity;
        p.Kind = kind;
        p.Row = row;
        p.Column = column;
        p.Other = other;
        p.Text = std::move(text);
        Add(std::move(p));
    }

    // Moves the lists' contents out, so call it once, after the last check.
    std::vector<ProjectProblem> Result()
    {
        // Each list was filled in its order: parameters, then the variables.
        std::vector<ProjectProblem> all = std::move(errors_);
        all.insert(all.end(), std::make_move_iterator(warnings_.begin()), std::make_move_iterator(warnings_.end()));
        return all;
    }

private:
    void Add(ProjectProblem p) { (p.IsError() ? errors_ : warnings_).push_back(std::move(p)); }

    std::vector<ProjectProblem> errors_;
    std::vector<ProjectProblem> warnings_;
};

// The parameter name of a framing problem's field, as dtuctl set spells it.
const char* ParamOfLabel(const std::string& label)
{
    const std::pair<const char*, const char*> names[] = {
        {"域名", "CloudAddr"}, {"端口号", "CloudPort"}, {"设备ID", "DeviceID"}, {"设备密钥", "DeviceKey"}};
    for (const auto& [l, name] : names)
        if (label == l)
            return name;
    // A label without an entry gives an empty name; the problem is still reported, just without
    // naming its parameter.
    return "";
}

void CheckParams(const Project& project, Collector& out)
{
    const DeviceParams& p = project.Params;
    // Fails for a baud code without an item or for a field beyond its selector, such as parity
    // code 3. The -1 stands where a variable problem carries its record index.
    if (!UnpackUartCode(p.UartCode).Valid())
        out.Param(ProblemSeverity::Error, ProblemKind::UartInvalid, "UartCode",
                  FramingProblemText(project, FramingProblem{"PLC端参数设置", -1}));
    for (const FramingProblem& f : ParamTextProblems(p))
        out.Param(ProblemSeverity::Error, ProblemKind::TextBreaksCommand, ParamOfLabel(f.Field), FramingProblemText(project, f));

    // PLCAddr is a signed 16-bit value, so a typed 40000 is stored as -25536; the negative test
    // below reports it as out of range.
    if (p.PLCAddr == 0)
        out.Param(ProblemSeverity::Warning, ProblemKind::StationBroadcast, "PLCAddr", CoreText("站号 0 为广播地址，PLC 不会应答"));
    else if (p.PLCAddr < 0 || p.PLCAddr > HighestStation)
        out.Param(ProblemSeverity::Warning, ProblemKind::StationOutOfRange, "PLCAddr",
                  CoreText("站号 %1 不在 1～247 之内，PLC 不会应答", {std::to_string(p.PLCAddr)}));
    if (ParamTextValue(p.CloudAddr).empty())
        out.Param(ProblemSeverity::Warning, ProblemKind::CloudAddrEmpty, "CloudAddr", CoreText("域名为空，设备无法连接云平台"));
    const std::string port = ParamTextValue(p.CloudPort);
    // A port that breaks the command framing has already been reported as an error by the loop
    // over ParamTextProblems, so the number test leaves it out instead of adding a warning for the
    // same text.
    if (port.empty())
        out.Param(ProblemSeverity::Warning, ProblemKind::CloudPortInvalid, "CloudPort", CoreText("端口号为空，设备无法连接云平台"));
    else if (!BreaksFraming(port) && !IsWholePort(port))
        out.Param(ProblemSeverity::Warning, ProblemKind::CloudPortInvalid, "CloudPort",
                  CoreText("端口号“%1”不是 1～65535 的数字，设备无法连接云平台", {GbkToUtf8(Gbk(port))}));
    if (ParamTextValue(p.DeviceID).empty())
        out.Param(ProblemSeverity::Warning, ProblemKind::DeviceIdEmpty, "DeviceID", CoreText("设备ID为空，云平台无法识别设备"));
}

// Scaling that cannot work: a limit that is no number, or a range of nothing.
void CheckScaling(const VarRecord& r, int row, Collector& out)
{
    const Gbk limits[] = {r.InMin(), r.InMax(), r.OutMin(), r.OutMax()};
    // Kept across the loop because each maximum is compared with the minimum read one step
    // earlier.
    std::optional<double> values[4];
    for (int box = 0; box < 4; ++box) {
        values[box] = ScaleValue(limits[box]);
        if (!values[box])
            out.Variable(ProblemSeverity::Warning, ProblemKind::ScaleNotNumber, row, InMinColumn + box,
                         CoreText("启用了线性换算，但%1“%2”不是数字", {Column(InMinColumn + box), GbkToUtf8(limits[box])}));
        // Boxes 1 and 3 are the maxima, so the pairs are 0 with 1 and 2 with 3. The comparison is
        // by value: "10" and "10.0" are equal and are reported at the maximum's column. A pair
        // with an unreadable limit is skipped, since that limit has its own warning.
        if (box % 2 == 1 && values[box - 1] && values[box] && *values[box - 1] == *values[box])
            out.Variable(ProblemSeverity::Warning, ProblemKind::ScaleLimitsEqual, row, InMinColumn + box,
                         CoreText("%1与%2相同（%3），线性换算无法进行",
                                  {Column(InMinColumn + box - 1), Column(InMinColumn + box), GbkToUtf8(limits[box])}));
    }
}

} // namespace

std::vector<ProjectProblem> CheckProject(const Project& project)
{
    Collector out;
    CheckParams(project, out);

    const DeviceParams& p = project.Params;
    // The first variable at each coil and at each register; a 32-bit one holds two.
    std::map<int, int> coils, registers;
    // Keyed by the name's GBK bytes, so names repeat only when they match byte for byte.
    std::map<std::string, int> partNames;
    for (int i = 0; i < project.VarCount; ++i) {
        const VarRecord& r = project.Record(i);
        const std::string name = Name(r);

        // Uses the stored 16-bit starts, whereas CommitParams tests against the full numbers as
        // typed.
        if (!AddrInWindow(r.Addr(), r.DataType(), p.PLCVar, p.PLCBVar))
            out.Variable(ProblemSeverity::Error, ProblemKind::AddrOutsideWindow, i, AddrColumn, AddrErrorText(r));
        if (BreaksFraming(r.PartName().View()))
            out.Variable(ProblemSeverity::Error, ProblemKind::TextBreaksCommand, i, PartNameColumn,
                         FramingProblemText(project, FramingProblem{"对接名称", i}));

        // Coils and registers are numbered apart, so coil 5 and register 5 do not collide.
        std::map<int, int>& used = r.IsCoil() ? coils : registers;
        const int first = r.Addr();
        const int last = !r.IsCoil() && IsWide(r) ? first + 1 : first;
        std::optional<int> met;
        for (int a = first; a <= last; ++a) {
            // emplace leaves an existing entry alone, so an address stays with the first record
            // that took it; three variables at one address give two warnings, both naming the
            // first. The loop goes on after a hit so that a wide variable's second register is
            // recorded as well.
            const auto [at, added] = used.emplace(a, i);
            if (!added && !met)
                met = at->second;
        }
        if (met) {
            const VarRecord& other = project.Record(*met);
            // A hit need not mean equal starts. With a 32-bit variable at 10, holding 10 and 11, a
            // later 16-bit one at 11 is an overlap, while a later one at 10 has the same address.
            // One warning per record is given, for the lowest register already taken.
            if (other.Addr() == r.Addr())
                out.Variable(ProblemSeverity::Warning, ProblemKind::SameAddress, i, AddrColumn,
                             CoreText("与第 %1 行变量“%2”的地址相同", {std::to_string(*met + 1), Name(other)}), *met);
            else
                out.Variable(ProblemSeverity::Warning, ProblemKind::RegisterOverlap, i, AddrColumn,
                             CoreText("与第 %1 行变量“%2”占用同一个寄存器（32 位变量占两个寄存器）",
                                      {std::to_string(*met + 1), Name(other)}),
                             *met);
        }
        const std::string part = r.PartName().Bytes();
        // Empty names are kept out of the map, so several of them are each reported as empty and
        // not as repeats of one another.
        if (part.empty()) {
            out.Variable(ProblemSeverity::Warning, ProblemKind::PartNameEmpty, i, PartNameColumn,
                         CoreText("对接名称为空，设备和云平台无法识别这个变量"));
        } else if (const auto [at, added] = partNames.emplace(part, i); !added) {
            out.Variable(ProblemSeverity::Warning, ProblemKind::PartNameRepeated, i, PartNameColumn,
                         CoreText("对接名称“%1”与第 %2 行变量“%3”的相同，云平台无法区分这两个变量",
                                  {GbkToUtf8(r.PartName()), std::to_string(at->second + 1), Name(project.Record(at->second))}),
                         at->second);
        }

        const std::string period = r.Period().Bytes();
        // find_first_not_of finds nothing both in an empty text and in one made of spaces, so
        // either counts as no period.
        if (r.Store() != 0 && period.find_first_not_of(' ') == std::string::npos)
            out.Variable(ProblemSeverity::Warning, ProblemKind::StoreWithoutPeriod, i, PeriodColumn,
                         CoreText("启用了存储，但采集周期为空"));
        // With scaling off the limits are not looked at, whatever the record holds in them.
        if (r.Magnify() != 0)
            CheckScaling(r, i, out);
    }
    return out.Result();
}

bool HasErrors(const std::vector<ProjectProblem>& problems)
{
    return std::any_of(problems.begin(), problems.end(), [](const ProjectProblem& p) { return p.IsError(); });
}

std::vector<ProjectProblem> ProblemsOfKinds(const std::vector<ProjectProblem>& problems,
                                            std::initializer_list<ProblemKind> kinds)
{
    std::vector<ProjectProblem> kept;
    for (const ProjectProblem& p : problems)
        if (std::find(kinds.begin(), kinds.end(), p.Kind) != kinds.end())
            kept.push_back(p);
    return kept;
}

// Does no test itself: the caller has already found the record outside its window, as CommitParams
// does for BadIndex. The index must lie within the table, or Record throws.
ProjectProblem OutsideWindowProblem(const Project& project, int index)
{
    ProjectProblem p;
    p.Severity = ProblemSeverity::Error;
    p.Kind = ProblemKind::AddrOutsideWindow;
    p.Row = index;
    p.Column = AddrColumn;
    p.Text = AddrErrorText(project.Record(index));
    return p;
}
