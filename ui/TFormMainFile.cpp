// The project file commands, the export, the variable table files and
// 最近打开的文件: the menu's slots, over ProjectFiles.
#include <QMenu>
#include <QTabWidget>
#include <QUndoStack>

#include "FilePaths.h"
#include "ProjectFile.h"
#include "Prompter.h"
#include "RecentFiles.h"
#include "StrictInt.h"
#include "TFormMain.h"
#include "Tr.h"

ProjectFilesView TFormMain::FilesView()
{
    ProjectFilesView view;
    view.Commit = [this] { return Commit(); };
    // The rows of an import are checked against the windows the page shows.
    view.CommitShownPage = [this] { return ui.PageControl1->currentIndex() != 1 || Commit(); };
    view.ShowParams = [this] { ui.TabSheet3->Put(ShowParams(project_)); };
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
    if (ui.PageControl1->currentIndex() != 1)
        return ParamsModified(project_);
    // The communication tab may hold values not committed yet: see what a commit
    // would make of them, without touching the project.
    auto probe = std::make_unique<Project>(project_);
    try {
        CommitParams(*probe, ui.TabSheet3->Gather());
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
    // The cloud platform knows each variable by its link name.
    const std::vector<ProjectProblem> names =
        ProblemsOfKinds(CheckProject(project_), {ProblemKind::PartNameEmpty, ProblemKind::PartNameRepeated});
    if (!ProblemsAllow(names, Tr("对接名称有问题，仍然导出吗？"), Tr("仍然导出")))
        return;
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

void TFormMain::SetRecentFiles(RecentFiles* recent)
{
    files_.SetRecentFiles(recent);
}

// The list as it stands when the menu opens: another copy of the program may
// have added to it.
void TFormMain::NRecentShow()
{
    ui.NRecent->clear();
    const QStringList paths = files_.Recent() ? files_.Recent()->Paths() : QStringList();
    for (int i = 0; i < paths.size(); ++i) {
        // Access keys 1 to 8; an & of the path is shown as it is.
        QString label = paths[i];
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = ui.NRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label));
        const QString path = paths[i];
        connect(entry, &QAction::triggered, this, [this, path] { Guarded([this, path] { OpenRecent(path); }); });
    }
    if (paths.isEmpty())
        ui.NRecent->addAction(Tr("（无）"))->setEnabled(false);
}

void TFormMain::OpenRecent(const QString& path)
{
    files_.OpenRecent(path);
}
