#include "TFormMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QUndoStack>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "AppSetup.h"
#include "FormControls.h"
#include "FilePaths.h"
#include "Gbk.h"
#include "Messages.h"
#include "Guard.h"
#include "PortComboBox.h"
#include "TFormLog.h"
#include "PlcReadRun.h"
#include "ProjectFile.h"
#include "Prompter.h"
#include "RowTexts.h"
#include "ScreenFit.h"
#include "StrictInt.h"
#include "VarEditor.h"
#include "Tr.h"
#include "Transport.h"
#include "VarFilterModel.h"
#include "VarListModel.h"
#include "WindowKeys.h"

namespace {

// Room right of and below the variable list at the default size, where the
// page is 717 x 547.
constexpr int VariablePageRight = 14;
constexpr int VariablePageBottom = 10;
// Left end of the port bar at the default width.
constexpr int PortBarX = 432;

// The list's header: its captions are one line each in the header's font, so the
// first gives the height of them all. Qt's own measures every caption, shaping and
// loading the glyphs of columns that are not in view.
class VarListHeader : public QHeaderView {
public:
    explicit VarListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the table view makes its own.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        for (int visual = 0; visual < count(); ++visual) {
            const int logical = logicalIndex(visual);
            if (!isSectionHidden(logical))
                return sectionSizeFromContents(logical);
        }
        return QHeaderView::sizeHint();
    }
};

} // namespace

TFormMain::TFormMain(Project& project, Prompter& prompter, Transport& transport, Waiter& waiter, QWidget* parent,
                     CommunicationPage page)
    : QMainWindow(parent),
      UndoStack(new QUndoStack(this)),
      ListModel(new VarListModel(this)),
      project_(project),
      prompter_(prompter),
      recording_(transport, logModel_),
      transport_(recording_),
      waiter_(waiter, closeRequested_),
      editing_(project, *ListModel, *UndoStack),
      devices_(project, transport_, waiter_, prompter,
               [this](const std::function<void()>& command) { return RunDeviceCommand(command); },
               [this] { return ReadingPlc(); }),
      files_(project, prompter, editing_, *UndoStack, FilesView())
{
    editing_.SetSelector([this](const std::vector<int>& rows) { SelectRows(rows); });
    SetCaption(DefaultCaption());
    LogModel = &logModel_;
    // The log window is made when first asked for; the log is kept from the start.
    BuildMenu();

    // The tab pages fill the client area below an 8-pixel strip; the port bar
    // overlays the tab row's right end. The window never shrinks below its
    // default size, or the screen's room where that is less (FitToScreen); a
    // page with less room than it needs scrolls.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* clientLayout = new QGridLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    clientLayout->setRowMinimumHeight(0, 8);
    clientLayout->setRowStretch(1, 1);

    ui.PageControl1 = new QTabWidget(client);
    clientLayout->addWidget(ui.PageControl1, 1, 0);
    ui.TabSheet1 = new QWidget;
    ui.TabSheet3 = new TCommunicationPage(ui, project_);
    ui.PageControl1->addTab(ScrollingPage(ui.TabSheet1), Tr("变量管理"));
    ui.PageControl1->addTab(ScrollingPage(ui.TabSheet3), Tr("通讯设置及下载"));
    BuildVariablePage();

    // The port selector shares the tab row's right end, on both pages: it keeps
    // its distance from the right edge as the window grows.
    auto* portBar = new QWidget(client);
    portBar->setFixedSize(ClientWidth - PortBarX, 25);
    ui.ComboBoxDownCom = new PortComboBox(portBar);
    ui.ComboBoxDownCom->setEditable(true);
    ui.ComboBoxDownCom->setInsertPolicy(QComboBox::NoInsert);
    ui.ComboBoxDownCom->setGeometry(432 - PortBarX, 2, 161, 23);
    ui.ButtonOpen = AddButton(portBar, "打开串口", 600 - PortBarX, 0, 73, 25);
    clientLayout->addWidget(portBar, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignRight);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    BindHandlers();
    BindEditHandlers();
    Timer1->start();
    BindModifiedMarker();
    if (page == CommunicationPage::AtStart)
        EnsureCommunicationPage();

    FitToScreen();
}

TFormMain::~TFormMain()
{
    // Hidden while still whole: the focus leaving a box as the window goes
    // emits the box's signals (editingFinished) into this window's slots, which
    // must not run once only the QWidget of it is left.
    hide();
    // The undo stack, a child, goes after this window's members: clearing itself
    // it would report its index to a window already taken apart.
    UndoStack->disconnect(this);
    qApp->removeEventFilter(this);
    transport_.Close();
    delete FormLog;  // it shows the log's document, which goes with the members
}

QString TFormMain::DefaultCaption()
{
    return Tr("QLM K70-4GX&Y云网关&QLM PX&PY&PZ系列云PLC 配置");
}

void TFormMain::SetEditors(VarEditor& formNew, VarEditor& formModify)
{
    formNew_ = &formNew;
    formModify_ = &formModify;
}

void TFormMain::BuildMenu()
{
    QMenuBar* bar = menuBar();
    ui.N1 = bar->addMenu(Tr("文件(&F)"));
    ui.NNew = ui.N1->addAction(Tr("新建(&N)…"));
    ui.NOpen = ui.N1->addAction(Tr("打开(&O)…"));
    ui.NSave = ui.N1->addAction(Tr("保存(&S)"));
    ui.NSaveas = ui.N1->addAction(Tr("另存为(&A)…"));
    ui.NExport = ui.N1->addAction(Tr("导出云文件(&X)…"));
    ui.N1->addSeparator();
    ui.NImportTable = ui.N1->addAction(Tr("导入变量表(&I)…"));
    ui.NExportTable = ui.N1->addAction(Tr("导出变量表(&T)…"));
    ui.N1->addSeparator();
    ui.NRecent = ui.N1->addMenu(Tr("最近打开的文件(&R)"));
    connect(ui.NRecent, &QMenu::aboutToShow, this, [this] { NRecentShow(); });
    NRecentShow();
    ui.N1->addSeparator();
    ui.NExit = ui.N1->addAction(Tr("退出(&Q)"));
    // The platform's standard keys where it has them; the usual ones elsewhere.
    const auto keys = [](QAction* action, QKeySequence::StandardKey standard, const char* fallback) {
        const QList<QKeySequence> platform = QKeySequence::keyBindings(standard);
        action->setShortcuts(platform.isEmpty() ? QList<QKeySequence>{QKeySequence(QLatin1String(fallback))} : platform);
    };
    keys(ui.NNew, QKeySequence::New, "Ctrl+N");
    keys(ui.NOpen, QKeySequence::Open, "Ctrl+O");
    keys(ui.NSave, QKeySequence::Save, "Ctrl+S");
    keys(ui.NSaveas, QKeySequence::SaveAs, "Ctrl+Shift+S");
    ui.NExport->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    keys(ui.NExit, QKeySequence::Quit, "Ctrl+Q");
    // Wherever the focus is in the window, the text boxes included.
    qApp->installEventFilter(
        new WindowKeys(this, {ui.NNew, ui.NOpen, ui.NSave, ui.NSaveas, ui.NExport, ui.NImportTable, ui.NExportTable, ui.NExit}));
    BuildEditMenu();
    BuildPlcMenu();
    BuildStationMenu();
    BuildCheckMenu();
    ui.N2 = bar->addAction(Tr("新建"));
    ui.N3 = bar->addAction(Tr("保存"));
    ui.excel2 = bar->addAction(Tr("导出云平台变量文件(excel)"));
    ui.NAbout = bar->addMenu(Tr("关于(&A)"));
    ui.N4 = ui.NAbout->addAction(Tr("版本信息(&V)"));
    QMenu* languages = ui.NAbout->addMenu(Tr("语言(&L)"));
    auto* group = new QActionGroup(languages);
    // Each language is named in itself.
    ui.NChinese = languages->addAction(QString::fromUtf8("中文"));
    ui.NEnglish = languages->addAction(QStringLiteral("English"));
    for (QAction* action : {ui.NChinese, ui.NEnglish}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    (CurrentLanguage() == Language::English ? ui.NEnglish : ui.NChinese)->setChecked(true);
}

void TFormMain::BuildVariablePage()
{
    // The filter box stands above the list, which gives up that much height.
    ui.EditFilter = new QLineEdit(ui.TabSheet1);
    ui.EditFilter->setFixedSize(260, 22);
    ui.EditFilter->setPlaceholderText(Tr("筛选变量（任一列的文字）"));
    // Qt looks the clear button's icon up in the icon theme, which takes long and
    // holds much; the button shows only over a text, so it comes with the first.
    connect(ui.EditFilter, &QLineEdit::textChanged, ui.EditFilter, [this] { ui.EditFilter->setClearButtonEnabled(true); },
            Qt::SingleShotConnection);
    ui.LabelFilterCount = new QLabel(ui.TabSheet1);
    ui.LabelFilterCount->setFixedHeight(22);

    ListFilter = new VarFilterModel(this);
    ListFilter->setSourceModel(ListModel);
    ui.ListView1 = new QTableView(ui.TabSheet1);
    ui.ListView1->setHorizontalHeader(new VarListHeader(ui.ListView1));
    ui.ListView1->setModel(ListFilter);
    ui.ListView1->setShowGrid(true);
    ui.ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui.ListView1->setDragDropMode(QAbstractItemView::InternalMove);
    ui.ListView1->setDefaultDropAction(Qt::MoveAction);
    ui.ListView1->setDragDropOverwriteMode(false);
    ui.ListView1->setDropIndicatorShown(true);
    ui.ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.ListView1->setWordWrap(false);
    ui.ListView1->verticalHeader()->hide();
    ui.ListView1->verticalHeader()->setDefaultSectionSize(20);
    ui.ListView1->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < ListColumnCount; ++c)
        ui.ListView1->setColumnWidth(c, VarListModel::Widths[c]);

    ui.ListView1->setTabKeyNavigation(false);  // Tab leaves the list for the buttons

    // At the default size the filter row stands at 8,6, the list is 695 x 463 at
    // 8,34 and the buttons stand at 120, 268 and 416 on line 512; growing, the
    // list takes the extra room and the buttons keep their place relative to its
    // middle. Further widgets go into VariablePage (above or below the list) or
    // VariableButtons.
    ui.VariablePage = new QVBoxLayout(ui.TabSheet1);
    ui.VariablePage->setContentsMargins(8, 6, VariablePageRight, VariablePageBottom);
    ui.VariablePage->setSpacing(0);
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(12);
    filterRow->addWidget(ui.EditFilter);
    filterRow->addWidget(ui.LabelFilterCount, 1);
    ui.VariablePage->addLayout(filterRow);
    ui.VariablePage->addSpacing(6);
    ui.VariablePage->addWidget(ui.ListView1, 1);
    ui.VariablePage->addSpacing(15);
    ui.VariableButtons = new QHBoxLayout;
    ui.VariableButtons->setSpacing(19);
    ui.VariableButtons->addStretch(1);
    ui.ButtonNew = AddButton(ui.TabSheet1, "新建变量", 0, 0, 129, 25);
    ui.ButtonModify = AddButton(ui.TabSheet1, "编辑变量", 0, 0, 129, 25);
    ui.ButtonDel = AddButton(ui.TabSheet1, "删除变量", 0, 0, 129, 25);
    for (QPushButton* button : {ui.ButtonNew, ui.ButtonModify, ui.ButtonDel}) {
        button->setFixedSize(129, 25);
        ui.VariableButtons->addWidget(button);
    }
    // The row sits 23 pixels left of the list's middle.
    ui.VariableButtons->addSpacing(46);
    ui.VariableButtons->addStretch(1);
    ui.VariablePage->addLayout(ui.VariableButtons);
}

void TFormMain::Guarded(const std::function<void()>& handler)
{
    RunGuarded(prompter_, handler);
    RefreshModified();
}

void TFormMain::RefreshModified()
{
    setWindowModified(HasUnsavedChanges());
}

void TFormMain::SetCaption(const QString& caption)
{
    setWindowTitle(caption + QStringLiteral("[*]"));
}

// The caption's marker follows the unsaved state: every handler ends with a look
// at it, and so do the steps of the undo history and typing on the tab.
void TFormMain::BindModifiedMarker()
{
    connect(UndoStack, &QUndoStack::indexChanged, this, &TFormMain::RefreshModified);
    connect(UndoStack, &QUndoStack::cleanChanged, this, &TFormMain::RefreshModified);
}

void TFormMain::EnsureCommunicationPage()
{
    if (ui.TabSheet3->Built())
        return;
    // Made on a page already shown, the controls would stay hidden; shown again,
    // the page shows them all but the ones hidden on purpose.
    const bool shown = ui.TabSheet3->isVisible();
    if (shown)
        ui.TabSheet3->hide();
    ui.TabSheet3->Build();
    BindCommunicationPage();
    if (shown)
        ui.TabSheet3->show();
}

// The page's buttons and its part of the unsaved-changes marker.
void TFormMain::BindCommunicationPage()
{
    Bind(ui.Button1, &QPushButton::clicked, &TFormMain::Button1Click);
    Bind(ui.ButtonReadVer, &QPushButton::clicked, &TFormMain::ButtonReadVerClick);
    Bind(ui.ButtonReadStrong, &QPushButton::clicked, &TFormMain::ButtonReadStrongClick);
    Bind(ui.Button2, &QPushButton::clicked, &TFormMain::Button2Click);
    Bind(ui.ButtonDownload, &QPushButton::clicked, &TFormMain::ButtonDownloadClick);
    Bind(ui.ButtonLog, &QPushButton::clicked, &TFormMain::ButtonLogClick);
    // The log shows the key when the box does.
    connect(ui.CheckShowPsw, &QCheckBox::toggled, LogModel, &TrafficLogModel::SetShowSecrets);
    connect(ui.TabSheet3, &TCommunicationPage::Edited, this, &TFormMain::RefreshModified);
    // 快速下载 is kept for the next start; a settings file without it keeps the normal download.
    ui.CheckFastDownload->setChecked(SavedUiSetting("fastdownload") == QByteArray("1"));
    connect(ui.CheckFastDownload, &QCheckBox::clicked, this, [this](bool on) {
        const Message error = SaveUiSetting("fastdownload", on ? "1" : "0");
        if (!error.Empty())
            prompter_.Message(Tr("无法保存快速下载的设置：%1").arg(Tr(error)));
    });
}

void TFormMain::BindHandlers()
{
    Bind(ui.NNew, &QAction::triggered, &TFormMain::NNewClick);
    Bind(ui.N2, &QAction::triggered, &TFormMain::NNewClick);
    Bind(ui.NOpen, &QAction::triggered, &TFormMain::NOpenClick);
    connect(ui.NSave, &QAction::triggered, this, [this] { Guarded([this] { NSaveClick(); }); });
    connect(ui.N3, &QAction::triggered, this, [this] { Guarded([this] { NSaveClick(); }); });
    Bind(ui.NSaveas, &QAction::triggered, &TFormMain::NSaveasClick);
    Bind(ui.NExport, &QAction::triggered, &TFormMain::NExportClick);
    Bind(ui.excel2, &QAction::triggered, &TFormMain::NExportClick);
    Bind(ui.NImportTable, &QAction::triggered, &TFormMain::NImportTableClick);
    Bind(ui.NExportTable, &QAction::triggered, &TFormMain::NExportTableClick);
    Bind(ui.NExit, &QAction::triggered, &TFormMain::NExitClick);
    Bind(ui.N4, &QAction::triggered, &TFormMain::N4Click);
    connect(ui.NChinese, &QAction::triggered, this, [this] { NLanguageClick(Language::Chinese); });
    connect(ui.NEnglish, &QAction::triggered, this, [this] { NLanguageClick(Language::English); });

    Bind(ui.ButtonNew, &QPushButton::clicked, &TFormMain::ButtonNewClick);
    Bind(ui.ButtonModify, &QPushButton::clicked, &TFormMain::ButtonModifyClick);
    Bind(ui.ButtonDel, &QPushButton::clicked, &TFormMain::ButtonDelClick);
    Bind(ui.ListView1, &QTableView::doubleClicked, &TFormMain::ButtonModifyClick);
    connect(ui.PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { Guarded([this, index] { PageControl1Change(index); }); });

    Bind(ui.ComboBoxDownCom, &PortComboBox::DropDown, &TFormMain::ComboBoxDownComDropDown);
    Bind(ui.ComboBoxDownCom, &QComboBox::activated, &TFormMain::ComboBoxDownComChange);
    Bind(ui.ButtonOpen, &QPushButton::clicked, &TFormMain::ButtonOpenClick);
    // The tick changes no project state: no look at the unsaved-changes marker.
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded(prompter_, [this] { Timer1Timer(); }); });
}

CommitResult TFormMain::CommitTyped()
{
    const ParamsEntry entry = ui.TabSheet3->Gather();
    try {
        return CommitParams(project_, entry);
    } catch (const ConvertError&) {
        FocusBadNumberBox(entry);
        throw;
    }
}

bool TFormMain::Commit()
{
    const CommitResult result = CommitTyped();
    if (result.Code == 0)
        return true;
    prompter_.Error(Tr(AddrErrorText(project_.Record(result.BadIndex))), Tr(AddrErrorCaption()));
    return false;
}

// After a conversion error the box that caused it takes the focus, with its page
// shown as it stands (not reloaded from the project).
void TFormMain::FocusBadNumberBox(const ParamsEntry& entry)
{
    EnsureCommunicationPage();
    QLineEdit* box = ui.TabSheet3->BadNumberBox(entry);
    if (!box)
        return;
    if (ui.PageControl1->currentIndex() != 1) {
        const QSignalBlocker quiet(ui.PageControl1);
        ui.PageControl1->setCurrentIndex(1);
        lastPage_ = 1;
    }
    box->setFocus();
    box->selectAll();
}

int TFormMain::SelectedRow() const
{
    const QModelIndex current = ui.ListView1->currentIndex();
    if (current.isValid() && ui.ListView1->selectionModel()->isRowSelected(current.row(), {}))
        return ListFilter->mapToSource(current).row();
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

bool TFormMain::RoomOrSay()
{
    if (!project_.TableFull())
        return true;
    prompter_.Message(Tr("数据变量个数已达到最大！"));
    return false;
}

std::optional<VarRecord> TFormMain::NewVariable()
{
    // The shared fields as the dialog used to leave them: DialogAccepted, and the
    // spare slot holding the accepted record.
    project_.DialogAccepted = 0;
    const std::optional<VarRecord> record = formNew_->Edit(editing_.Spare(), -1);
    project_.DialogAccepted = record ? 1 : 0;
    // The table may have filled while the dialog was open.
    if (!record || !RoomOrSay())
        return std::nullopt;
    editing_.KeepInSpare(*record);
    return record;
}

void TFormMain::ButtonNewClick()
{
    if (!RoomOrSay())
        return;
    if (const std::optional<VarRecord> record = NewVariable())
        editing_.AddNew(editing_.PlaceAfter(SelectedRow()), *record);  // and shown there
}

void TFormMain::ButtonModifyClick()
{
    ShowCurrentRow();
    if (const std::vector<int> rows = SelectedRows(); rows.size() > 1) {
        ModifyManyRows(rows);
        return;
    }
    const int row = SelectedRow();
    project_.SelectedIndex = static_cast<int16_t>(row);
    if (row < 0)
        return;
    project_.DialogAccepted = 0;
    const std::optional<VarRecord> after = formModify_->Edit(editing_.RecordAt(row), row);
    project_.DialogAccepted = after ? 1 : 0;
    if (after)
        editing_.Edit(row, *after);
}

void TFormMain::ButtonDelClick()
{
    ShowCurrentRow();
    const std::vector<int> rows = SelectedRows();
    project_.SelectedIndex = static_cast<int16_t>(rows.empty() ? -1 : rows.front());
    if (rows.empty())
        return;
    if (rows.size() > 1 && !prompter_.Confirm(Tr("确定删除选中的 %1 个变量？").arg(rows.size())))
        return;
    editing_.Delete(rows);
}

void TFormMain::PageControl1Change(int index)
{
    const int left = lastPage_;
    lastPage_ = index;
    if (index == 1) {
        EnsureCommunicationPage();
        ui.TabSheet3->Put(ShowParams(project_));
    }
    else if (left == 1)
        Commit();  // a refusal is shown; the page change stands
}

void TFormMain::N4Click()
{
    prompter_.Message(Tr("版本V1.1 20210727"));
}

void TFormMain::NLanguageClick(Language language)
{
    const Message error = SaveLanguage(language);
    if (!error.Empty()) {
        prompter_.Message(Tr("无法保存语言设置：%1").arg(Tr(error)));
        return;
    }
    // In both languages: the reader may know only the one just chosen.
    static const char* const restart = "所选的语言在程序重新启动后使用。现在重新启动吗？";
    if (!prompter_.Confirm(QString::fromUtf8(restart) + QLatin1Char('\n') + EnglishText(restart)))
        return;
    // Closing asks about unsaved changes first; the project comes back from its file.
    if (!close())
        return;
    QStringList arguments;
    if (!project_.ProjectPath.empty() && QFileInfo::exists(PathText(project_.ProjectPath)))
        arguments << PathText(project_.ProjectPath);
    const QString program = QCoreApplication::applicationFilePath();
    if (StartProgram)
        StartProgram(program, arguments);
    else
        QProcess::startDetached(program, arguments);
}

void TFormMain::NExitClick()
{
    close();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (busy_) {
        // End the running command cleanly; the window closes when it returns.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    bool canClose = true;
    RunGuarded(prompter_, [&] { canClose = ConfirmDiscard(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (busy_) {
        // A running download takes its button and Esc, to stop it.
        if (downloading_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            ButtonDownloadClick();
            return true;
        }
        // The log window stays usable: the user may scroll back while a command runs.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (FormLog && (watched == FormLog->windowHandle() || (widget && widget->window() == FormLog)))
            return QMainWindow::eventFilter(watched, event);
        if (downloading_) {
            // Input reaches the window first, then the widget under it: only the
            // button's own is let through.
            if (watched == ui.ButtonDownload || qobject_cast<QWindow*>(watched))
                return QMainWindow::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::FitToScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is known once the window system has framed the window.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    // Polished first: the style and font a shown menu bar has set its height.
    menuBar()->ensurePolished();
    const int menu = menuBar()->sizeHint().height();
    const QSize client = FitSize(QSize(ClientWidth, ClientHeight), available.size() - frame - QSize(0, menu));
    centralWidget()->setMinimumSize(client);
    layout()->activate();  // the window's own minimum follows now, not at the next layout pass
    const QSize size = client + QSize(0, menu);
    resize(size);
    const QSize framed = size + frame;
    move(PlaceInside(available.center() - QPoint(framed.width() / 2, framed.height() / 2), framed, available));
}

void TFormMain::FitWindowToScreen(QWidget* window) const
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The other windows' frames are taken to be as large as this one's.
    const QSize frame = frameGeometry().size() - geometry().size();
    window->resize(FitSize(window->size(), screen->availableGeometry().size() - frame));
}

void TFormMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (fitted_ || event->spontaneous())
        return;
    fitted_ = true;
    // Again with the frame the window system added: known now on some systems,
    // a moment after the window is mapped on others.
    const auto refit = [this] {
        const QScreen* screen = this->screen();
        if (screen && !screen->availableGeometry().contains(frameGeometry()))
            FitToScreen();
    };
    refit();
    QTimer::singleShot(250, this, refit);
}
