// 最近打开的文件: the projects opened and saved last.
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "FilePaths.h"
#include "Prompter.h"
#include "RecentFiles.h"
#include "TFormMain.h"
#include "Tr.h"

void TFormMain::SetRecentFiles(RecentFiles* recent)
{
    recent_ = recent;
}

void TFormMain::RememberProject()
{
    if (recent_ && !project_.ProjectPath.empty())
        recent_->Add(PathText(project_.ProjectPath));
}

std::optional<QString> TFormMain::RecentFolder() const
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

// The list as it stands when the menu opens: another copy of the program may
// have added to it.
void TFormMain::NRecentShow()
{
    NRecent->clear();
    const QStringList paths = recent_ ? recent_->Paths() : QStringList();
    for (int i = 0; i < paths.size(); ++i) {
        // Access keys 1 to 8; an & of the path is shown as it is.
        QString label = paths[i];
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = NRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(label));
        const QString path = paths[i];
        connect(entry, &QAction::triggered, this, [this, path] { Guarded([this, path] { OpenRecent(path); }); });
    }
    if (paths.isEmpty())
        NRecent->addAction(Tr("（无）"))->setEnabled(false);
}

void TFormMain::OpenRecent(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        prompter_.Message(Tr("项目文件“%1”已不存在，已从最近打开的文件中移除。").arg(path));
        if (recent_)
            recent_->Remove(path);
        return;
    }
    if (!ConfirmDiscard())
        return;
    OpenProject(path);
}
