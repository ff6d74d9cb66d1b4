// The variable table read from a spreadsheet file: import-table (with Qt for
// the cells' checks and the counted texts).
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Commands.h"
#include "Output.h"
#include "ProjectFile.h"
#include "ProjectLock.h"
#include "SafeFile.h"
#include "TableFile.h"
#include "Tr.h"

// The lock is taken before the project is read and is held by a local until the return, so
// reading, changing and writing are one turn. A refusal on the way returns before
// WriteProjectFile.
int RunImportTable(const Invocation& inv)
{
    const std::string& file = inv.Positional[0];
    ProjectLock lock;
    if (!LockProject(inv.Command, file, lock))
        return ExitWriteFailed;
    auto project = std::make_unique<Project>();
    std::error_code ec;
    // A path of UTF-8 text: from a plain string Windows would read it in its code page.
    if (std::filesystem::exists(std::filesystem::path(std::u8string(file.begin(), file.end())), ec)) {
        if (!LoadProject(inv.Command, file, *project))
            return ExitBadInput;
    } else {
        project->ProjectPath = file;  // a new project with the start values
    }
    const Result<std::vector<SheetRow>> rows = ReadTableFile(inv.Positional[1]);
    if (!rows) {
        Complain(inv.Command, rows.Error());
        return ExitBadInput;
    }
    const TableMode mode = inv.Has("--append") ? TableMode::Append : TableMode::Replace;
    const SheetImport import = ParseSheetRows(*rows, true, *project, mode);
    // An unknown column is only reported; the import goes on without it.
    for (const std::string& column : import.IgnoredColumns)
        Complain(inv.Command, CoreText("忽略不认识的列“%1”", {column}));
    if (!import.Ok()) {
        // Flushed first so that earlier output keeps its place when both streams go to one log.
        std::fflush(stdout);
        for (const SheetProblem& p : import.Problems) {
            // A problem with no row number leaves the first field empty but keeps its tab, so the
            // column name and reason stay in fields two and three.
            const std::string row = p.Row > 0 ? std::to_string(p.Row) : std::string();
            std::fprintf(stderr, "%s\t%s\t%s\n", row.c_str(), p.Column.c_str(), EscapeControls(TrText(p.Reason)).c_str());
        }
        // The two leading tabs put this text in the reason field.
        if (import.UnlistedProblems > 0)
            std::fputs(Tr("\t\t另有 %1 处错误未列出\n", import.UnlistedProblems).arg(import.UnlistedProblems).toStdString().c_str(), stderr);
        Complain(inv.Command, TrText("变量表有错误，项目文件没有改动"));
        return ExitBadInput;
    }
    // Reached only when no row has a problem, so a table is applied whole or not at all.
    ApplyTableRows(*project, import.Records, mode);
    const Result<> written = WriteProjectFile(*project);
    if (!written.Ok()) {
        Complain(inv.Command, written.Error());
        return ExitWriteFailed;
    }
    // VarCount is read after the rows are applied, so the second number is the new total.
    PrintLine(Tr("已导入 %1 个变量，共 %2 个", static_cast<long long>(import.Records.size()))
                  .arg(import.Records.size())
                  .arg(project->VarCount)
                  .toStdString());
    return ExitOk;
}
