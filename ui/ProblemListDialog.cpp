#include "ProblemListDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Gbk.h"
#include "RowTexts.h"
#include "Tr.h"

namespace {

const char* ParamLabel(const std::string& param)
{
    const std::pair<const char*, const char*> labels[] = {
        {"UartCode", "PLC端参数设置"}, {"PLCAddr", "PLC MODBUS-RTU站号："}, {"CloudAddr", "域名："},
        {"CloudPort", "端口号："},      {"DeviceID", "设备ID："},            {"DeviceKey", "设备密钥："}};
    for (const auto& [name, label] : labels)
        if (param == name)
            return label;
    return "";
}

} // namespace

QList<ProblemListLine> ProblemLines(const Project& project, const std::vector<ProjectProblem>& problems)
{
    QList<ProblemListLine> lines;
    for (const ProjectProblem& p : problems) {
        ProblemListLine line;
        line.Error = p.IsError();
        line.Text = Tr(p.Text);
        if (p.Row < 0) {
            line.Row = QStringLiteral("-");
            QString label = Tr(ParamLabel(p.Param));
            if (label.endsWith(QChar(0xFF1A)) || label.endsWith(QLatin1Char(':')))
                label.chop(1);
            line.Column = label;
        } else {
            line.Row = QString::number(p.Row + 1);
            line.Name = FromGbk(project.Record(p.Row).VarName());
            line.Column = Tr(ListColumnName(p.Column).Utf8);
        }
        lines << line;
    }
    return lines;
}

ProblemListDialog::ProblemListDialog(const QString& headline, const QList<ProblemListLine>& lines, const QString& proceed,
                                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(AppTitle());
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(headline, this);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);

    List = new QTreeWidget(this);
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAllColumnsShowFocus(true);
    List->setHeaderLabels({Tr("级别"), Tr("行号"), Tr("变量名称"), Tr("列"), Tr("问题")});
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    QList<QTreeWidgetItem*> items;
    for (const ProblemListLine& l : lines) {
        auto* item = new QTreeWidgetItem({l.Error ? Tr("错误") : Tr("警告"), l.Row, l.Name, l.Column, l.Text});
        item->setIcon(0, l.Error ? error : warning);
        items << item;
    }
    List->addTopLevelItems(items);
    for (int c = 0; c < 4; ++c)
        List->resizeColumnToContents(c);
    List->setMinimumSize(640, 240);
    layout->addWidget(List);
    connect(List, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        answer_ = {ProblemListAnswer::GoTo, List->indexOfTopLevelItem(item)};
        done(QDialog::Rejected);
    });

    auto* buttons = new QDialogButtonBox(this);
    if (!proceed.isEmpty()) {
        ButtonProceed = buttons->addButton(proceed, QDialogButtonBox::AcceptRole);
        ButtonClose = buttons->addButton(Tr("取消"), QDialogButtonBox::RejectRole);
    } else {
        ButtonClose = buttons->addButton(Tr("关闭"), QDialogButtonBox::RejectRole);
    }
    // Enter, wherever the focus is, does the harmless thing.
    ButtonClose->setDefault(true);
    ButtonClose->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        answer_ = {ProblemListAnswer::Proceed, -1};
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
