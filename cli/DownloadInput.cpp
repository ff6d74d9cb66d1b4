/*
 * Prepares a project for a download and words what is reported about it. LoadDownloadInput parses
 * the --set texts, loads the project, commits the values into it and then checks the framing of
 * the resulting texts, stopping at the first step that fails. The Project is changed in place, so
 * a caller can hand it on to ShownCommands, CheckLine or WarnBeforeDownload. Refusals are told
 * through Complain before false is returned, so a caller need only stop.
 */
#include "DownloadInput.h"

#include "Download.h"
#include "KeyMask.h"
#include "GbkText.h"
#include "Output.h"
#include "RowTexts.h"
#include "TrText.h"

bool ParseAssignments(const std::string& command, const std::vector<std::string>& texts,
                      std::vector<ParamAssignment>& out)
{
    for (const std::string& text : texts) {
        Result<ParamAssignment> a = ParseAssignment(text);
        if (!a) {
            Complain(command, a.Error());
            return false;
        }
        out.push_back(std::move(a).Value());
    }
    return true;
}

bool CommitAssignments(const std::string& command, Project& project, const std::vector<ParamAssignment>& assignments)
{
    const Result<AssignNotes> notes = AssignParams(project, assignments);
    if (!notes) {
        Complain(command, notes.Error());
        return false;
    }
    for (const Message& note : *notes)
        Complain(command, note);
    return true;
}

bool LoadDownloadInput(const Invocation& inv, Project& project)
{
    std::vector<ParamAssignment> assignments;
    // Parsing needs no project, so a malformed --set is refused before the file is read.
    if (!ParseAssignments(inv.Command, inv.Values("--set"), assignments))
        return false;
    if (!LoadProject(inv.Command, inv.Positional.at(0), project))
        return false;
    if (!CommitAssignments(inv.Command, project, assignments))
        return false;
    // Runs last because a --set value can itself bring in a text that breaks the framing; checking
    // the loaded file alone would miss it.
    if (const std::optional<FramingProblem> problem = CheckCommandTexts(project)) {
        Complain(inv.Command, FramingProblemText(project, *problem));
        return false;
    }
    return true;
}

std::vector<std::string> ShownCommands(const Project& project, bool showSecrets)
{
    std::vector<std::string> commands = BuildDownloadCommands(project);
    if (!showSecrets)
        for (std::string& command : commands)
            command = MaskKey(command);
    return commands;
}

bool FastOptions(const Invocation& inv, DownloadOptions& options)
{
    options.Fast = inv.Has("--fast");
    if (!inv.Has("--gap"))
        return true;
    if (!options.Fast) {
        Complain(inv.Command, TrText("--gap 只能与 --fast 一起使用"));
        return false;
    }
    const std::string text = inv.Value("--gap");
    // At most five digits keep std::stoi within int, and allowing digits alone rules out signs and
    // spaces: 60000 passes, 60001 fails the range test, and 100000 is already refused for its
    // length.
    const bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(text) > 60000) {
        Complain(inv.Command, CoreText("--gap 的值“%1”不正确，应为 0 到 60000 的毫秒数", {text}));
        return false;
    }
    options.GapMs = std::stoi(text);
    return true;
}

namespace {

std::string SeverityText(const ProjectProblem& problem)
{
    return problem.IsError() ? TrText("错误：") : TrText("警告：");
}

} // namespace

std::string CheckLine(const Project& project, const ProjectProblem& problem)
{
    const std::string text = SeverityText(problem) + EscapeControls(TrText(problem.Text));
    // A negative Row marks a device parameter, which has no record to look up; table rows count
    // from 0 and are shown from 1.
    if (problem.Row < 0)
        return "-\t-\t" + problem.Param + '\t' + text;
    return std::to_string(problem.Row + 1) + '\t' + FileText(project.Record(problem.Row).VarName()) + '\t'
           + ListColumnName(problem.Column).Utf8 + '\t' + text;
}

bool WarnBeforeDownload(const Invocation& inv, const Project& project, const std::vector<ProjectProblem>& problems)
{
    for (const ProjectProblem& p : problems) {
        const Message place =
            p.Row < 0 ? Verbatim(p.Param)
                      : CoreText("第 %1 行变量“%2”的%3", {std::to_string(p.Row + 1), GbkToUtf8(project.Record(p.Row).VarName()),
                                                         CoreText(ListColumnName(p.Column).Utf8)});
        Complain(inv.Command, CoreText("警告：%1：%2", {place, p.Text}));
    }
    // The warnings have been told by now either way; --strict only decides whether they also stop
    // the download.
    if (problems.empty() || !inv.Has("--strict"))
        return true;
    Complain(inv.Command, TrText("项目有警告，--strict 时不下载"));
    return false;
}
