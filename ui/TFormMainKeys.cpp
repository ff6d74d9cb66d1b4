// The keyboard: the list's and the filter box's keys, Enter on buttons, the
// communication page's Tab order.
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QAction>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "Download.h"
#include "GbkLineEdit.h"
#include "StrictInt.h"
#include "Prompter.h"
#include "TFormMain.h"
#include "UploadSpinBox.h"
#include "VarListModel.h"
#include "WidgetWatch.h"
#include "Tr.h"

void TFormMain::NFilterClick()
{
    if (PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    EditFilter->setFocus(Qt::ShortcutFocusReason);
    EditFilter->selectAll();
}

void TFormMain::BindListKeys()
{
    // The variable table files, beside the other entries' keys of 文件.
    NImportTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    NExportTable->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));

    // Ctrl+Home and Ctrl+End move the current row without selecting it, as Ctrl
    // does in a list of several selected rows; here they select it, as the arrow
    // keys do. With Shift they extend the selection as the list's own keys do.
    OnKey(ListView1, [this](QKeyEvent* key) {
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_Home && key->key() != Qt::Key_End))
            return false;
        const int rows = ListFilter->rowCount();
        if (rows == 0)
            return true;
        const QModelIndex target = ListFilter->index(key->key() == Qt::Key_Home ? 0 : rows - 1, 0);
        // Through the view, so that a following Shift+arrow extends from here.
        ListView1->setCurrentIndex(target);
        ListView1->selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ListView1->scrollTo(target);
        return true;
    });
    // Esc empties the filter; Down goes on into the list.
    OnKey(EditFilter, [this](QKeyEvent* key) {
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape && !EditFilter->text().isEmpty()) {
            EditFilter->clear();
            return true;
        }
        if (key->key() != Qt::Key_Down)
            return false;
        ListView1->setFocus(Qt::TabFocusReason);
        if (!ListView1->currentIndex().isValid() && ListFilter->rowCount() > 0)
            ListView1->selectionModel()->setCurrentIndex(ListFilter->index(0, 0), QItemSelectionModel::ClearAndSelect
                                                                                   | QItemSelectionModel::Rows);
        return true;
    });
    for (QPushButton* button : {ButtonNew, ButtonModify, ButtonDel, ButtonOpen})
        EnterPressesButton(button);
}

void TFormMain::SayHiddenByFilter(int at, int count)
{
    int hidden = 0;
    for (int row = at; row < at + count; ++row)
        if (!ListFilter->mapFromSource(ListModel->index(row, 0)).isValid())
            ++hidden;
    if (hidden > 0)
        prompter_.Message(Tr("已添加 %1 个变量，其中 %2 个被筛选隐藏", count).arg(count).arg(hidden));
}

void TFormMain::SetCommunicationTabOrder()
{
    // Top left to bottom right as the page stands; the selectors are off.
    QWidget* const order[] = {ComboBoxBaud,     ComboBoxBits,   ComboBoxCheck, ComboBoxStop,    EditPLCAddr,
                              EditPLCVar,       EditPLCBVar,    EditAddr,      EditPort,        EditDeviceID,
                              EditPsw,          RzSpinEdit1,    CheckShowPsw,  ButtonReadVer,   ButtonReadStrong,
                              ButtonLog,        RichEdit1,      Button1,       ButtonDownload,  Button2,
                              CheckFastDownload};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The reply area: read-only, yet selectable and copied from by keyboard too,
    // and Tab goes on rather than into it.
    RichEdit1->setTabChangesFocus(true);
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* button : {ButtonReadVer, ButtonReadStrong, ButtonLog, Button1, ButtonDownload, Button2})
        EnterPressesButton(button);
    ButtonLog->setToolTip(Tr("通讯日志（Ctrl+L）"));
}

void TFormMain::BuildStationWarning()
{
    // Station 0 is MODBUS broadcast: the device takes it, and no PLC answers.
    LabelStationWarning = new QLabel(Tr("站号 0 为广播地址，PLC 不会应答"), TabSheet3);
    LabelStationWarning->setStyleSheet(QStringLiteral("color: #b36b00;"));
    const QPoint box = EditPLCAddr->mapTo(TabSheet3, QPoint(0, 0));
    LabelStationWarning->move(box.x() - 88, GroupBoxComSet->geometry().bottom() + 3);
    LabelStationWarning->adjustSize();
    LabelStationWarning->hide();
    connect(EditPLCAddr, &QLineEdit::editingFinished, this, &TFormMain::UpdateStationWarning);
}

void TFormMain::UpdateStationWarning()
{
    if (!LabelStationWarning)
        return;
    int32_t station = -1;
    LabelStationWarning->setVisible(TryStrToInt(EditPLCAddr->Gbk().View(), station) && station == 0);
}
