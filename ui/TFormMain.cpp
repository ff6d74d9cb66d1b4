#include "TFormMain.h"
#include "Tr.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QProcess>
#include <QGroupBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QUndoStack>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "FilePaths.h"
#include "Gbk.h"
#include "GbkLineEdit.h"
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
#include "UploadSpinBox.h"
#include "VarEditor.h"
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

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y)
{
    auto* label = new QLabel(Tr(text), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The boxes take no character that GBK cannot hold; number boxes digits only.
GbkLineEdit* AddEdit(QWidget* parent, const QString& text, int x, int y, int width, bool number = false)
{
    auto* edit = number ? new GbkLineEdit(parent, NumberBoxDigits, DigitChar) : new GbkLineEdit(parent);
    edit->setText(text);
    edit->setGeometry(x, y, width, 21);
    return edit;
}

QComboBox* AddSelector(QWidget* parent, const QStringList& items, int selected, int x, int y, int width)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(selected);
    box->setGeometry(x, y, width, 21);
    box->setEnabled(false);
    return box;
}

QPushButton* AddButton(QWidget* parent, const char* text, int x, int y, int w, int h)
{
    auto* button = new QPushButton(Tr(text), parent);
    button->setGeometry(x, y, w, h);
    button->setAutoDefault(false);
    return button;
}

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

QStringList Items(const char* const* items, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(items[i]);
    return list;
}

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

    PageControl1 = new QTabWidget(client);
    clientLayout->addWidget(PageControl1, 1, 0);
    TabSheet1 = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(ScrollingPage(TabSheet1), Tr("变量管理"));
    PageControl1->addTab(ScrollingPage(TabSheet3), Tr("通讯设置及下载"));
    BuildVariablePage();

    // The port selector shares the tab row's right end, on both pages: it keeps
    // its distance from the right edge as the window grows.
    auto* portBar = new QWidget(client);
    portBar->setFixedSize(ClientWidth - PortBarX, 25);
    ComboBoxDownCom = new PortComboBox(portBar);
    ComboBoxDownCom->setEditable(true);
    ComboBoxDownCom->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxDownCom->setGeometry(432 - PortBarX, 2, 161, 23);
    ButtonOpen = AddButton(portBar, "打开串口", 600 - PortBarX, 0, 73, 25);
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
    N1 = bar->addMenu(Tr("文件(&F)"));
    NNew = N1->addAction(Tr("新建(&N)…"));
    NOpen = N1->addAction(Tr("打开(&O)…"));
    NSave = N1->addAction(Tr("保存(&S)"));
    NSaveas = N1->addAction(Tr("另存为(&A)…"));
    NExport = N1->addAction(Tr("导出云文件(&X)…"));
    N1->addSeparator();
    NImportTable = N1->addAction(Tr("导入变量表(&I)…"));
    NExportTable = N1->addAction(Tr("导出变量表(&T)…"));
    N1->addSeparator();
    NRecent = N1->addMenu(Tr("最近打开的文件(&R)"));
    connect(NRecent, &QMenu::aboutToShow, this, [this] { NRecentShow(); });
    NRecentShow();
    N1->addSeparator();
    NExit = N1->addAction(Tr("退出(&Q)"));
    // The platform's standard keys where it has them; the usual ones elsewhere.
    const auto keys = [](QAction* action, QKeySequence::StandardKey standard, const char* fallback) {
        const QList<QKeySequence> platform = QKeySequence::keyBindings(standard);
        action->setShortcuts(platform.isEmpty() ? QList<QKeySequence>{QKeySequence(QLatin1String(fallback))} : platform);
    };
    keys(NNew, QKeySequence::New, "Ctrl+N");
    keys(NOpen, QKeySequence::Open, "Ctrl+O");
    keys(NSave, QKeySequence::Save, "Ctrl+S");
    keys(NSaveas, QKeySequence::SaveAs, "Ctrl+Shift+S");
    NExport->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    keys(NExit, QKeySequence::Quit, "Ctrl+Q");
    // Wherever the focus is in the window, the text boxes included.
    qApp->installEventFilter(
        new WindowKeys(this, {NNew, NOpen, NSave, NSaveas, NExport, NImportTable, NExportTable, NExit}));
    BuildEditMenu();
    BuildPlcMenu();
    BuildStationMenu();
    BuildCheckMenu();
    N2 = bar->addAction(Tr("新建"));
    N3 = bar->addAction(Tr("保存"));
    excel2 = bar->addAction(Tr("导出云平台变量文件(excel)"));
    NAbout = bar->addMenu(Tr("关于(&A)"));
    N4 = NAbout->addAction(Tr("版本信息(&V)"));
    QMenu* languages = NAbout->addMenu(Tr("语言(&L)"));
    auto* group = new QActionGroup(languages);
    // Each language is named in itself.
    NChinese = languages->addAction(QString::fromUtf8("中文"));
    NEnglish = languages->addAction(QStringLiteral("English"));
    for (QAction* action : {NChinese, NEnglish}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    (CurrentLanguage() == Language::English ? NEnglish : NChinese)->setChecked(true);
}

void TFormMain::BuildVariablePage()
{
    // The filter box stands above the list, which gives up that much height.
    EditFilter = new QLineEdit(TabSheet1);
    EditFilter->setFixedSize(260, 22);
    EditFilter->setPlaceholderText(Tr("筛选变量（任一列的文字）"));
    // Qt looks the clear button's icon up in the icon theme, which takes long and
    // holds much; the button shows only over a text, so it comes with the first.
    connect(EditFilter, &QLineEdit::textChanged, EditFilter, [this] { EditFilter->setClearButtonEnabled(true); },
            Qt::SingleShotConnection);
    LabelFilterCount = new QLabel(TabSheet1);
    LabelFilterCount->setFixedHeight(22);

    ListFilter = new VarFilterModel(this);
    ListFilter->setSourceModel(ListModel);
    ListView1 = new QTableView(TabSheet1);
    ListView1->setHorizontalHeader(new VarListHeader(ListView1));
    ListView1->setModel(ListFilter);
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setDragDropMode(QAbstractItemView::InternalMove);
    ListView1->setDefaultDropAction(Qt::MoveAction);
    ListView1->setDragDropOverwriteMode(false);
    ListView1->setDropIndicatorShown(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setDefaultSectionSize(20);
    ListView1->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < ListColumnCount; ++c)
        ListView1->setColumnWidth(c, VarListModel::Widths[c]);

    ListView1->setTabKeyNavigation(false);  // Tab leaves the list for the buttons

    // At the default size the filter row stands at 8,6, the list is 695 x 463 at
    // 8,34 and the buttons stand at 120, 268 and 416 on line 512; growing, the
    // list takes the extra room and the buttons keep their place relative to its
    // middle. Further widgets go into VariablePage (above or below the list) or
    // VariableButtons.
    VariablePage = new QVBoxLayout(TabSheet1);
    VariablePage->setContentsMargins(8, 6, VariablePageRight, VariablePageBottom);
    VariablePage->setSpacing(0);
    auto* filterRow = new QHBoxLayout;
    filterRow->setSpacing(12);
    filterRow->addWidget(EditFilter);
    filterRow->addWidget(LabelFilterCount, 1);
    VariablePage->addLayout(filterRow);
    VariablePage->addSpacing(6);
    VariablePage->addWidget(ListView1, 1);
    VariablePage->addSpacing(15);
    VariableButtons = new QHBoxLayout;
    VariableButtons->setSpacing(19);
    VariableButtons->addStretch(1);
    ButtonNew = AddButton(TabSheet1, "新建变量", 0, 0, 129, 25);
    ButtonModify = AddButton(TabSheet1, "编辑变量", 0, 0, 129, 25);
    ButtonDel = AddButton(TabSheet1, "删除变量", 0, 0, 129, 25);
    for (QPushButton* button : {ButtonNew, ButtonModify, ButtonDel}) {
        button->setFixedSize(129, 25);
        VariableButtons->addWidget(button);
    }
    // The row sits 23 pixels left of the list's middle.
    VariableButtons->addSpacing(46);
    VariableButtons->addStretch(1);
    VariablePage->addLayout(VariableButtons);
}

void TFormMain::BuildCommunicationPage()
{
    GroupBoxComSet = new QGroupBox(Tr("PLC端参数设置"), TabSheet3);
    GroupBoxComSet->setGeometry(56, 48, 505, 137);
    QWidget* g = GroupBoxComSet;
    AddLabel(g, "波特率：", 32, 28);
    ComboBoxBaud = AddSelector(g, Items(BaudItems, 5), 0, 88, 24, 129);
    AddLabel(g, "数据位：", 32, 52);
    ComboBoxBits = AddSelector(g, Items(DataBitsItems, 2), 1, 88, 48, 129);
    AddLabel(g, "校验位：", 32, 80);
    ComboBoxCheck = AddSelector(g, Items(ParityItems, 3), 0, 88, 76, 129);
    AddLabel(g, "停止位：", 32, 104);
    ComboBoxStop = AddSelector(g, Items(StopItems, 2), 0, 88, 100, 129);
    AddLabel(g, "PLC MODBUS-RTU站号：", 272, 32);
    EditPLCAddr = AddEdit(g, QString(), 416, 28, 49, true);
    AddLabel(g, "PLC寄存器起始地址(4X)：", 272, 56);
    EditPLCVar = AddEdit(g, QString(), 416, 52, 49, true);
    AddLabel(g, "PLC线圈起始地址(0X)：", 272, 80);
    EditPLCBVar = AddEdit(g, QString(), 416, 76, 49, true);
    AddLabel(g, "MODBUS-RTU", 272, 104);

    GroupBox1 = new QGroupBox(Tr("云端参数设置"), TabSheet3);
    GroupBox1->setGeometry(56, 224, 561, 177);
    g = GroupBox1;
    AddLabel(g, "域名：", 16, 36);
    EditAddr = AddEdit(g, QString(), 136, 32, 409);
    AddLabel(g, "端口号：", 16, 60);
    EditPort = AddEdit(g, QString(), 136, 56, 161);
    AddLabel(g, "设备ID：", 16, 84);
    EditDeviceID = AddEdit(g, QString(), 136, 80, 409);
    AddLabel(g, "设备密钥：", 16, 108);
    EditPsw = AddEdit(g, QString(), 136, 104, 409);
    EditPsw->setEchoMode(QLineEdit::Password);
    AddLabel(g, "设备定时上传时间：", 16, 136);
    RzSpinEdit1 = new UploadSpinBox(g);
    RzSpinEdit1->setGeometry(136, 132, 57, 21);
    CheckShowPsw = new QCheckBox(Tr("显示密钥"), g);
    CheckShowPsw->move(464, 134);
    CheckShowPsw->adjustSize();
    connect(CheckShowPsw, &QCheckBox::toggled, this, [this](bool shown) {
        EditPsw->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        LogModel->SetShowSecrets(shown);  // the log shows the key when the box does
    });

    QWidget* p = TabSheet3;
    ButtonReadVer = AddButton(p, "查询设备信息", 40, 416, 105, 25);
    ButtonReadStrong = AddButton(p, "查询信号强度", 152, 416, 105, 25);
    Button1 = AddButton(p, "进入配置", 40, 446, 105, 25);
    ButtonDownload = AddButton(p, "下载配置", 152, 446, 105, 25);
    ButtonDownload->setToolTip(ButtonDownload->text());
    Button2 = AddButton(p, "重启设备", 264, 446, 105, 25);
    CheckFastDownload = new QCheckBox(Tr(DeviceText::FastDownload), p);
    CheckFastDownload->move(152, 518);
    CheckFastDownload->adjustSize();
    CheckFastDownload->setToolTip(Tr("读到应答即判定，适用于应答及时的设备；设备拒绝命令时请改用普通下载"));
    // Kept for the next start; a settings file without it keeps the normal download.
    CheckFastDownload->setChecked(SavedUiSetting("fastdownload") == QByteArray("1"));
    connect(CheckFastDownload, &QCheckBox::clicked, this, [this](bool on) {
        const std::string error = SaveUiSetting("fastdownload", on ? "1" : "0");
        if (!error.empty())
            prompter_.Message(Tr("无法保存快速下载的设置：%1").arg(QString::fromStdString(error)));
    });
    ButtonLog = AddButton(p, "通讯日志", 264, 416, 105, 25);
    for (auto [text, x] : {std::pair{"第一步", 72}, std::pair{"第二步", 176}, std::pair{"第三步", 296}}) {
        QLabel* step = AddLabel(p, text, x, 478);
        step->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        step->adjustSize();
    }
    ProgressBar1 = new QProgressBar(p);
    ProgressBar1->setGeometry(48, 496, 561, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    AddLabel(p, "设备返回信息", 384, 408);
    RichEdit1 = new QTextEdit(p);
    RichEdit1->setGeometry(384, 424, 233, 57);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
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
    if (EditPLCAddr)
        return;
    // Made on a page already shown, the controls would stay hidden; shown again,
    // the page shows them all but the ones hidden on purpose.
    const bool shown = TabSheet3->isVisible();
    if (shown)
        TabSheet3->hide();
    BuildCommunicationPage();
    FinishCommunicationPage();
    if (shown)
        TabSheet3->show();
}

// The page's handlers and its part of the unsaved-changes marker; the boxes then
// show the project, so that what they commit is what the project already holds.
void TFormMain::FinishCommunicationPage()
{
    Bind(Button1, &QPushButton::clicked, &TFormMain::Button1Click);
    Bind(ButtonReadVer, &QPushButton::clicked, &TFormMain::ButtonReadVerClick);
    Bind(ButtonReadStrong, &QPushButton::clicked, &TFormMain::ButtonReadStrongClick);
    Bind(Button2, &QPushButton::clicked, &TFormMain::Button2Click);
    Bind(ButtonDownload, &QPushButton::clicked, &TFormMain::ButtonDownloadClick);
    Bind(ButtonLog, &QPushButton::clicked, &TFormMain::ButtonLogClick);
    FitCommunicationPage();
    SetCommunicationTabOrder();
    BuildStationWarning();
    PutParams(ShowParams(project_));
    for (QLineEdit* box : {static_cast<QLineEdit*>(EditPLCAddr), static_cast<QLineEdit*>(EditPLCVar),
                           static_cast<QLineEdit*>(EditPLCBVar), static_cast<QLineEdit*>(EditAddr),
                           static_cast<QLineEdit*>(EditPort), static_cast<QLineEdit*>(EditDeviceID),
                           static_cast<QLineEdit*>(EditPsw)})
        connect(box, &QLineEdit::textEdited, this, &TFormMain::RefreshModified);
    connect(RzSpinEdit1, &QSpinBox::valueChanged, this, &TFormMain::RefreshModified);
}

void TFormMain::BindHandlers()
{
    Bind(NNew, &QAction::triggered, &TFormMain::NNewClick);
    Bind(N2, &QAction::triggered, &TFormMain::NNewClick);
    Bind(NOpen, &QAction::triggered, &TFormMain::NOpenClick);
    connect(NSave, &QAction::triggered, this, [this] { Guarded([this] { NSaveClick(); }); });
    connect(N3, &QAction::triggered, this, [this] { Guarded([this] { NSaveClick(); }); });
    Bind(NSaveas, &QAction::triggered, &TFormMain::NSaveasClick);
    Bind(NExport, &QAction::triggered, &TFormMain::NExportClick);
    Bind(excel2, &QAction::triggered, &TFormMain::NExportClick);
    Bind(NImportTable, &QAction::triggered, &TFormMain::NImportTableClick);
    Bind(NExportTable, &QAction::triggered, &TFormMain::NExportTableClick);
    Bind(NExit, &QAction::triggered, &TFormMain::NExitClick);
    Bind(N4, &QAction::triggered, &TFormMain::N4Click);
    connect(NChinese, &QAction::triggered, this, [this] { NLanguageClick(Language::Chinese); });
    connect(NEnglish, &QAction::triggered, this, [this] { NLanguageClick(Language::English); });

    Bind(ButtonNew, &QPushButton::clicked, &TFormMain::ButtonNewClick);
    Bind(ButtonModify, &QPushButton::clicked, &TFormMain::ButtonModifyClick);
    Bind(ButtonDel, &QPushButton::clicked, &TFormMain::ButtonDelClick);
    Bind(ListView1, &QTableView::doubleClicked, &TFormMain::ButtonModifyClick);
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { Guarded([this, index] { PageControl1Change(index); }); });

    Bind(ComboBoxDownCom, &PortComboBox::DropDown, &TFormMain::ComboBoxDownComDropDown);
    Bind(ComboBoxDownCom, &QComboBox::activated, &TFormMain::ComboBoxDownComChange);
    Bind(ButtonOpen, &QPushButton::clicked, &TFormMain::ButtonOpenClick);
    // The tick changes no project state: no look at the unsaved-changes marker.
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded(prompter_, [this] { Timer1Timer(); }); });
}

ParamsEntry TFormMain::GatherParams() const
{
    if (!EditPLCAddr) {
        // What the boxes would hold: the project's values, the upload time within
        // the spin box's range.
        ParamsEntry e = ShowParams(project_);
        e.UploadValue = LimitUploadTime(static_cast<int64_t>(e.UploadValue));
        return e;
    }
    ParamsEntry e;
    e.BaudIndex = ComboBoxBaud->currentIndex();
    e.DataBitsIndex = ComboBoxBits->currentIndex();
    e.ParityIndex = ComboBoxCheck->currentIndex();
    e.StopIndex = ComboBoxStop->currentIndex();
    e.PLCAddrText = EditPLCAddr->Gbk().Bytes();
    e.PLCVarText = EditPLCVar->Gbk().Bytes();
    e.PLCBVarText = EditPLCBVar->Gbk().Bytes();
    e.CloudAddrText = EditAddr->Gbk().Bytes();
    e.CloudPortText = EditPort->Gbk().Bytes();
    e.DeviceIDText = EditDeviceID->Gbk().Bytes();
    e.DeviceKeyText = EditPsw->Gbk().Bytes();
    e.UploadValue = RzSpinEdit1->CurrentValue();
    return e;
}

void TFormMain::PutParams(const ParamsEntry& e)
{
    if (!EditPLCAddr)
        return;  // the page shows the project when it is made
    EditPLCAddr->SetGbk(Gbk(e.PLCAddrText));
    EditPLCVar->SetGbk(Gbk(e.PLCVarText));
    EditPLCBVar->SetGbk(Gbk(e.PLCBVarText));
    EditAddr->SetGbk(Gbk(e.CloudAddrText));
    EditPort->SetGbk(Gbk(e.CloudPortText));
    EditDeviceID->SetGbk(Gbk(e.DeviceIDText));
    EditPsw->SetGbk(Gbk(e.DeviceKeyText));
    RzSpinEdit1->setValue(static_cast<int>(e.UploadValue));
    UpdateStationWarning();
}

bool TFormMain::Commit()
{
    const ParamsEntry entry = GatherParams();
    CommitResult result;
    try {
        result = CommitParams(project_, entry);
    } catch (const ConvertError&) {
        FocusBadNumberBox(entry);
        throw;
    }
    if (result.Code == 0)
        return true;
    prompter_.Error(QString::fromStdString(AddrErrorText(project_.Record(result.BadIndex))),
                    QString::fromStdString(AddrErrorCaption()));
    return false;
}

// After a conversion error the box that caused it takes the focus, with its page
// shown as it stands (not reloaded from the project).
void TFormMain::FocusBadNumberBox(const ParamsEntry& entry)
{
    EnsureCommunicationPage();
    int32_t value = 0;
    for (auto [text, box] : {std::pair{&entry.PLCAddrText, EditPLCAddr}, std::pair{&entry.PLCVarText, EditPLCVar},
                             std::pair{&entry.PLCBVarText, EditPLCBVar}}) {
        if (TryStrToInt(*text, value))
            continue;
        if (PageControl1->currentIndex() != 1) {
            const QSignalBlocker quiet(PageControl1);
            PageControl1->setCurrentIndex(1);
            lastPage_ = 1;
        }
        box->setFocus();
        box->selectAll();
        return;
    }
}

int TFormMain::SelectedRow() const
{
    const QModelIndex current = ListView1->currentIndex();
    if (current.isValid() && ListView1->selectionModel()->isRowSelected(current.row(), {}))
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
        PutParams(ShowParams(project_));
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
    const std::string error = SaveLanguage(language);
    if (!error.empty()) {
        prompter_.Message(Tr("无法保存语言设置：%1").arg(QString::fromStdString(error)));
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
            if (watched == ButtonDownload || qobject_cast<QWindow*>(watched))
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
