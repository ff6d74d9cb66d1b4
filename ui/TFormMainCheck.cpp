// 工具 → 检查项目, and the same check before a download and an export.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

#include "ProblemListDialog.h"
#include "GbkLineEdit.h"
#include "Prompter.h"
#include "TFormMain.h"
#include "Tr.h"
#include "VarListModel.h"

void TFormMain::BuildCheckMenu()
{
    ui.NCheck = ToolsMenu()->addAction(Tr("检查项目(&K)"));
    ui.NCheck->setShortcut(QKeySequence(Qt::Key_F7));
    Bind(ui.NCheck, &QAction::triggered, &TFormMain::NCheckClick);
}

std::vector<ProjectProblem> TFormMain::CheckTyped()
{
    const CommitResult result = CommitTyped();
    std::vector<ProjectProblem> problems = CheckProject(project_);
    // The window start is checked as typed, whole: 70000 refuses what the 4464
    // stored would let through.
    const bool listed = std::any_of(problems.begin(), problems.end(), [&](const ProjectProblem& p) {
        return p.Kind == ProblemKind::AddrOutsideWindow && p.Row == result.BadIndex;
    });
    if (result.Code != 0 && !listed)
        problems.insert(problems.begin(), OutsideWindowProblem(project_, result.BadIndex));
    return problems;
}

bool TFormMain::ProblemsAllow(const std::vector<ProjectProblem>& problems, const QString& headline,
                              const QString& proceed)
{
    if (problems.empty())
        return true;
    const QList<ProblemListLine> lines = ProblemLines(project_, problems);
    const bool errors = HasErrors(problems);
    const ProblemListAnswer answer = prompter_.ShowProblems(
        errors && !proceed.isEmpty() ? Tr("项目有错误，请先修改：") : headline, lines, errors ? QString() : proceed);
    if (answer.Answer == ProblemListAnswer::GoTo && answer.Line >= 0 && answer.Line < static_cast<int>(problems.size()))
        GoToProblem(problems[static_cast<size_t>(answer.Line)]);
    else if (errors && !proceed.isEmpty() && problems.front().Row < 0)
        GoToProblem(problems.front());  // a refused box takes the focus, for mending
    return !errors && answer.Answer == ProblemListAnswer::Proceed;
}

void TFormMain::GoToProblem(const ProjectProblem& problem)
{
    // The page changes without its handler: the values were just committed.
    const auto showPage = [this](int page) {
        const QSignalBlocker quiet(ui.PageControl1);
        ui.PageControl1->setCurrentIndex(page);
        lastPage_ = page;
    };
    if (problem.Row >= 0) {
        showPage(0);
        if (!ListFilter->mapFromSource(ListModel->index(problem.Row, 0)).isValid())
            ui.EditFilter->clear();  // the filter hid it
        SelectRows({problem.Row});
        ui.ListView1->setFocus(Qt::OtherFocusReason);
        return;
    }
    EnsureCommunicationPage();
    showPage(1);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"UartCode", ui.ComboBoxBaud}, {"PLCAddr", ui.EditPLCAddr},     {"CloudAddr", ui.EditAddr},
        {"CloudPort", ui.EditPort},    {"DeviceID", ui.EditDeviceID}, {"DeviceKey", ui.EditPsw}};
    for (const auto& [name, box] : boxes)
        if (problem.Param == name && box) {
            box->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(box))
                edit->selectAll();
        }
}

void TFormMain::NCheckClick()
{
    const std::vector<ProjectProblem> problems = CheckTyped();
    if (problems.empty()) {
        prompter_.Message(Tr("检查完毕，没有发现问题。"));
        return;
    }
    const auto errors = std::count_if(problems.begin(), problems.end(), [](const ProjectProblem& p) { return p.IsError(); });
    ProblemsAllow(problems,
                  Tr("检查完毕：%1 个错误，%2 个警告。双击一行转到该处。")
                      .arg(errors)
                      .arg(static_cast<long long>(problems.size()) - errors),
                  {});
}
