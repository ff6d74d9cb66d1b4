#pragma once
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "LabelJob.h"
#include "Station.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTimer;
class Prompter;
class StationDb;

// 生产下载: the station over the saved project, its slots as large tiles that
// say in text and colour what each is doing, the last records below them. Modal,
// so the project cannot be edited while units are configured from it. Its
// settings are kept in the settings file's section [station].
class TFormStation : public QDialog {
    Q_OBJECT
public:
    // projectPath: the saved project file every unit gets. settingsPath: the
    // settings file; empty for the user's.
    TFormStation(const std::string& projectPath, Prompter& prompter, QWidget* parent = nullptr,
                 QString settingsPath = {});
    ~TFormStation() override;

    void ButtonDbClick();
    void ButtonWorklistClick();
    void ButtonImportClick();
    void ButtonStartClick();
    void ButtonStopClick();
    void ButtonExportRecordsClick();
    void TimerStationTimer();
    // A scanned label typed into the slot's box and Enter.
    void EditScanReturn(size_t slot);

    bool Running() const { return station_ != nullptr; }
    // The station while it runs, for the tests.
    Station* RunningStation() const { return station_.get(); }

    // The records table's rows as shown (after the filter), cells joined by tabs.
    QStringList ShownRecords() const;

    QLineEdit* EditDb = nullptr;
    QPushButton* ButtonDb = nullptr;
    QLineEdit* EditWorklist = nullptr;
    QPushButton* ButtonWorklist = nullptr;
    QPushButton* ButtonImport = nullptr;
    QPlainTextEdit* EditSlots = nullptr;
    QLineEdit* EditStation = nullptr;
    QCheckBox* CheckFast = nullptr;
    QCheckBox* CheckReboot = nullptr;
    QCheckBox* CheckNewIdentity = nullptr;
    QCheckBox* CheckScan = nullptr;
    QLineEdit* EditLabelDir = nullptr;
    QComboBox* ComboLabelPrinter = nullptr;
    QLineEdit* EditLabelTemplate = nullptr;
    QLineEdit* EditLabelSize = nullptr;
    QLabel* LabelPreview = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonStop = nullptr;
    QWidget* Tiles = nullptr;
    std::vector<QLabel*> TileLabels;
    std::vector<QLineEdit*> ScanEdits;
    QLabel* LabelTotals = nullptr;
    QLabel* LabelRows = nullptr;
    QLabel* LabelDb = nullptr;
    QLineEdit* EditRecordFilter = nullptr;
    QTableView* TableRecords = nullptr;
    QPushButton* ButtonExportRecords = nullptr;
    QTimer* TimerStation = nullptr;

    static constexpr int RecordsShown = 500;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void SetInputsEnabled(bool enabled);
    void BuildTiles(const std::vector<StationSlot>& slotList);
    void ShowRowsLeft();
    void ShowRowsLeft(StationDb& db);
    void ShowRecords();
    void ShowPreview();
    // The label settings as typed, or why they cannot be used.
    Result<LabelSettings> ReadLabelSettings() const;
    void LoadSettings();
    void SaveSettings() const;
    std::vector<std::string> SlotTexts() const;

    std::string projectPath_;
    Prompter& prompter_;
    QString settingsPath_;
    std::unique_ptr<Station> station_;
    std::unique_ptr<StationDb> db_;  // the window's own connection, for the counts and records
    std::vector<StationSlot> slots_;
    QStandardItemModel* records_ = nullptr;
    QSortFilterProxyModel* filtered_ = nullptr;
    uint64_t shown_ = ~uint64_t{0};
    int recordsShownAt_ = -1;  // the units finished when the records were read
    bool closeWhenStopped_ = false;
    bool fitted_ = false;
};

// A tile's text and its colours (background, text), by the slot's phase.
struct TileLook {
    QString Text;     // plain lines: slot and port, state, DeviceID, counts
    QString Html;     // the same, the state large and bold, a long one shortened
    QString ToolTip;  // the whole state
    QString Background;
    QString Foreground;
};
TileLook SlotTileLook(const SlotView& view);
