#include "TFormStation.h"
#include "FilePaths.h"
#include "Tr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "PortParams.h"
#include "Prompter.h"
#include "SheetRows.h"
#include "StationDb.h"
#include "Worklist.h"

namespace {

QString Q(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string S(const QString& text)
{
    return text.trimmed().toStdString();
}

constexpr int TileColumns = 4;

} // namespace

TileLook SlotTileLook(const SlotView& v)
{
    TileLook look;
    QString unit;
    if (v.RowId > 0)
        unit = Q(v.DeviceID);
    const QString where = Q(v.Name) + QStringLiteral("  ") + Q(v.Port);
    const QString state = Q(SlotPhaseText(v));
    const QString counts = Tr("通过 %1  失败 %2").arg(v.Passed).arg(v.Failed);
    look.Text = where + QLatin1Char('\n') + state + QLatin1Char('\n') + unit + QLatin1Char('\n') + counts;
    look.Html = QStringLiteral("<div style=\"font-size:small\">%1</div><div style=\"font-size:xx-large; font-weight:bold\">%2</div><div>%3</div><div>%4</div>")
                    .arg(where.toHtmlEscaped(), state.toHtmlEscaped(), unit.toHtmlEscaped(), counts);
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

TFormStation::TFormStation(const std::string& projectPath, Prompter& prompter, QWidget* parent)
    : QDialog(parent), projectPath_(projectPath), prompter_(prompter)
{
    setWindowTitle(Tr("生产下载 - ") + QFileInfo(PathText(projectPath)).fileName());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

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
    EditSlots->setFixedHeight(EditSlots->fontMetrics().lineSpacing() * 5 + 12);
    form->addRow(Tr("槽位："), EditSlots);

    EditStation = new QLineEdit(Q(HostName()));
    form->addRow(Tr("工位名称："), EditStation);

    CheckFast = new QCheckBox(Tr("快速下载"));
    CheckReboot = new QCheckBox(Tr("下载后重启设备"));
    CheckNewIdentity = new QCheckBox(Tr("已下载过的设备也取新的一行"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckFast);
    checks->addWidget(CheckReboot);
    checks->addWidget(CheckNewIdentity);
    checks->addStretch(1);
    form->addRow(QString(), checks);

    ButtonStart = new QPushButton(Tr("开始"));
    ButtonStop = new QPushButton(Tr("停止"));
    ButtonStop->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonStart);
    buttons->addWidget(ButtonStop);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    Tiles = new QWidget;
    new QGridLayout(Tiles);
    layout->addWidget(Tiles, 1);

    LabelTotals = new QLabel(Q(TotalsText({})));
    LabelRows = new QLabel;
    LabelDb = new QLabel;
    LabelDb->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = LabelTotals->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LabelTotals->setFont(big);
    layout->addWidget(LabelTotals);
    layout->addWidget(LabelRows);
    layout->addWidget(LabelDb);

    TimerStation = new QTimer(this);
    TimerStation->setInterval(200);
    connect(ButtonDb, &QPushButton::clicked, this, &TFormStation::ButtonDbClick);
    connect(ButtonWorklist, &QPushButton::clicked, this, &TFormStation::ButtonWorklistClick);
    connect(ButtonImport, &QPushButton::clicked, this, &TFormStation::ButtonImportClick);
    connect(ButtonStart, &QPushButton::clicked, this, &TFormStation::ButtonStartClick);
    connect(ButtonStop, &QPushButton::clicked, this, &TFormStation::ButtonStopClick);
    connect(TimerStation, &QTimer::timeout, this, &TFormStation::TimerStationTimer);
    resize(760, 620);
}

TFormStation::~TFormStation() = default;

void TFormStation::ButtonDbClick()
{
    FileDialogSetup setup;
    setup.Title = Tr("数据库");
    setup.Filter = QStringLiteral("SQLite (*.sqlite *.db)");
    setup.DefaultSuffix = QStringLiteral("sqlite");
    setup.Directory = QFileInfo(PathText(projectPath_)).absolutePath();
    setup.ConfirmOverwrite = false;
    const QString path = prompter_.SaveFile(setup);
    if (!path.isEmpty())
        EditDb->setText(ShownPath(path));
}

void TFormStation::ButtonWorklistClick()
{
    FileDialogSetup setup;
    setup.Title = Tr("工作清单");
    setup.Filter = QStringLiteral("CSV (*.csv)");
    setup.Directory = QFileInfo(PathText(projectPath_)).absolutePath();
    const QString path = prompter_.OpenFile(setup);
    if (!path.isEmpty())
        EditWorklist->setText(ShownPath(path));
}

// The rows of the file the database does not hold yet; a changed row refuses all.
void TFormStation::ButtonImportClick()
{
    std::vector<WorkItem> items;
    std::vector<SheetProblem> problems;
    std::string error;
    StationDb db;
    int added = -1;
    if (!db.Open(S(EditDb->text()), error)) {
        prompter_.Message(Q(error));
        return;
    }
    if (ReadWorklistFile(S(EditWorklist->text()), items, problems))
        added = db.Import(items, true, problems);
    if (added < 0) {
        QString details;
        for (const SheetProblem& p : problems)
            details += Q(ProblemLine(p)) + QLatin1Char('\n');
        if (problems.empty())
            details = Q(db.LastError());
        prompter_.Report(Tr("工作清单未导入："), details);
        return;
    }
    const std::optional<WorklistCounts> counts = db.Counts();
    prompter_.Message(Tr("已导入 %1 行；工作清单剩余 %2 行", added).arg(added).arg(counts ? counts->Free : 0));
    ShowRowsLeft(db);
}

std::vector<std::string> TFormStation::SlotTexts() const
{
    std::vector<std::string> texts;
    for (const QString& line : EditSlots->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            texts.push_back(S(line));
    return texts;
}

void TFormStation::ButtonStartClick()
{
    StationSettings settings;
    std::string error;
    if (!ParseStationSlots(SlotTexts(), settings.Slots, error)) {
        prompter_.Message(Q(error));
        return;
    }
    auto project = std::make_unique<Project>();
    if (!LoadStationProject(projectPath_, *project, error)) {
        prompter_.Message(Q(error));
        return;
    }
    settings.DbTarget = S(EditDb->text());
    settings.StationName = S(EditStation->text());
    if (settings.StationName.empty() || settings.StationName.find('/') != std::string::npos) {
        prompter_.Message(Tr("工位名称不能为空，也不能含有 /"));
        return;
    }
    settings.PortParams = UartPortParams(project->Params.UartCode);
    settings.Fast = CheckFast->isChecked();
    settings.Reboot = CheckReboot->isChecked();
    settings.NewIdentity = CheckNewIdentity->isChecked();
    settings.ProjectSha256 = FileSha256(projectPath_);
    settings.ProjectName = FilePath(QFileInfo(PathText(projectPath_)).fileName());

    auto db = std::make_unique<StationDb>();
    if (!db->Open(settings.DbTarget, error)) {
        prompter_.Message(Q(error));
        return;
    }
    auto station = std::make_unique<Station>(*project, settings);
    if (!station->Start(error)) {
        prompter_.Message(Q(error));
        return;
    }
    db_ = std::move(db);
    station_ = std::move(station);
    BuildTiles(settings.Slots);
    LabelDb->setText(Tr("数据库：") + Q(ShownDbTarget(settings.DbTarget)));
    SetInputsEnabled(false);
    shown_ = ~uint64_t{0};
    TimerStation->start();
    TimerStationTimer();
}

void TFormStation::ButtonStopClick()
{
    if (!station_)
        return;
    station_->RequestStop();
    ButtonStop->setEnabled(false);
    ButtonStop->setText(Tr("正在停止…"));
}

void TFormStation::TimerStationTimer()
{
    if (!station_)
        return;
    if (station_->Generation() != shown_) {
        shown_ = station_->Generation();
        const std::vector<SlotView> views = station_->Views();
        for (size_t i = 0; i < views.size() && i < TileLabels.size(); ++i) {
            const TileLook look = SlotTileLook(views[i]);
            TileLabels[i]->setText(look.Html);
            TileLabels[i]->setAccessibleName(look.Text);
            TileLabels[i]->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 8px; }")
                                             .arg(look.Background, look.Foreground));
        }
        LabelTotals->setText(Q(TotalsText(station_->Totals())));
        ShowRowsLeft();
    }
    if (!station_->Finished())
        return;
    station_->Wait();
    LabelTotals->setText(Q(TotalsText(station_->Totals())));
    station_.reset();
    TimerStation->stop();
    SetInputsEnabled(true);
    ShowRowsLeft();
    if (closeWhenStopped_)
        QDialog::reject();
}

void TFormStation::ShowRowsLeft()
{
    if (db_)
        ShowRowsLeft(*db_);
}

void TFormStation::ShowRowsLeft(StationDb& db)
{
    if (const std::optional<WorklistCounts> c = db.Counts())
        LabelRows->setText(Tr("工作清单剩余 %1 行（已使用 %2，作废 %3）").arg(c->Free).arg(c->Used).arg(c->Burnt));
}

void TFormStation::BuildTiles(const std::vector<StationSlot>& slotList)
{
    auto* grid = static_cast<QGridLayout*>(Tiles->layout());
    for (QLabel* tile : TileLabels)
        delete tile;
    TileLabels.clear();
    for (size_t i = 0; i < slotList.size(); ++i) {
        auto* tile = new QLabel(Tiles);
        QFont font = tile->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        tile->setFont(font);
        tile->setAlignment(Qt::AlignCenter);
        tile->setTextFormat(Qt::RichText);
        tile->setMinimumSize(160, 110);
        tile->setWordWrap(true);
        grid->addWidget(tile, static_cast<int>(i) / TileColumns, static_cast<int>(i) % TileColumns);
        TileLabels.push_back(tile);
    }
}

void TFormStation::SetInputsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditDb, ButtonDb, EditWorklist, ButtonWorklist, ButtonImport, EditSlots,
                                                      EditStation, CheckFast, CheckReboot, CheckNewIdentity, ButtonStart})
        w->setEnabled(enabled);
    ButtonStop->setEnabled(!enabled);
    ButtonStop->setText(Tr("停止"));
}

// Closing stops the station first: the runs in flight end and are recorded.
void TFormStation::closeEvent(QCloseEvent* event)
{
    if (!station_) {
        QDialog::closeEvent(event);
        return;
    }
    closeWhenStopped_ = true;
    ButtonStopClick();
    event->ignore();
}

void TFormStation::reject()
{
    if (!station_) {
        QDialog::reject();
        return;
    }
    closeWhenStopped_ = true;
    ButtonStopClick();
}
