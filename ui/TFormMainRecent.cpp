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
    files_.SetRecentFiles(recent);
}

// The list as it stands when the menu opens: another copy of the program may
// have added to it.
void TFormMain::NRecentShow()
{
    NRecent->clear();
    const QStringList paths = files_.Recent() ? files_.Recent()->Paths() : QStringList();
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
    files_.OpenRecent(path);
}
