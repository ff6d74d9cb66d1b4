// The variable table written as a spreadsheet file: export-table.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Commands.h"
#include "Output.h"
#include "ProjectFile.h"
#include "SafeFile.h"
#include "TableFile.h"
#include "TrText.h"

int RunExportTable(const Invocation& inv)
{
    auto project = std::make_unique<Project>();
    if (!LoadProject(inv.Command, inv.Positional[0], *project))
        return ExitBadInput;
    if (const Message refusal = ExportOntoProjectRefusal(inv.Positional[0], inv.Positional[1]); !refusal.Empty()) {
        Complain(inv.Command, refusal);
        return ExitBadInput;
    }
    if (const Result<> written = WriteTableFile(*project, inv.Positional[1]); !written) {
        Complain(inv.Command, CoreText("导出失败：%1", {written.Error()}));
        return ExitWriteFailed;
    }
    return ExitOk;
}
