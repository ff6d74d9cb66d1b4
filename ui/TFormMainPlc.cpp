// 读取PLC: the table read from the PLC through the window's port, into the
// list's column 当前值.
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
    NReadPlc = ToolsMenu()->addAction(Tr(ReadPlcText));
    NReadPlc->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    Bind(NReadPlc, &QAction::triggered, &TFormMain::NReadPlcClick);
    // For PLCs that keep the low word of a 32-bit value first; not kept between runs.
    NPlcLowWordFirst = ToolsMenu()->addAction(Tr("32位数据低字在前(&L)"));
    NPlcLowWordFirst->setCheckable(true);
}

void TFormMain::NReadPlcClick()
{
    if (plcRun_) {
        plcRun_->Stop();
        NReadPlc->setEnabled(false);  // until the request in flight is over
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
    const std::optional<PortParams> port = ParsePortParams(PortParamsOf(devices_.OpenPort()));
    if (!port)
        return;
    const std::string name = devices_.Lend();

    PlcReadOptions options;
    options.Station = station;
    options.Order = NPlcLowWordFirst->isChecked() ? WordOrder::LowFirst : WordOrder::HighFirst;
    PlcReadRun::Handlers handlers;
    handlers.Values = [this](const std::vector<size_t>& records, const std::vector<PlcValue>& values) {
        for (size_t k = 0; k < records.size(); ++k) {
            const size_t i = records[k];
            // A row edited (or gone) meanwhile no longer holds what was read.
            if (i >= project_.VarCount || !(project_.VarTable[i] == plcRun_->Records()[i]))
                continue;
            const PlcValue& v = values[k];
            ListModel->SetCurrentValue(static_cast<int>(i), QString::fromStdString(v.Ok ? v.Value : v.Status), !v.Ok);
        }
    };
    handlers.Finished = [this, name](const std::string& error, const PlcReadOutcome& outcome) {
        plcRun_.release()->deleteLater();
        NReadPlc->setText(Tr(ReadPlcText));
        NReadPlc->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
        NReadPlc->setEnabled(true);
        ButtonOpen->setEnabled(true);
        std::string reopen;
        const bool reopened = devices_.TakeBack(name, PortParamsOf(name), reopen);
        QString text;
        if (!error.empty())
            text = QString::fromStdString(error);
        else if (outcome.Stopped)
            text = Tr("读取已停止");
        else if (outcome.Failed > 0)
            text = Tr("读取完成：%1 个变量中 %2 个读取失败", static_cast<long long>(outcome.Values.size())).arg(outcome.Values.size()).arg(outcome.Failed);
        else
            text = Tr("读取完成：%1 个变量", static_cast<long long>(outcome.Values.size())).arg(outcome.Values.size());
        if (!reopened)
            text += QLatin1Char('\n') + QString::fromStdString(reopen);
        prompter_.Message(text);
    };
    if (ListModel->columnCount() == ListColumnCount) {
        ListModel->ShowCurrentColumn();
        // Beside the name, where it is seen without scrolling.
        QHeaderView* header = ListView1->horizontalHeader();
        header->moveSection(header->visualIndex(VarListModel::CurrentColumn), header->visualIndex(4));
        header->resizeSection(VarListModel::CurrentColumn, 120);
    }
    plcRun_ = std::make_unique<PlcReadRun>(
        std::vector<VarRecord>(project_.VarTable.begin(), project_.VarTable.begin() + project_.VarCount), *port,
        options, std::move(handlers));
    NReadPlc->setText(Tr(StopReadPlcText));
    NReadPlc->setShortcuts({QKeySequence(QStringLiteral("Ctrl+R")), QKeySequence(Qt::Key_Escape)});
    ButtonOpen->setEnabled(false);
    plcRun_->Start();
}
