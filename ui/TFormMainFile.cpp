// The project file commands, the export and the variable table files: the
// menu's slots, over ProjectFiles.
#include <QTabWidget>
#include <QUndoStack>

#include "FilePaths.h"
#include "ProjectFile.h"
#include "StrictInt.h"
#include "TFormMain.h"

ProjectFilesView TFormMain::FilesView()
{
    ProjectFilesView view;
    view.Commit = [this] { return Commit(); };
    // The rows of an import are checked against the windows the page shows.
    view.CommitShownPage = [this] { return PageControl1->currentIndex() != 1 || Commit(); };
    view.ShowParams = [this] { PutParams(ShowParams(project_)); };
    view.ShowCaption = [this] { SetCaptionToPath(); };
    view.Unsaved = [this] { return HasUnsavedChanges(); };
    view.Select = [this](const std::vector<int>& rows) { SelectRows(rows); };
    return view;
}

void TFormMain::SetCaptionToPath()
{
    SetCaption(project_.ProjectPath.empty() ? DefaultCaption() : ShownPath(PathText(project_.ProjectPath)));
}

QString TFormMain::DialogFolder() const
{
    return files_.DialogFolder();
}

bool TFormMain::HasUnsavedChanges() const
{
    if (!UndoStack->isClean())
        return true;
    if (PageControl1->currentIndex() != 1)
        return ParamsModified(project_);
    // The communication tab may hold values not committed yet: see what a commit
    // would make of them, without touching the project.
    auto probe = std::make_unique<Project>(project_);
    try {
        CommitParams(*probe, GatherParams());
    } catch (const ConvertError&) {
        return true;
    }
    return ParamsModified(*probe);
}

bool TFormMain::ConfirmDiscard()
{
    return files_.ConfirmDiscard();
}

void TFormMain::NNewClick()
{
    files_.New();
}

void TFormMain::NOpenClick()
{
    files_.Open();
}

bool TFormMain::OpenProject(const QString& path)
{
    return files_.OpenProject(path);
}

bool TFormMain::NSaveClick()
{
    return files_.Save();
}

void TFormMain::NSaveasClick()
{
    files_.SaveAs();
}

void TFormMain::NExportClick()
{
    files_.Export();
}

void TFormMain::NImportTableClick()
{
    files_.ImportTable();
}

void TFormMain::NExportTableClick()
{
    files_.ExportTable();
}
