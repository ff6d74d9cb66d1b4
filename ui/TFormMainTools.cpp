// 工具 → 生产下载…: the station over the saved project, in a window of its own.
#include <QMenu>

#include "Prompter.h"
#include "TFormMain.h"
#include "TFormStation.h"
#include "Tr.h"

void TFormMain::BuildStationMenu()
{
    QMenu* tools = ToolsMenu();
    if (!tools->isEmpty())
        tools->addSeparator();
    NStation = tools->addAction(Tr("生产下载…"));
    Bind(NStation, &QAction::triggered, &TFormMain::NStationClick);
}

// The station configures units from the saved file, so what is shown must be saved.
void TFormMain::NStationClick()
{
    if (project_.ProjectPath.empty() || HasUnsavedChanges()) {
        prompter_.Message(Tr("请先保存项目：生产下载使用保存的项目文件。"));
        return;
    }
    delete FormStation;
    FormStation = new TFormStation(project_.ProjectPath, prompter_, this, StationSettingsPath);
    FormStation->open();
}
