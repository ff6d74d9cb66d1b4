// The commands on a project file: show, check, set, commands, export.
#include <memory>
#include <utility>

#include "Commands.h"
#include "Download.h"
#include "DownloadInput.h"
#include "Export.h"
#include "GbkText.h"
#include "Output.h"
#include "Params.h"
#include "ProjectCheck.h"
#include "ProjectFile.h"
#include "RowTexts.h"
#include "TrText.h"

namespace {

std::string TabLine(const RowCells& cells)
{
    std::string line = FileText(cells[0]);
    for (size_t i = 1; i < cells.size(); ++i)
        line += '\t' + FileText(cells[i]);
    return line;
}

} // namespace

int RunShow(const Invocation& inv)
{
    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    // The values the file holds, the numbers as the communication tab shows them
    // after Open.
    const ParamsEntry e = ShowParams(*project);
    const std::pair<const char*, std::string> params[] = {
        {"UartCode", std::to_string(project->Params.UartCode)},
        {"PLCAddr", FileText(Gbk(e.PLCAddrText))},
        {"PLCVar", FileText(Gbk(e.PLCVarText))},
        {"PLCBVar", FileText(Gbk(e.PLCBVarText))},
        {"UploadTime", std::to_string(project->Params.UploadTime)},
        {"CloudAddr", FileText(Gbk(e.CloudAddrText))},
        {"CloudPort", FileText(Gbk(e.CloudPortText))},
        {"DeviceID", FileText(Gbk(e.DeviceIDText))},
        {"DeviceKey", inv.Has("--show-secrets") ? FileText(Gbk(e.DeviceKeyText)) : SecretMask},
        {"VarCount", std::to_string(project->VarCount)},
    };
    std::string out;
    for (const auto& [name, value] : params)
        out += std::string(name) + '\t' + value + '\n';
    out += '\n';
    out += TabLine(ListHeader()) + '\n';
    for (int i = 0; i < project->VarCount; ++i)
        out += TabLine(OpenRowTexts(project->Record(i))) + '\n';
    Print(out);
    // The spin box of the window holds 6 to 3000 only: a value outside is shown,
    // saved and downloaded as the nearer end.
    const int upload = project->Params.UploadTime;
    if (upload != LimitUploadTime(upload))
        Complain(inv.Command, CoreText("UploadTime %1 不在 6–3000 之内，窗口和下载按 %2 处理",
                                       {std::to_string(upload), std::to_string(LimitUploadTime(upload))}));
    return ExitOk;
}

int RunCheck(const Invocation& inv)
{
    // Every problem at once; what the download refuses is an error, so that a
    // script's `check || exit 2` stops what the download would refuse.
    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    const std::vector<ProjectProblem> problems = CheckProject(*project);
    if (problems.empty()) {
        PrintLine("OK");
        return ExitOk;
    }
    std::string out;
    for (const ProjectProblem& p : problems)
        out += CheckLine(*project, p) + '\n';
    Print(out);
    if (HasErrors(problems)) {
        Complain(inv.Command, TrText("项目有错误，下载会拒绝它"));
        return ExitBadInput;
    }
    if (inv.Has("--strict")) {
        Complain(inv.Command, TrText("项目有警告（--strict）"));
        return ExitBadInput;
    }
    return ExitOk;
}

int RunSet(const Invocation& inv)
{
    std::vector<ParamAssignment> assignments;
    const std::vector<std::string> texts(inv.Positional.begin() + 1, inv.Positional.end());
    if (!ParseAssignments(inv.Command, texts, assignments))
        return ExitBadInput;
    ProjectLock lock;
    if (!LockProject(inv.Command, inv.Positional[0], lock))
        return ExitWriteFailed;
    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    if (!CommitAssignments(inv.Command, *project, assignments))
        return ExitBadInput;
    // What the download would refuse is not stored; the variables' own texts are
    // left to check and commands, since set cannot mend them.
    if (const std::optional<FramingProblem> problem = CheckParamTexts(project->Params)) {
        Complain(inv.Command, FramingProblemText(*project, *problem));
        return ExitBadInput;
    }
    const Result<> written = WriteProjectFile(*project);
    if (!written.Ok()) {
        Complain(inv.Command, written.Error());
        return ExitWriteFailed;
    }
    return ExitOk;
}

int RunCommands(const Invocation& inv)
{
    auto project = std::make_unique<Project>();
    if (!LoadDownloadInput(inv, *project))
        return ExitBadInput;
    for (const std::string& command : ShownCommands(*project, inv.Has("--show-secrets")))
        Print(command);
    return ExitOk;
}

int RunExport(const Invocation& inv)
{
    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    if (!CommitAssignments(inv.Command, *project, {}))
        return ExitBadInput;
    if (const Message refusal = ExportOntoProjectRefusal(inv.Positional[0], inv.Positional[1]); !refusal.Empty()) {
        Complain(inv.Command, refusal);
        return ExitBadInput;
    }
    if (const Result<> exported = ExportWorkbook(*project, inv.Positional[1]); !exported) {
        Complain(inv.Command, CoreText("导出失败：%1", {exported.Error()}));
        return ExitWriteFailed;
    }
    return ExitOk;
}
