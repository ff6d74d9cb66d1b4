#include "ProjectFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUndoStack>

#include "Export.h"
#include "FilePaths.h"
#include "ProjectFile.h"
#include "Prompter.h"
#include "RecentFiles.h"
#include "RowProblemWords.h"
#include "SafeFile.h"
#include "TableFile.h"
#include "Tr.h"
#include "VarTableEditing.h"

namespace {

const QString ProjectFilter = QStringLiteral("Project File (*.cloud2)");

FileDialogSetup ProjectSaveDialog(const QString& title, const QString& folder)
{
    return {title, ProjectFilter, QStringLiteral("cloud2"), folder, true};
}

// The usual project folder where it is, else the user's Documents on Windows
// (a missing folder would open the dialog in the program's own) and the home
// folder elsewhere.
QString ProjectFolder()
{
#ifdef Q_OS_WIN
    const QString folder = QStringLiteral("C:\\ctlbench2\\project");
    return QFileInfo(folder).isDir() ? folder : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    const QString folder = QDir::home().filePath(QStringLiteral("ctlbench2/project"));
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
#endif
}

} // namespace

ProjectFiles::ProjectFiles(Project& project, Prompter& prompter, VarTableEditing& editing, QUndoStack& history,
                           ProjectFilesView view)
    : project_(project), prompter_(prompter), editing_(editing), history_(history), view_(std::move(view))
{
}

void ProjectFiles::SetRecentFiles(RecentFiles* recent)
{
    recent_ = recent;
}

QString ProjectFiles::DialogFolder() const
{
    if (project_.ProjectPath.empty())
        return RecentFolder().value_or(ProjectFolder());
    return QFileInfo(PathText(project_.ProjectPath)).absolutePath();
}

bool ProjectFiles::ConfirmDiscard()
{
    if (!view_.Unsaved())
        return true;
    switch (prompter_.AskSave(Tr("项目已修改，是否保存？"))) {
    case Prompter::SaveChoice::Save:
        return Save();
    case Prompter::SaveChoice::Discard:
        return true;
    case Prompter::SaveChoice::Cancel:
        break;
    }
    return false;
}

void ProjectFiles::New()
{
    const QString path = prompter_.SaveFile(ProjectSaveDialog(Tr("新建文件"), DialogFolder()));
    if (path.isEmpty())
        return;
    project_.ProjectPath = FilePath(path);
    view_.ShowCaption();
    DeviceParams& p = project_.Params;
    const DeviceParams start;
    p.UartCode = start.UartCode;
    p.PLCAddr = start.PLCAddr;
    p.UploadTime = start.UploadTime;
    p.PLCVar = start.PLCVar;
    p.PLCBVar = start.PLCBVar;
    view_.ShowParams();
    // The table stays; the named file does not hold it until the first save,
    // so the window counts it unsaved whatever the table's history.
    editing_.StartFreshHistory(true);
}

void ProjectFiles::Open()
{
    if (!ConfirmDiscard())
        return;
    FileDialogSetup setup{Tr("打开文件"), ProjectFilter, QString(), DialogFolder(), false};
    const QString path = prompter_.OpenFile(setup);
    if (path.isEmpty())
        return;
    OpenProject(path);
}

bool ProjectFiles::OpenProject(const QString& path)
{
    uint64_t ignored = 0;
    const Result<> read = ReadProjectFile(project_, FilePath(path), &ignored);
    if (!read.Ok()) {
        prompter_.Message(Tr("无法打开项目文件“%1”：\n%2").arg(ShownPath(path), Tr(read.Error())));
        return false;
    }
    project_.ProjectPath = FilePath(QFileInfo(path).absoluteFilePath());
    view_.ShowCaption();
    view_.ShowParams();
    editing_.LoadList();
    MarkSaved(project_);
    editing_.StartFreshHistory(false);
    RememberProject();
    if (ignored > 0)
        prompter_.Message(Tr(TrailingBytesNote(ignored)));
    return true;
}

namespace {

bool WriteAndReport(Project& project, Prompter& prompter, QUndoStack& history)
{
    const Result<> written = WriteProjectFile(project);
    if (!written.Ok()) {
        prompter.Message(Tr("保存项目文件“%1”失败：\n%2")
                             .arg(PathText(project.ProjectPath),
                                  Tr(written.Error())));
        return false;
    }
    MarkSaved(project);
    history.setClean();
    return true;
}

} // namespace

bool ProjectFiles::Save()
{
    if (!view_.Commit())
        return false;
    const std::string previous = project_.ProjectPath;
    if (project_.ProjectPath.empty()) {
        const QString path = prompter_.SaveFile(ProjectSaveDialog(Tr("保存文件为"), DialogFolder()));
        if (path.isEmpty())
            return false;
        project_.ProjectPath = FilePath(path);
        view_.ShowCaption();
    }
    if (WriteAndReport(project_, prompter_, history_)) {
        RememberProject();
        return true;
    }
    // Nothing was written: a new name does not stick.
    if (previous.empty()) {
        project_.ProjectPath = previous;
        view_.ShowCaption();
    }
    return false;
}

void ProjectFiles::SaveAs()
{
    const QString path = prompter_.SaveFile(ProjectSaveDialog(Tr("另存文件为"), DialogFolder()));
    if (path.isEmpty())
        return;
    if (!view_.Commit())
        return;
    const std::string previous = project_.ProjectPath;
    project_.ProjectPath = FilePath(path);
    view_.ShowCaption();
    if (!WriteAndReport(project_, prompter_, history_)) {
        project_.ProjectPath = previous;
        view_.ShowCaption();
        return;
    }
    RememberProject();
}

bool ProjectFiles::NotOntoProject(const QString& path)
{
    const Message refusal = ExportOntoProjectRefusal(project_.ProjectPath, FilePath(path));
    if (!refusal.Empty())
        prompter_.Message(Tr(refusal));
    return refusal.Empty();
}

bool ProjectFiles::ExportTargetAllowed(const QString& path)
{
    if (!NotOntoProject(path))
        return false;
    return !QFileInfo::exists(path) || prompter_.Confirm(Tr("文件已存在，是否覆盖？"));
}

void ProjectFiles::Export()
{
    // Proposed: the project's name with .xlsx, beside it.
    QString proposed = DialogFolder();
    if (!project_.ProjectPath.empty()) {
        const QFileInfo project(PathText(project_.ProjectPath));
        proposed = QDir(project.absolutePath()).filePath(project.completeBaseName() + QStringLiteral(".xlsx"));
    }
    FileDialogSetup setup{Tr("导出云文件"), QStringLiteral("export File (*.xlsx)"), QStringLiteral("xlsx"),
                        proposed, false};
    const QString path = prompter_.SaveFile(setup);
    if (path.isEmpty() || !ExportTargetAllowed(path))
        return;
    // The page's values are stored once the workbook has started, as before any
    // other command that needs them.
    bool started = false;
    bool committed = false;
    const Result<> saved = ExportWorkbook(project_, FilePath(path), [&] {
        started = true;
        return committed = view_.Commit();
    });
    if (!started) {
        prompter_.Message(Tr("启动 Excel 出错, 可能是没有安装Excel."));
        return;
    }
    if (!committed)
        return;
    if (!saved) {
        prompter_.Message(Tr("导出云文件“%1”失败：\n%2").arg(ShownPath(path), Tr(saved.Error())));
        return;
    }
    prompter_.Message(Tr("云文件导出成功！"));
}

namespace {

// Functions, not constants: a text is translated once the language is installed.
QString TableOpenFilter() { return Tr("变量表 (*.xlsx *.csv);;Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)"); }
QString TableSaveFilter() { return Tr("Excel 工作簿 (*.xlsx);;CSV 文件（UTF-8） (*.csv)"); }

} // namespace

void ProjectFiles::ImportTable()
{
    const QString path = prompter_.OpenFile(
        {Tr("导入变量表"), TableOpenFilter(), QString(), DialogFolder(), false});
    if (path.isEmpty())
        return;
    const Result<std::vector<SheetRow>> rows = ReadTableFile(FilePath(path));
    if (!rows) {
        prompter_.Message(Tr("无法读取变量表“%1”：\n%2").arg(ShownPath(path), Tr(rows.Error())));
        return;
    }
    TableMode mode = TableMode::Replace;
    if (project_.VarCount > 0) {
        const Prompter::ImportChoice choice = prompter_.AskImportMode(
            Tr("变量表中已有 %1 个变量。导入的变量是替换它们，还是追加在后面？", project_.VarCount).arg(project_.VarCount));
        if (choice == Prompter::ImportChoice::Cancel)
            return;
        mode = choice == Prompter::ImportChoice::Append ? TableMode::Append : TableMode::Replace;
    }
    // The rows are checked against the windows the communication tab shows.
    if (!view_.CommitShownPage())
        return;
    const SheetImport import = ParseSheetRows(*rows, true, project_, mode);
    if (!import.Ok()) {
        prompter_.Report(RowProblemHeadline(Tr("变量表“%1”有错误，没有导入任何变量：").arg(ShownPath(path)), import),
                         RowProblemDetails(import));
        return;
    }
    // One undoable step: a replace takes the old rows out and puts the new ones in.
    const int count = static_cast<int>(import.Records.size());
    const int at = editing_.Import(import.Records, mode);
    view_.Select({at});  // the first imported row, current and alone
    QString done = Tr("已导入 %1 个变量。", count).arg(count);
    if (!import.IgnoredColumns.empty()) {
        QStringList names;
        for (const std::string& name : import.IgnoredColumns)
            names << QString::fromStdString(name);
        done += Tr("\n忽略了不认识的列：%1").arg(names.join(Tr("、")));
    }
    prompter_.Message(done);
}

void ProjectFiles::ExportTable()
{
    // Proposed: <project>-变量表.xlsx beside the project, never the cloud file's name.
    QString proposed = DialogFolder();
    if (!project_.ProjectPath.empty()) {
        const QFileInfo project(PathText(project_.ProjectPath));
        proposed = QDir(project.absolutePath()).filePath(project.completeBaseName() + Tr("-变量表.xlsx"));
    }
    const QString path = prompter_.SaveFile(
        {Tr("导出变量表"), TableSaveFilter(), QStringLiteral("xlsx"), proposed, true});
    if (path.isEmpty() || !NotOntoProject(path))
        return;
    if (const Result<> written = WriteTableFile(project_, FilePath(path)); !written) {
        prompter_.Message(Tr("导出变量表“%1”失败：\n%2").arg(ShownPath(path), Tr(written.Error())));
        return;
    }
    prompter_.Message(Tr("已导出 %1 个变量到“%2”。", project_.VarCount).arg(project_.VarCount).arg(ShownPath(path)));
}

void ProjectFiles::RememberProject()
{
    if (recent_ && !project_.ProjectPath.empty())
        recent_->Add(PathText(project_.ProjectPath));
}

std::optional<QString> ProjectFiles::RecentFolder() const
{
    if (!recent_)
        return std::nullopt;
    const QStringList paths = recent_->Paths();
    if (paths.isEmpty())
        return std::nullopt;
    const QString folder = QFileInfo(paths.front()).absolutePath();
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

void ProjectFiles::OpenRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        prompter_.Message(Tr("项目文件“%1”已不存在，已从最近打开的文件中移除。").arg(ShownPath(path)));
        if (recent_)
            recent_->Remove(path);
        return;
    }
    if (!ConfirmDiscard())
        return;
    OpenProject(path);
}
