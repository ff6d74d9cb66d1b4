#pragma once
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string>
#include <vector>

#include "CloseAwareWaiter.h"
#include "Params.h"
#include "Project.h"
#include "RecordingTransport.h"
#include "TrafficLogModel.h"
#include "DeviceCommands.h"
#include "ProjectFiles.h"
#include "VarTableEditing.h"
#include "Language.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSortFilterProxyModel;
class QUndoCommand;
class QUndoStack;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QTimer;
class QVBoxLayout;
class GbkLineEdit;
class TFormLog;
class TFormManyVars;
class PortComboBox;
class PlcReadRun;
class Prompter;
class RecentFiles;
class TFormSeries;
class TFormStation;
class Transport;
class UploadSpinBox;
class VarEditor;
class VarListModel;
struct DownloadOutcome;
struct FramingProblem;

// The main window: the variable list, the communication tab, the menu and the
// serial port selector. Handlers gather control values, call the core and show
// the result; every handler runs through the error guard.
class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // When the communication page's controls are made: with the window, or at the
    // page's first showing (the program's choice, for a quicker start). Until
    // they are made the page's values are the project's own.
    enum class CommunicationPage { AtStart, OnFirstShowing };

    TFormMain(Project& project, Prompter& prompter, Transport& transport, Waiter& waiter,
              QWidget* parent = nullptr, CommunicationPage page = CommunicationPage::AtStart);
    ~TFormMain() override;

    // Makes the communication page's controls, bound and showing the project's
    // values, unless they are there already. Every binding of them belongs in
    // BuildCommunicationPage or FinishCommunicationPage, never in BindHandlers.
    void EnsureCommunicationPage();

    // The two editor dialogs, created after the window.
    void SetEditors(VarEditor& formNew, VarEditor& formModify);

    static QString DefaultCaption();

    // The client area at the default size, and the tab pages within it.
    static constexpr int ClientWidth = 721;
    static constexpr int ClientHeight = 585;
    static constexpr int PageWidth = 717;
    static constexpr int PageHeight = 547;

    // Variables
    void ButtonNewClick();
    void ButtonModifyClick();
    void ButtonDelClick();
    void PageControl1Change(int index);
    void N4Click();
    // 关于 → 语言: kept in the settings file for the next start.
    void NLanguageClick(Language language);
    void NExitClick();

    // Several variables at once (the menu "编辑" and the list's keys)
    void NCutClick();
    void NCopyClick();
    void NPasteClick();
    void NSeriesClick();
    void NMoveUpClick();
    void NMoveDownClick();
    void EditFilterChange();
    void NFilterClick();

    // The table rows the user has selected in the list, rising; the filter is
    // looked through.
    std::vector<int> SelectedRows() const;
    // Selects the rows of the table that the list shows, the first one current.
    void SelectRows(const std::vector<int>& rows);

    // Project file and export
    void NNewClick();
    void NOpenClick();
    bool NSaveClick();
    void NSaveasClick();
    void NExportClick();
    void NImportTableClick();
    void NExportTableClick();

    // Opens the project at path as 打开 does once a file is chosen (the command
    // line's file too); false, with the box said and the project kept, when it
    // cannot be read.
    bool OpenProject(const QString& path);
    // Where the projects opened and saved are remembered; none: nothing is.
    void SetRecentFiles(RecentFiles* recent);
    void NRecentShow();
    void OpenRecent(const QString& path);

    // Serial port and device
    void ComboBoxDownComDropDown();
    void ComboBoxDownComChange();
    void ButtonOpenClick();
    void Timer1Timer();
    void Button1Click();
    void ButtonReadVerClick();
    void ButtonReadStrongClick();
    void Button2Click();
    void ButtonDownloadClick();
    void ButtonLogClick();

    // The PLC (menu 工具)
    void NReadPlcClick();
    bool ReadingPlc() const { return plcRun_ != nullptr; }

    // Tools
    void NStationClick();

    // Where file dialogs start: the current project's folder once it has a file,
    // before that the last project's folder, else the usual project folder.
    QString DialogFolder() const;

    // The communication tab's values, and loading them from the model.
    ParamsEntry GatherParams() const;
    void PutParams(const ParamsEntry& entry);
    void UpdateStationWarning();

    // True while a device command runs; input is held off meanwhile.
    bool Busy() const { return busy_; }
    // True while a download runs; its button (or Esc) then asks it to stop.
    bool Downloading() const { return downloading_; }

    // Controls, named by kind and role.
    QMenu* N1 = nullptr;
    QAction* NNew = nullptr;
    QAction* NOpen = nullptr;
    QAction* NSave = nullptr;
    QAction* NSaveas = nullptr;
    QAction* NExport = nullptr;
    QAction* NImportTable = nullptr;
    QAction* NExportTable = nullptr;
    QAction* NExit = nullptr;
    QMenu* NRecent = nullptr;  // 最近打开的文件
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* excel2 = nullptr;
    QAction* N4 = nullptr;
    QMenu* NAbout = nullptr;
    QAction* NChinese = nullptr;
    QAction* NEnglish = nullptr;

    QMenu* NEdit = nullptr;
    QAction* NUndo = nullptr;
    QAction* NRedo = nullptr;
    QAction* NCut = nullptr;
    QAction* NCopy = nullptr;
    QAction* NPaste = nullptr;
    QAction* NDelete = nullptr;
    QAction* NModify = nullptr;
    QAction* NSelectAll = nullptr;
    QAction* NMoveUp = nullptr;
    QAction* NMoveDown = nullptr;
    QAction* NSeries = nullptr;
    QAction* NNewVar = nullptr;  // Insert
    QAction* NFilter = nullptr;  // Ctrl+F: to the filter box
    QAction* NLog = nullptr;     // Ctrl+L: the communication log
    QUndoStack* UndoStack = nullptr;

    QAction* NReadPlc = nullptr;
    QAction* NPlcLowWordFirst = nullptr;
    QAction* NStation = nullptr;
    TFormStation* FormStation = nullptr;  // made at each opening
    QString StationSettingsPath;          // where it keeps its settings; empty: the user's settings file

    PortComboBox* ComboBoxDownCom = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;

    QVBoxLayout* VariablePage = nullptr;      // the list and the button row, top to bottom
    QHBoxLayout* VariableButtons = nullptr;   // the buttons under the list
    QLineEdit* EditFilter = nullptr;
    QLabel* LabelFilterCount = nullptr;
    QTableView* ListView1 = nullptr;
    VarListModel* ListModel = nullptr;
    QSortFilterProxyModel* ListFilter = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonModify = nullptr;
    QPushButton* ButtonDel = nullptr;

    QGroupBox* GroupBoxComSet = nullptr;
    QComboBox* ComboBoxBaud = nullptr;
    QComboBox* ComboBoxBits = nullptr;
    QComboBox* ComboBoxCheck = nullptr;
    QComboBox* ComboBoxStop = nullptr;
    GbkLineEdit* EditPLCAddr = nullptr;
    GbkLineEdit* EditPLCVar = nullptr;
    GbkLineEdit* EditPLCBVar = nullptr;

    QGroupBox* GroupBox1 = nullptr;
    GbkLineEdit* EditAddr = nullptr;
    GbkLineEdit* EditPort = nullptr;
    GbkLineEdit* EditDeviceID = nullptr;
    GbkLineEdit* EditPsw = nullptr;
    QCheckBox* CheckShowPsw = nullptr;
    UploadSpinBox* RzSpinEdit1 = nullptr;

    QPushButton* ButtonReadVer = nullptr;
    QPushButton* ButtonReadStrong = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* ButtonDownload = nullptr;
    QCheckBox* CheckFastDownload = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* ButtonLog = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QLabel* LabelStationWarning = nullptr;  // under the station box while it holds 0
    QTimer* Timer1 = nullptr;

    // The communication log: what went over the port since the window opened.
    TrafficLogModel* LogModel = nullptr;
    TFormLog* FormLog = nullptr;  // made at its first showing (ButtonLogClick)
    TFormManyVars* FormManyVars = nullptr;  // made at its first use

    // The default size and the centre of the screen, as far as the screen's room
    // allows; the minimum size is never more than that room.
    void FitToScreen();
    // Another window of the program no larger than the screen's free area.
    void FitWindowToScreen(QWidget* window) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildEditMenu();
    QMenu* ToolsMenu();
    void BuildPlcMenu();
    // The port parameter text the window opens a port with: the PLC side's settings.
    std::string PortParamsOf(const std::string& name) const;
    void BuildStationMenu();
    void BindEditHandlers();
    void UpdateEditActions();
    void UpdateFilterCount();
    void MoveSelection(bool up);
    // A filter narrows the list (blanks alone do not).
    bool Filtered() const;
    // The table files' keys; Ctrl+Home and Ctrl+End select as they move; Esc and
    // Down in the filter box; Enter on the buttons.
    void BindListKeys();
    // "已添加 n 个变量，其中 m 个被筛选隐藏" when the filter hides some of the rows added.
    void SayHiddenByFilter(int at, int count);
    void BuildVariablePage();
    void BuildCommunicationPage();
    void FinishCommunicationPage();
    // The communication page scrolls below its controls' room, and gives what it
    // has beyond its default size to 设备返回信息.
    void FitCommunicationPage();
    void LayoutCommunicationPage();
    void SetCommunicationTabOrder();
    void BuildStationWarning();
    // After a refusal of a text that cannot go into a command, its box takes the focus.
    void FocusRefusedBox(const FramingProblem& problem);
    bool fitted_ = false;  // to the frame the window system gave, once shown
    void BindHandlers();
    template <typename Sender, typename Signal>
    void Bind(Sender* sender, Signal signal, void (TFormMain::*handler)())
    {
        connect(sender, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
    }
    void Guarded(const std::function<void()>& handler);
    // The caption with Qt's unsaved-changes marker, kept in step with HasUnsavedChanges.
    void SetCaption(const QString& caption);
    void BindModifiedMarker();
    void RefreshModified();

    // CommitParams with its refusal shown; false when refused.
    bool Commit();
    // "数据变量个数已达到最大！" when the table is full; false then.
    bool RoomOrSay();
    // The new-variable dialog's record, when OK gave one and the table still has
    // room for it.
    std::optional<VarRecord> NewVariable();
    void FocusBadNumberBox(const ParamsEntry& entry);
    // The current row of the table, or -1.
    int SelectedRow() const;
    // One field set for several rows, in one undoable step.
    void ModifyManyRows(const std::vector<int>& rows);
    // The current row scrolled into view, before a command acts on the selection.
    void ShowCurrentRow();
    // The caption follows the project's file.
    void SetCaptionToPath();
    // What the file commands ask of the window.
    ProjectFilesView FilesView();
    // Whether closing or opening would lose work, with the communication tab's
    // uncommitted values counted.
    bool HasUnsavedChanges() const;
    // Asks to save when there are unsaved changes; false when the user cancels
    // or the save did not happen.
    bool ConfirmDiscard();
    // Runs a device command with input held off; false when the window was closed
    // meanwhile.
    bool RunDeviceCommand(const std::function<void()>& command);
    void RebuildPortList(bool friendlyNames);
    // A device's reply in 设备返回信息; none: the command did not run.
    void ShowReply(const std::optional<std::string>& reply);

    Project& project_;
    Prompter& prompter_;
    // Every device command goes through the recording, into the log.
    TrafficLogModel logModel_;
    RecordingTransport recording_;
    Transport& transport_;
    CloseAwareWaiter waiter_;
    VarEditor* formNew_ = nullptr;
    VarEditor* formModify_ = nullptr;
    VarTableEditing editing_;
    TFormSeries* formSeries_ = nullptr;  // made at its first use
    int lastPage_ = 0;
    bool busy_ = false;
    bool downloading_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
    DeviceCommands devices_;
    ProjectFiles files_;
    bool logPlaced_ = false;
    std::unique_ptr<PlcReadRun> plcRun_;  // while 读取PLC runs
};
