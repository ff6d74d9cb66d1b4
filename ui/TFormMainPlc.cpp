// The menu 工具: 读取PLC, the table read from the PLC through the window's port
// into the list's column 当前值; 生产下载…, the station over the saved project.
#include <QAction>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include "Messages.h"
#include "Params.h"
#include "PlcReadRun.h"
#include "PortParams.h"
#include "Prompter.h"
#include "TFormMain.h"
#include "Transport.h"
#include "VarListModel.h"
#include "Tr.h"
#include "TFormStation.h"

namespace {

constexpr const char* ReadPlcText = "读取PLC(&R)";
constexpr const char* StopReadPlcText = "停止读取PLC(&R)";

} // namespace

// The menu 工具 is shared by the tools of the window: found by its title, or made.
QMenu* TFormMain::ToolsMenu()
{
    for (QAction* action : menuBar()->actions())
        if (action->menu() && action->text() == Tr("工具(&T)"))
            return action->menu();
    return menuBar()->addMenu(Tr("工具(&T)"));
}

void TFormMain::BuildPlcMenu()
{
    ui.NReadPlc = ToolsMenu()->addAction(Tr(ReadPlcText));
    ui.NReadPlc->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    Bind(ui.NReadPlc, &QAction::triggered, &TFormMain::NReadPlcClick);
    // For PLCs that keep the low word of a 32-bit value first; not kept between runs.
    ui.NPlcLowWordFirst = ToolsMenu()->addAction(Tr("32位数据低字在前(&L)"));
    ui.NPlcLowWordFirst->setCheckable(true);
}

void TFormMain::NReadPlcClick()
{
    if (plcRun_) {
        plcRun_->Stop();
        ui.NReadPlc->setEnabled(false);  // until the request in flight is over
        return;
    }
    if (!Commit())
        return;
    if (!devices_.PortOpenOrSay())
        return;
    const int station = static_cast<int16_t>(project_.Params.PLCAddr);
    if (station < 1 || station > 247) {
        prompter_.Message(Tr("PLC MODBUS-RTU站号 %1 不在 1~247 之内，无法读取PLC！").arg(station));
        return;
    }
    // The window's port is handed to the Modbus master for the reading and taken back after it.
    const Result<PortParams> port = ParsePortParams(PortParamsOf(devices_.OpenPort()));
    if (!port)
        return;
    const std::string name = devices_.Lend();

    PlcReadOptions options;
    options.Station = station;
    options.Order = ui.NPlcLowWordFirst->isChecked() ? WordOrder::LowFirst : WordOrder::HighFirst;
    PlcReadRun::Handlers handlers;
    handlers.Values = [this](const std::vector<size_t>& records, const std::vector<PlcValue>& values) {
        for (size_t k = 0; k < records.size(); ++k) {
            const size_t i = records[k];
            // A row edited (or gone) meanwhile no longer holds what was read.
            if (i >= project_.VarCount || !(project_.VarTable[i] == plcRun_->Records()[i]))
                continue;
            const PlcValue& v = values[k];
            ListModel->SetCurrentValue(static_cast<int>(i), v.Ok ? QString::fromStdString(v.Value) : Tr(v.Status), !v.Ok);
        }
    };
    handlers.Finished = [this, name](const Result<>& opened, const PlcReadOutcome& outcome) {
        plcRun_.release()->deleteLater();
        ui.NReadPlc->setText(Tr(ReadPlcText));
        ui.NReadPlc->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
        ui.NReadPlc->setEnabled(true);
        ui.ButtonOpen->setEnabled(true);
        const Result<> reopened = devices_.TakeBack(name, PortParamsOf(name));
        QString text;
        if (!opened)
            text = Tr(opened.Error());
        else if (outcome.Stopped)
            text = Tr("读取已停止");
        else if (outcome.Failed > 0)
            text = Tr("读取完成：%1 个变量中 %2 个读取失败", static_cast<long long>(outcome.Values.size())).arg(outcome.Values.size()).arg(outcome.Failed);
        else
            text = Tr("读取完成：%1 个变量", static_cast<long long>(outcome.Values.size())).arg(outcome.Values.size());
        if (!reopened)
            text += QLatin1Char('\n') + Tr(reopened.Error());
        prompter_.Message(text);
    };
    if (ListModel->columnCount() == ListColumnCount) {
        ListModel->ShowCurrentColumn();
        // Beside the name, where it is seen without scrolling.
        QHeaderView* header = ui.ListView1->horizontalHeader();
        header->moveSection(header->visualIndex(VarListModel::CurrentColumn), header->visualIndex(4));
        header->resizeSection(VarListModel::CurrentColumn, 120);
    }
    plcRun_ = std::make_unique<PlcReadRun>(
        std::vector<VarRecord>(project_.VarTable.begin(), project_.VarTable.begin() + project_.VarCount), *port,
        options, std::move(handlers));
    ui.NReadPlc->setText(Tr(StopReadPlcText));
    ui.NReadPlc->setShortcuts({QKeySequence(QStringLiteral("Ctrl+R")), QKeySequence(Qt::Key_Escape)});
    ui.ButtonOpen->setEnabled(false);
    plcRun_->Start();
}

void TFormMain::BuildStationMenu()
{
    QMenu* tools = ToolsMenu();
    if (!tools->isEmpty())
        tools->addSeparator();
    ui.NStation = tools->addAction(Tr("生产下载(&P)…"));
    Bind(ui.NStation, &QAction::triggered, &TFormMain::NStationClick);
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
