#pragma once
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "Station.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class Prompter;
class StationDb;

// 生产下载: the station over the saved project, its slots as large tiles that
// say in text and colour what each is doing. Modal, so the project cannot be
// edited while units are configured from it.
class TFormStation : public QDialog {
    Q_OBJECT
public:
    // projectPath: the saved project file every unit gets.
    TFormStation(const std::string& projectPath, Prompter& prompter, QWidget* parent = nullptr);
    ~TFormStation() override;

    void ButtonDbClick();
    void ButtonWorklistClick();
    void ButtonImportClick();
    void ButtonStartClick();
    void ButtonStopClick();
    void TimerStationTimer();

    bool Running() const { return station_ != nullptr; }
    // The station while it runs, for the tests.
    Station* RunningStation() const { return station_.get(); }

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
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonStop = nullptr;
    QWidget* Tiles = nullptr;
    std::vector<QLabel*> TileLabels;
    QLabel* LabelTotals = nullptr;
    QLabel* LabelRows = nullptr;
    QLabel* LabelDb = nullptr;
    QTimer* TimerStation = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void SetInputsEnabled(bool enabled);
    void BuildTiles(const std::vector<StationSlot>& slotList);
    void ShowRowsLeft();
    void ShowRowsLeft(StationDb& db);
    std::vector<std::string> SlotTexts() const;

    std::string projectPath_;
    Prompter& prompter_;
    std::unique_ptr<Station> station_;
    std::unique_ptr<StationDb> db_;  // the window's own connection, for the counts
    uint64_t shown_ = ~uint64_t{0};
    bool closeWhenStopped_ = false;
};

// A tile's text and its colours (background, text), by the slot's phase.
struct TileLook {
    QString Text;  // plain lines: slot and port, state, DeviceID, counts
    QString Html;  // the same, the state large and bold
    QString Background;
    QString Foreground;
};
TileLook SlotTileLook(const SlotView& view);
