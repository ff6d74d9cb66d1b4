/*
 * Runs a production station over a saved project: it gathers the settings, starts a Station for
 * the chosen slots and shows progress, worklist counts and stored records. The settings are
 * checked on local objects first, and station_ is set only after Start succeeds, so a non-null
 * station_ means a run is on. While it is set, a timer polls it, repaints the tiles when its
 * generation changes and clears it once it has finished. Closing during a run only asks for a
 * stop, and the timer closes the dialog after the last unit. Settings are loaded at construction
 * and saved at start and on closing while idle.
 */
#include "TFormStation.h"
#include "FilePaths.h"
#include "Tr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "LabelPage.h"
#include "LabelPrint.h"
#include "PortParams.h"
#include "ProblemListDialog.h"
#include "Prompter.h"
#include "Language.h"
#include "RecentFiles.h"
#include "RecordExport.h"
#include "SafeFile.h"
#include "ScreenFit.h"
#include "SettingsSection.h"
#include "SheetRows.h"
#include "StationDb.h"
#include "TrafficLog.h"
#include "Worklist.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Trims before converting, so stray blanks around typed paths, names and sizes do not count.
std::string S(const QString& text)
{
    return text.trimmed().toStdString();
}

constexpr int TileColumns = 4;
// A state longer than this is shortened on its tile; the tooltip and the
// records table have all of it.
constexpr qsizetype TileStateChars = 48;

const QString SettingsGroup = QStringLiteral("station");

// The preview's IMEI when no unit has been seen yet.
const char* const SampleImei = "000000000000000";

QString ResultText(RunResult result)
{
    // Results other than success and stop read as failed.
    switch (result) {
    case RunResult::Succeeded: return Tr("成功");
    case RunResult::Stopped: return Tr("已停止");
    default: return Tr("失败");
    }
}

} // namespace

// Turns a slot's state into the plain text, HTML, tooltip and colours of its tile. It touches no
// widget; the timer handler applies the result.
TileLook SlotTileLook(const SlotView& v)
{
    TileLook look;
    QString unit;
    // The DeviceID is shown only when RowId is positive.
    if (v.RowId > 0)
        unit = Q(v.DeviceID);
    if (!v.Scanned.empty())
        unit += (unit.isEmpty() ? QString() : QStringLiteral("  ")) + Tr("已扫描 %1").arg(Q(v.Scanned));
    const QString where = Q(v.Name) + QStringLiteral("  ") + Q(v.Port);
    const QString state = Tr(SlotPhaseText(v));
    const QString counts = Tr("通过 %1  失败 %2").arg(v.Passed).arg(v.Failed);
    look.Text = where + QLatin1Char('\n') + state + QLatin1Char('\n') + unit + QLatin1Char('\n') + counts;
    look.ToolTip = state;
    // A 60-character state is cut to 47 characters plus the ellipsis, which makes 48 again.
    const bool longState = state.size() > TileStateChars;
    const QString shown = longState ? state.left(TileStateChars - 1) + QStringLiteral("…") : state;
    // The multi-argument arg() fills all places in one pass, so a percent sign inside a state or
    // name is not taken for a placeholder. Names and states are escaped because the tile label
    // renders rich text. The font size follows the full state's length: up to 12 characters are
    // shown extra large.
    look.Html = QStringLiteral("<div style=\"font-size:small\">%1</div><div style=\"font-size:%5; font-weight:bold\">%2</div><div>%3</div><div>%4</div>")
                    .arg(where.toHtmlEscaped(), shown.toHtmlEscaped(), unit.toHtmlEscaped(), counts,
                         state.size() > 12 ? QStringLiteral("large") : QStringLiteral("xx-large"));
    // Phases not listed here get the yellow of the default branch.
    switch (v.Phase) {
    case SlotPhase::Passed:
        look.Background = QStringLiteral("#2e7d32");
        look.Foreground = QStringLiteral("#ffffff");
        break;
    case SlotPhase::Failed:
        look.Background = QStringLiteral("#c62828");
        look.Foreground = QStringLiteral("#ffffff");
        break;
    case SlotPhase::Stopped:
        look.Background = QStringLiteral("#ef6c00");
        look.Foreground = QStringLiteral("#ffffff");
        break;
    case SlotPhase::Waiting:
        look.Background = QStringLiteral("#e0e0e0");
        look.Foreground = QStringLiteral("#000000");
        break;
    default:
        look.Background = QStringLiteral("#fff176");
        look.Foreground = QStringLiteral("#000000");
        break;
    }
    return look;
}

// Builds the widgets with their defaults, connects them, then loads the saved settings over the
// defaults. An empty settingsPath selects the program's own settings file.
TFormStation::TFormStation(const std::string& projectPath, Prompter& prompter, QWidget* parent, QString settingsPath)
    : QDialog(parent), projectPath_(projectPath), prompter_(prompter),
      settingsPath_(settingsPath.isEmpty() ? SettingsPath() : std::move(settingsPath))
{
    setWindowTitle(Tr("生产下载 - ") + QFileInfo(PathText(projectPath)).fileName());
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // The buttons and totals stay in view; the rest shares the room and scrolls.
    ButtonStart = new QPushButton(Tr("开始"));
    ButtonStop = new QPushButton(Tr("停止"));
    ButtonStop->setEnabled(false);
    LabelTotals = new QLabel(Tr(TotalsText({})));
    QFont big = LabelTotals->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LabelTotals->setFont(big);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonStart);
    buttons->addWidget(ButtonStop);
    buttons->addSpacing(12);
    buttons->addWidget(LabelTotals, 1);
    layout->addLayout(buttons);

    auto* settingsPage = new QWidget;
    auto* settingsLayout = new QVBoxLayout(settingsPage);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    settingsLayout->addLayout(form);

    // The default database lies beside the project and drops only the last suffix: line.v2.prj
    // gives line.v2.sqlite.
    const QFileInfo project(PathText(projectPath));
    EditDb = new QLineEdit(ShownPath(project.dir().filePath(project.completeBaseName() + QStringLiteral(".sqlite"))));
    EditDb->setToolTip(Tr("SQLite 文件，或 postgresql://用户@主机/库名（多个工位共用）"));
    ButtonDb = new QPushButton(Tr("浏览…"));
    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(EditDb, 1);
    dbRow->addWidget(ButtonDb);
    form->addRow(Tr("数据库："), dbRow);

    EditWorklist = new QLineEdit;
    EditWorklist->setPlaceholderText(Tr("devices.csv：DeviceID、DeviceKey 及其他参数列"));
    ButtonWorklist = new QPushButton(Tr("浏览…"));
    ButtonImport = new QPushButton(Tr("导入工作清单"));
    auto* worklistRow = new QHBoxLayout;
    worklistRow->addWidget(EditWorklist, 1);
    worklistRow->addWidget(ButtonWorklist);
    worklistRow->addWidget(ButtonImport);
    form->addRow(Tr("工作清单："), worklistRow);

    EditSlots = new QPlainTextEdit;
#ifdef Q_OS_WIN
    EditSlots->setPlaceholderText(Tr("每行一个槽位：名称=串口，例如\nA=COM3"));
#else
    EditSlots->setPlaceholderText(Tr("每行一个槽位：名称=串口，例如\nA=/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.1:1.0-port0"));
#endif
    // Room for five lines of text, with 12 pixels for the frame and margins.
    EditSlots->setFixedHeight(EditSlots->fontMetrics().lineSpacing() * 5 + 12);
    form->addRow(Tr("槽位："), EditSlots);

    EditStation = new QLineEdit(Q(HostName()));
    form->addRow(Tr("工位名称："), EditStation);

    CheckFast = new QCheckBox(Tr("快速下载"));
    CheckReboot = new QCheckBox(Tr("下载后重启设备"));
    CheckNewIdentity = new QCheckBox(Tr("已下载过的设备也取新的一行"));
    CheckScan = new QCheckBox(Tr("扫描核对 IMEI"));
    CheckScan->setToolTip(Tr("每台设备的 IMEI 必须与为它的槽位扫描的标签相同，否则在取工作清单的行之前判定失败"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckFast);
    checks->addWidget(CheckReboot);
    checks->addWidget(CheckNewIdentity);
    checks->addWidget(CheckScan);
    checks->addStretch(1);
    form->addRow(QString(), checks);

    auto* labelGroup = new QGroupBox(Tr("标签"));
    auto* labelRow = new QHBoxLayout(labelGroup);
    auto* labelForm = new QFormLayout;
    EditLabelDir = new QLineEdit;
    EditLabelDir->setPlaceholderText(Tr("不写 PDF 时留空"));
    labelForm->addRow(Tr("PDF 文件夹："), EditLabelDir);
    ComboLabelPrinter = new QComboBox;
    // The item data, not the translated text, names the printer. Empty data means no printing.
    ComboLabelPrinter->addItem(Tr("（不打印）"), QString());
    for (const std::string& name : LabelPrinters())
        ComboLabelPrinter->addItem(Q(name), Q(name));
    labelForm->addRow(Tr("打印机："), ComboLabelPrinter);
    EditLabelTemplate = new QLineEdit(QString::fromLatin1(DefaultLabelTemplate));
    EditLabelTemplate->setToolTip(Tr("二维码的内容；字段 {DeviceID} {IMEI} {Station} {Slot} {Time} {Project}"));
    labelForm->addRow(Tr("二维码："), EditLabelTemplate);
    EditLabelSize = new QLineEdit(Q(LabelSizeText({})));
    EditLabelSize->setToolTip(Tr("宽x高，毫米"));
    labelForm->addRow(Tr("尺寸："), EditLabelSize);
    labelRow->addLayout(labelForm, 1);
    LabelPreview = new QLabel;
    LabelPreview->setAlignment(Qt::AlignCenter);
    LabelPreview->setMinimumSize(120, 72);
    labelRow->addWidget(LabelPreview);
    settingsLayout->addWidget(labelGroup);

    Tiles = new QWidget;
    // The layout installs itself on Tiles; BuildTiles relies on it being a QGridLayout.
    new QGridLayout(Tiles);
    auto* tilesArea = new QScrollArea;
    tilesArea->setWidgetResizable(true);
    tilesArea->setFrameShape(QFrame::NoFrame);
    tilesArea->setWidget(Tiles);

    auto* recordsPage = new QWidget;
    auto* recordsLayout = new QVBoxLayout(recordsPage);
    recordsLayout->setContentsMargins(0, 0, 0, 0);
    EditRecordFilter = new QLineEdit;
    EditRecordFilter->setPlaceholderText(Tr("筛选记录：IMEI、DeviceID、槽位、结果或原因中的文字"));
    EditRecordFilter->setClearButtonEnabled(true);
    ButtonExportRecords = new QPushButton(Tr("导出记录…"));
    auto* recordsBar = new QHBoxLayout;
    recordsBar->addWidget(new QLabel(Tr("记录")));
    recordsBar->addWidget(EditRecordFilter, 1);
    recordsBar->addWidget(ButtonExportRecords);
    recordsLayout->addLayout(recordsBar);
    records_ = new QStandardItemModel(0, 6, this);
    records_->setHorizontalHeaderLabels({Tr("时间"), Tr("槽位"), QStringLiteral("IMEI"), QStringLiteral("DeviceID"),
                                         Tr("结果"), Tr("原因")});
    // The filter sits between the model and the view, so typing hides rows without reading the
    // database again.
    filtered_ = new QSortFilterProxyModel(this);
    filtered_->setSourceModel(records_);
    // Column -1 makes the filter search all columns.
    filtered_->setFilterKeyColumn(-1);
    filtered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    TableRecords = new QTableView;
    TableRecords->setModel(filtered_);
    TableRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRecords->verticalHeader()->hide();
    TableRecords->horizontalHeader()->setStretchLastSection(true);
    TableRecords->setWordWrap(false);
    recordsLayout->addWidget(TableRecords, 1);

    auto* split = new QSplitter(Qt::Vertical);
    // Keeps a pane from being dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(ScrollingPage(settingsPage));
    split->addWidget(tilesArea);
    split->addWidget(recordsPage);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    layout->addWidget(split, 1);

    LabelRows = new QLabel;
    LabelDb = new QLabel;
    LabelDb->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelRows);
    bottom->addWidget(LabelDb, 1);
    layout->addLayout(bottom);

    TimerStation = new QTimer(this);
    // The station is polled five times a second, and a tick without changes does little work.
    TimerStation->setInterval(200);
    connect(ButtonDb, &QPushButton::clicked, this, &TFormStation::ButtonDbClick);
    connect(ButtonWorklist, &QPushButton::clicked, this, &TFormStation::ButtonWorklistClick);
    connect(ButtonImport, &QPushButton::clicked, this, &TFormStation::ButtonImportClick);
    connect(ButtonStart, &QPushButton::clicked, this, &TFormStation::ButtonStartClick);
    connect(ButtonStop, &QPushButton::clicked, this, &TFormStation::ButtonStopClick);
    connect(ButtonExportRecords, &QPushButton::clicked, this, &TFormStation::ButtonExportRecordsClick);
    connect(TimerStation, &QTimer::timeout, this, &TFormStation::TimerStationTimer);
    connect(EditRecordFilter, &QLineEdit::textChanged, filtered_, &QSortFilterProxyModel::setFilterFixedString);
    // These boxes feed the label preview. editingFinished waits for Enter or loss of focus, so the
    // worklist file is not read at each keystroke.
    for (QLineEdit* edit : {EditWorklist, EditLabelTemplate, EditLabelSize, EditStation})
        connect(edit, &QLineEdit::editingFinished, this, &TFormStation::ShowPreview);
    connect(EditDb, &QLineEdit::editingFinished, this, &TFormStation::ShowRecords);

    // Comes after the defaults are in place, since missing keys leave them as they are. setText
    // does not emit editingFinished, so the preview and the records are filled by the explicit
    // calls that follow.
    LoadSettings();
    ShowPreview();
    ShowRecords();
    resize(900, 760);
}

TFormStation::~TFormStation() = default;

// No larger than the screen's room: at 200 % on a small screen the parts scroll.
void TFormStation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted at the first showing only, so a size the user chose later is kept.
    if (fitted_)
        return;
    fitted_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // The frame is what the window system adds around the client area. With a 16x39 frame on a
        // 1920x1040 screen, the client area has 1904x1001 to fit into, while the position is
        // worked out from the framed size.
        const QSize frame = frameGeometry().size() - geometry().size();
        resize(FitSize(size(), available.size() - frame));
        const QSize framed = size() + frame;
        move(PlaceInside(pos(), framed, available));
    }
}

void TFormStation::LoadSettings()
{
    // No file yet means a first run, and the constructor's defaults stand.
    if (!QFileInfo::exists(settingsPath_))
        return;
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.beginGroup(SettingsGroup);
    // Tests for the key, not for a non-empty value: a box the user emptied comes back empty, not
    // with its default.
    const auto text = [&](const char* key, QLineEdit* edit) {
        if (settings.contains(QLatin1String(key)))
            edit->setText(settings.value(QLatin1String(key)).toString());
    };
    text("db", EditDb);
    text("worklist", EditWorklist);
    text("station", EditStation);
    text("label_dir", EditLabelDir);
    text("label_qr", EditLabelTemplate);
    text("label_size", EditLabelSize);
    if (settings.contains(QStringLiteral("slots")))
        EditSlots->setPlainText(settings.value(QStringLiteral("slots")).toStringList().join(QLatin1Char('\n')));
    // The box's current state serves as the default for a missing key.
    const auto check = [&](const char* key, QCheckBox* box) { box->setChecked(settings.value(QLatin1String(key), box->isChecked()).toBool()); };
    check("fast", CheckFast);
    check("reboot", CheckReboot);
    check("new_identity", CheckNewIdentity);
    check("scan", CheckScan);
    // An empty name leaves the first entry, no printing, selected.
    const QString printer = settings.value(QStringLiteral("label_printer")).toString();
    if (!printer.isEmpty()) {
        // A printer that is not there today stays chosen, and the run says so.
        if (ComboLabelPrinter->findData(printer) < 0)
            ComboLabelPrinter->addItem(printer, printer);
        ComboLabelPrinter->setCurrentIndex(ComboLabelPrinter->findData(printer));
    }
}

// The keys must match those in LoadSettings. The section is replaced as a whole, so a key left out
// here is lost at the next save.
void TFormStation::SaveSettings() const
{
    ReplaceSettingsSection(settingsPath_, SettingsGroup, [&](QSettings& s) {
        s.setValue(QStringLiteral("db"), EditDb->text());
        s.setValue(QStringLiteral("worklist"), EditWorklist->text());
        // Stored as a list with one entry per line. LoadSettings joins the entries with line
        // breaks, so empty lines do not come back.
        s.setValue(QStringLiteral("slots"), EditSlots->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        s.setValue(QStringLiteral("station"), EditStation->text());
        s.setValue(QStringLiteral("fast"), CheckFast->isChecked());
        s.setValue(QStringLiteral("reboot"), CheckReboot->isChecked());
        s.setValue(QStringLiteral("new_identity"), CheckNewIdentity->isChecked());
        s.setValue(QStringLiteral("scan"), CheckScan->isChecked());
        s.setValue(QStringLiteral("label_dir"), EditLabelDir->text());
        s.setValue(QStringLiteral("label_printer"), ComboLabelPrinter->currentData().toString());
        s.setValue(QStringLiteral("label_qr"), EditLabelTemplate->text());
        s.setValue(QStringLiteral("label_size"), EditLabelSize->text());
    });
}

// Reads the label boxes into LabelSettings, or fails with a text for the operator. The preview and
// the start both go through it, so they accept the same input.
Result<LabelSettings> TFormStation::ReadLabelSettings() const
{
    LabelSettings labels;
    labels.Dir = S(EditLabelDir->text());
    labels.Printer = ComboLabelPrinter->currentData().toString().toStdString();
    // Not trimmed, unlike the folder and the size: blanks at the ends belong to the QR content.
    labels.QrTemplate = EditLabelTemplate->text().toStdString();
    const std::optional<LabelSize> size = ParseLabelSize(S(EditLabelSize->text()));
    // This text is already translated and contains the typed size, while callers pass the error
    // through Tr again, hence Verbatim.
    if (!size)
        return Fail(Verbatim(Tr("标签尺寸“%1”不正确，应为 宽x高（毫米，10～300），例如 50x30").arg(EditLabelSize->text()).toStdString()));
    labels.Size = *size;
    if (Result<> checked = CheckLabelSettings(labels); !checked)
        return Fail(checked.Error());
    return labels;
}

// The label of the worklist file's first row, as a unit on the first slot would get it.
void TFormStation::ShowPreview()
{
    // A refusal is shown in place of the picture, so the operator sees it while still typing the
    // settings.
    const Result<LabelSettings> read = ReadLabelSettings();
    if (!read) {
        LabelPreview->setPixmap(QPixmap());
        LabelPreview->setText(Tr(read.Error()));
        LabelPreview->setWordWrap(true);
        return;
    }
    const LabelSettings& labels = *read;
    LabelFields fields;
    // Stands in when no worklist is named, or when it cannot be read or has no rows. Problems in
    // the file are not reported here; the import does that.
    fields.DeviceID = "DeviceID";
    std::vector<SheetProblem> problems;
    if (!S(EditWorklist->text()).empty())
        if (const Result<std::vector<WorkItem>> items = ReadWorklistFile(S(EditWorklist->text()), problems);
            items && !items->empty())
            fields.DeviceID = items->front().DeviceID;
    fields.Imei = SampleImei;
    fields.Station = S(EditStation->text());
    const std::vector<std::string> slotTexts = SlotTexts();
    // Takes the part before the equals sign: "A=COM3" gives "A". Without one, find returns npos
    // and substr keeps the whole line.
    fields.Slot = slotTexts.empty() ? "A" : slotTexts.front().substr(0, slotTexts.front().find('='));
    fields.Time = LocalTimeWithOffset();
    fields.Project = FilePath(QFileInfo(PathText(projectPath_)).fileName());
    // Large enough that the IMEI line of a 50x30 label can be read.
    const double pxPerMm = 4.5 * devicePixelRatioF();
    // A 50x30 label becomes 225x135 pixels at ratio 1 and 450x270 at ratio 2. Setting the ratio on
    // the image below keeps its size on the screen the same in both cases.
    QImage image = LabelImage(labels.Size, MakeLabelContent(labels.QrTemplate, fields), pxPerMm);
    if (image.isNull()) {
        LabelPreview->setPixmap(QPixmap());
        LabelPreview->setText(Tr("二维码的内容太长"));
        return;
    }
    image.setDevicePixelRatio(devicePixelRatioF());
    LabelPreview->setPixmap(QPixmap::fromImage(image));
    // The tooltip spells out the filled template, since the code itself cannot be read by eye.
    LabelPreview->setToolTip(Q(FillLabelTemplate(labels.QrTemplate, fields)));
}

void TFormStation::ButtonDbClick()
{
    FileDialogSetup setup;
    setup.Title = Tr("数据库");
    setup.Filter = QStringLiteral("SQLite (*.sqlite *.db)");
    setup.DefaultSuffix = QStringLiteral("sqlite");
    setup.Directory = QFileInfo(PathText(projectPath_)).absolutePath();
    // A save dialog can name a new database or an existing one. Choosing an existing file opens
    // it, so a question about overwriting would mislead.
    setup.ConfirmOverwrite = false;
    const QString path = prompter_.SaveFile(setup);
    if (!path.isEmpty()) {
        EditDb->setText(ShownPath(path));
        // setText does not count as finished editing, so the table is refreshed here.
        ShowRecords();
    }
}

void TFormStation::ButtonWorklistClick()
{
    FileDialogSetup setup;
    setup.Title = Tr("工作清单");
    setup.Filter = QStringLiteral("CSV (*.csv)");
    setup.Directory = QFileInfo(PathText(projectPath_)).absolutePath();
    const QString path = prompter_.OpenFile(setup);
    if (!path.isEmpty()) {
        EditWorklist->setText(ShownPath(path));
        ShowPreview();
    }
}

// The rows of the file the database does not hold yet; a changed row refuses all.
void TFormStation::ButtonImportClick()
{
    std::vector<SheetProblem> problems;
    // A connection for this import alone, closed when the handler returns; db_ is empty before the
    // first start.
    StationDb db;
    if (const Result<> opened = db.Open(S(EditDb->text())); !opened) {
        prompter_.Message(Tr(opened.Error()));
        return;
    }
    const Result<std::vector<WorkItem>> items = ReadWorklistFile(S(EditWorklist->text()), problems);
    // Import runs only on a file that was read. Otherwise the read error is passed on, so one
    // check below covers both failures.
    const Result<int> added = items ? db.Import(*items, true, problems) : Fail(items.Error());
    if (!added) {
        // Row problems are listed one per line. When there are none, as when the file could not be
        // opened, the general error takes their place.
        QString details;
        for (const SheetProblem& p : problems)
            details += Tr(ProblemLine(p)) + QLatin1Char('\n');
        if (problems.empty())
            details = Tr(added.Error());
        prompter_.Report(Tr("工作清单未导入："), details);
        return;
    }
    const Result<WorklistCounts> counts = db.Counts();
    prompter_.Message(Tr("已导入 %1 行；工作清单剩余 %2 行", *added).arg(*added).arg(counts ? counts->Free : 0));
    // Counts through the connection just used, so the figures appear even before a station has
    // run.
    ShowRowsLeft(db);
    ShowPreview();
}

// Returns the slot lines trimmed and without blank ones: "A=COM3", an empty line and "  B=COM4 "
// give two texts.
std::vector<std::string> TFormStation::SlotTexts() const
{
    std::vector<std::string> texts;
    for (const QString& line : EditSlots->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            texts.push_back(S(line));
    return texts;
}

// Checks everything in turn and leaves at the first refusal with a message. Members are assigned
// only after the station has started, so a refused start leaves the dialog idle with its inputs
// enabled.
void TFormStation::ButtonStartClick()
{
    StationSettings settings;
    Result<std::vector<StationSlot>> slotList = ParseStationSlots(SlotTexts());
    if (!slotList) {
        prompter_.Message(Tr(slotList.Error()));
        return;
    }
    settings.Slots = std::move(*slotList);
    // Loaded afresh from the saved file, not taken from the main window.
    auto project = std::make_unique<Project>();
    if (const Result<> loaded = LoadStationProject(projectPath_, *project); !loaded) {
        prompter_.Message(Tr(loaded.Error()));
        return;
    }
    // Once at the start, not for every unit; the errors refused it above.
    if (const std::vector<ProjectProblem> problems = StationProblems(*project); !problems.empty()) {
        // Anything but an explicit proceed, including closing the list, gives up the start.
        const ProblemListAnswer answer =
            prompter_.ShowProblems(Tr("项目有警告，仍然开始吗？"), ProblemLines(*project, problems), Tr("仍然开始"));
        if (answer.Answer != ProblemListAnswer::Proceed)
            return;
    }
    settings.DbTarget = S(EditDb->text());
    settings.StationName = S(EditStation->text());
    if (settings.StationName.empty() || settings.StationName.find('/') != std::string::npos) {
        prompter_.Message(Tr("工位名称不能为空，也不能含有 /"));
        return;
    }
    const Result<LabelSettings> labels = ReadLabelSettings();
    if (!labels) {
        prompter_.Message(Tr(labels.Error()));
        return;
    }
    // When no label output is wanted, the step stays unset.
    if (labels->Wanted())
        settings.Label = StationLabelStep(*labels);
    // The ports use the serial parameters given by the project's own UartCode.
    settings.PortParams = UartPortParams(project->Params.UartCode);
    settings.Fast = CheckFast->isChecked();
    settings.Reboot = CheckReboot->isChecked();
    settings.NewIdentity = CheckNewIdentity->isChecked();
    settings.ScanCheck = CheckScan->isChecked();
    // Taken from the file at the start of the run, so the hash and the name stay the same for all
    // its units.
    settings.ProjectSha256 = FileSha256(projectPath_);
    settings.ProjectName = FilePath(QFileInfo(PathText(projectPath_)).fileName());
    // Saved once the input has passed the checks and before the database is opened, so the
    // settings are kept even if opening or starting fails.
    SaveSettings();

    // The dialog's own connection, used for the counts and the records table. The station is given
    // the target through its settings.
    auto db = std::make_unique<StationDb>();
    if (const Result<> opened = db->Open(settings.DbTarget); !opened) {
        prompter_.Message(Tr(opened.Error()));
        return;
    }
    auto station = std::make_unique<Station>(*project, settings);
    if (const Result<> started = station->Start(); !started) {
        prompter_.Message(Tr(started.Error()));
        return;
    }
    db_ = std::move(db);
    station_ = std::move(station);
    // Kept for EditScanReturn, which finds the slot's name by the index of its scan box.
    slots_ = settings.Slots;
    BuildTiles(settings.Slots);
    // The scan boxes are always built along with the tiles and shown only when the IMEI check is
    // on.
    for (QLineEdit* edit : ScanEdits)
        edit->setVisible(settings.ScanCheck);
    LabelDb->setText(Tr("数据库：") + Q(ShownDbTarget(settings.DbTarget)));
    SetInputsEnabled(false);
    // Values no real state is expected to have: the largest generation number, and a finished
    // count below zero. The first tick therefore paints the tiles and loads the records even when
    // nothing has finished.
    shown_ = ~uint64_t{0};
    recordsShownAt_ = -1;
    TimerStation->start();
    // Called directly so that the tiles are filled at once instead of after the first interval.
    TimerStationTimer();
    if (settings.ScanCheck && !ScanEdits.empty())
        ScanEdits.front()->setFocus();
}

void TFormStation::ButtonStopClick()
{
    if (!station_)
        return;
    // Only a request: the units in flight are still running. The timer sees when the station has
    // finished and restores the buttons.
    station_->RequestStop();
    ButtonStop->setEnabled(false);
    ButtonStop->setText(Tr("正在停止…"));
}

// A scanner types the digits and Enter; a wrong check digit is refused at once
// and the box keeps the digits, marked, for the operator to see.
void TFormStation::EditScanReturn(size_t slot)
{
    // The scan boxes stay on screen after a run, so Enter can arrive when no station is there.
    if (!station_ || slot >= ScanEdits.size() || slot >= slots_.size())
        return;
    QLineEdit* edit = ScanEdits[slot];
    if (const Result<> taken = station_->Scan(slots_[slot].Name, S(edit->text())); !taken) {
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: #ffcdd2; }"));
        edit->setToolTip(Tr(taken.Error()));
        edit->selectAll();
        return;
    }
    // Removes the mark of an earlier refusal along with the accepted digits.
    edit->setStyleSheet(QString());
    edit->setToolTip(QString());
    edit->clear();
    // The next slot's label next.
    if (slot + 1 < ScanEdits.size())
        ScanEdits[slot + 1]->setFocus();
}

// Runs on each timer tick, and once directly from the start. It repaints what changed, and after
// the last unit it returns the dialog to idle.
void TFormStation::TimerStationTimer()
{
    if (!station_)
        return;
    if (station_->Generation() != shown_) {
        // The number is stored before the views are read, so a change arriving in between shows up
        // as a new generation at the next tick.
        shown_ = station_->Generation();
        const std::vector<SlotView> views = station_->Views();
        for (size_t i = 0; i < views.size() && i < TileLabels.size(); ++i) {
            const TileLook look = SlotTileLook(views[i]);
            TileLabels[i]->setText(look.Html);
            // The accessible name carries the plain text, so screen readers do not get the HTML.
            TileLabels[i]->setAccessibleName(look.Text);
            TileLabels[i]->setToolTip(look.ToolTip);
            TileLabels[i]->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 8px; }")
                                             .arg(look.Background, look.Foreground));
        }
        const StationTotals totals = station_->Totals();
        LabelTotals->setText(Tr(TotalsText(totals)));
        ShowRowsLeft();
        // Units that ended in any way: 7 passed, 2 failed and 1 stopped make 10. The records are
        // read from the database again only when this number moves, not at every change of phase.
        const int finished = totals.Passed + totals.Failed + totals.Stopped;
        if (finished != recordsShownAt_) {
            recordsShownAt_ = finished;
            ShowRecords();
        }
    }
    if (!station_->Finished())
        return;
    // Waits for the station to wind up before the final totals are read and the object is
    // destroyed.
    station_->Wait();
    LabelTotals->setText(Tr(TotalsText(station_->Totals())));
    // From here on the dialog counts as idle for closing, scanning and stopping.
    station_.reset();
    TimerStation->stop();
    SetInputsEnabled(true);
    ShowRowsLeft();
    ShowRecords();
    // Finishes a close that was put off during the run. The base version is enough, as the
    // settings were saved at the start and their inputs were locked since then.
    if (closeWhenStopped_)
        QDialog::reject();
}

void TFormStation::ShowRowsLeft()
{
    // Before the first successful start there is no connection, and the label stays as it was.
    if (db_)
        ShowRowsLeft(*db_);
}

void TFormStation::ShowRowsLeft(StationDb& db)
{
    // A failed count keeps the last figures on screen instead of clearing them.
    if (const Result<WorklistCounts> c = db.Counts())
        LabelRows->setText(Tr("工作清单剩余 %1 行（已使用 %2，作废 %3）").arg(c->Free).arg(c->Used).arg(c->Burnt));
}

// The newest records of the database, newest first; a database not made yet shows none.
void TFormStation::ShowRecords()
{
    const std::string target = S(EditDb->text());
    // Holds a connection opened for this call alone and closes it on return. It is used when db_
    // is empty.
    std::optional<StationDb> opened;
    StationDb* db = db_.get();
    // A file path is opened only if the file exists; a PostgreSQL address cannot be tested that
    // way and is tried directly.
    if (!db && (IsPostgresUrl(target) || QFileInfo::exists(Q(target))) && opened.emplace().Open(target))
        db = &*opened;
    // None shown for a database that is not there yet or cannot be read now.
    std::optional<std::vector<UnitRecord>> records;
    if (db)
        if (Result<std::vector<UnitRecord>> read = db->Records(RecordsShown))
            records = std::move(*read);
    // Cleared before the check below, so a failed read leaves an empty table and not the rows of
    // another database.
    records_->removeRows(0, records_->rowCount());
    if (!records)
        return;
    // Records come oldest first, so walking backwards puts the newest on top.
    for (auto r = records->rbegin(); r != records->rend(); ++r) {
        QList<QStandardItem*> row;
        // The cells must follow the order of the header labels set in the constructor. The tooltip
        // shows texts that the column cuts off.
        for (const QString& cell : {Q(r->Time), Q(r->Slot), Q(r->Imei), Q(r->DeviceID), ResultText(r->Result), Q(r->Reason)}) {
            auto* item = new QStandardItem(cell);
            item->setToolTip(cell);
            row.append(item);
        }
        records_->appendRow(row);
    }
    TableRecords->resizeColumnsToContents();
}

// Reads through the filter, so the rows match what the table shows, with cells joined by tabs.
QStringList TFormStation::ShownRecords() const
{
    QStringList rows;
    for (int r = 0; r < filtered_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < filtered_->columnCount(); ++c)
            cells << filtered_->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

// The whole record, as dtuctl record export writes it.
void TFormStation::ButtonExportRecordsClick()
{
    FileDialogSetup setup;
    setup.Title = Tr("导出记录");
    setup.Filter = QStringLiteral("CSV (*.csv)");
    setup.DefaultSuffix = QStringLiteral("csv");
    setup.Directory = QFileInfo(PathText(projectPath_)).absolutePath();
    const QString path = prompter_.SaveFile(setup);
    if (path.isEmpty())
        return;
    // Read from the database and not from the table, so neither the filter nor the RecordsShown
    // limit shortens the export.
    const Result<std::vector<UnitRecord>> records = ReadWholeRecord(S(EditDb->text()));
    if (!records) {
        prompter_.Message(Tr(records.Error()));
        return;
    }
    const Result<> written = ReplaceFileContents(FilePath(path), RecordCsv(*records));
    if (!written.Ok()) {
        prompter_.Message(Tr("写入文件 %1 失败：%2").arg(path, Tr(written.Error())));
        return;
    }
    prompter_.Message(Tr("已导出 %1 条记录", static_cast<long long>(records->size())).arg(records->size()));
}

// Replaces the tiles and scan boxes with one pair per slot. Index i means the same slot in
// TileLabels, ScanEdits and slots_, on which the timer and the scan handler depend.
void TFormStation::BuildTiles(const std::vector<StationSlot>& slotList)
{
    auto* grid = static_cast<QGridLayout*>(Tiles->layout());
    // Deleting a widget also takes it out of the grid, so its cells are free for the new ones.
    for (QLabel* tile : TileLabels)
        delete tile;
    for (QLineEdit* edit : ScanEdits)
        delete edit;
    TileLabels.clear();
    ScanEdits.clear();
    for (size_t i = 0; i < slotList.size(); ++i) {
        auto* tile = new QLabel(Tiles);
        QFont font = tile->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        tile->setFont(font);
        tile->setAlignment(Qt::AlignCenter);
        tile->setTextFormat(Qt::RichText);
        tile->setMinimumSize(140, 96);
        tile->setWordWrap(true);
        // The width hint is ignored, so a long text wraps inside its tile instead of widening the
        // column.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A line of tiles takes two grid rows, the tile above and its scan box below. With four
        // columns, i = 5 gives 5 / 4 * 2 = 2, so the tile goes to row 2, column 1 and its box to
        // row 3.
        const int row = static_cast<int>(i) / TileColumns * 2;
        const int column = static_cast<int>(i) % TileColumns;
        grid->addWidget(tile, row, column);
        TileLabels.push_back(tile);
        auto* scan = new QLineEdit(Tiles);
        scan->setPlaceholderText(Tr("扫描 %1 的标签").arg(Q(slotList[i].Name)));
        // The index is captured by value, since the loop variable is gone when Enter is pressed.
        connect(scan, &QLineEdit::returnPressed, this, [this, i] { EditScanReturn(i); });
        grid->addWidget(scan, row + 1, column);
        ScanEdits.push_back(scan);
    }
}

// Switches between idle (true) and running (false): the settings are locked during a run, and
// Start and Stop are never enabled together. The record filter and export are not in the list and
// stay usable.
void TFormStation::SetInputsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditDb, ButtonDb, EditWorklist, ButtonWorklist, ButtonImport, EditSlots,
                                                      EditStation, CheckFast, CheckReboot, CheckNewIdentity, CheckScan,
                                                      EditLabelDir, ComboLabelPrinter, EditLabelTemplate, EditLabelSize,
                                                      ButtonStart})
        w->setEnabled(enabled);
    ButtonStop->setEnabled(!enabled);
    // Undoes the "正在停止…" text left by ButtonStopClick.
    ButtonStop->setText(Tr("停止"));
}

// Closing stops the station first: the runs in flight end and are recorded.
void TFormStation::closeEvent(QCloseEvent* event)
{
    if (!station_) {
        SaveSettings();
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused for now; the timer handler sees this flag when the station has finished
    // and closes the dialog then.
    closeWhenStopped_ = true;
    ButtonStopClick();
    event->ignore();
}

// Escape arrives here without a close event, so the same rule is applied again: save and close
// when idle, otherwise stop first.
void TFormStation::reject()
{
    if (!station_) {
        SaveSettings();
        QDialog::reject();
        return;
    }
    closeWhenStopped_ = true;
    ButtonStopClick();
}
