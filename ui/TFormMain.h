#pragma once
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CloseAwareWaiter.h"
#include "Params.h"
#include "Project.h"
#include "ProjectCheck.h"
#include "RecordingTransport.h"
#include "TrafficLogModel.h"
#include "DeviceCommands.h"
#include "ProjectFiles.h"
#include "VarTableEditing.h"
#include "Language.h"
#include "TCommunicationPage.h"

class QMenu;
class QSortFilterProxyModel;
class QUndoStack;
class QTimer;
class TFormLog;
class TFormManyVars;
class PlcReadRun;
class Prompter;
class RecentFiles;
class TFormSeries;
class TFormStation;
class Transport;
class VarEditor;
class VarListModel;
struct DownloadOutcome;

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
    // the page's Build or BindCommunicationPage, never in BindHandlers.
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
    // 关于 → 语言: kept in the settings file, and the program started again when
    // the user wants it now.
    void NLanguageClick(Language language);
    // How the program is started again; none: as a detached process (a test puts its own here).
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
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
    // 检查项目: every problem of the project in a list.
    void NCheckClick();

    // Where file dialogs start: the current project's folder once it has a file,
    // before that the last project's folder, else the usual project folder.
    QString DialogFolder() const;

    // True while a device command runs; input is held off meanwhile.
    bool Busy() const { return busy_; }
    // True while a download runs; its button (or Esc) then asks it to stop.
    bool Downloading() const { return downloading_; }

    // The widgets, named by kind and role (TFormMainUi.h).
    Ui::TFormMain ui;

    // What the list shows, and its history.
    QUndoStack* UndoStack = nullptr;
    QString StationSettingsPath;          // where it keeps its settings; empty: the user's settings file
    VarListModel* ListModel = nullptr;
    QSortFilterProxyModel* ListFilter = nullptr;
    QTimer* Timer1 = nullptr;  // the port button's text, a lost port

    // The communication log: what went over the port since the window opened.
    TrafficLogModel* LogModel = nullptr;
    // The windows it opens, each made at its first use.
    TFormLog* FormLog = nullptr;
    TFormManyVars* FormManyVars = nullptr;
    TFormStation* FormStation = nullptr;  // made at each opening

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
    void BuildCheckMenu();
    // The project's problems, after the communication tab's values are stored
    // (CommitTyped); the window starts also as typed.
    std::vector<ProjectProblem> CheckTyped();
    // True when there are none, or only warnings and the user chose proceed in
    // their list. With an error the list has only a close button; a double-click
    // on a line goes to its variable or box.
    bool ProblemsAllow(const std::vector<ProjectProblem>& problems, const QString& headline, const QString& proceed);
    void GoToProblem(const ProjectProblem& problem);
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
    void BindCommunicationPage();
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

    // The communication tab's values through CommitParams; after a conversion
    // error its box takes the focus and the error goes on up.
    CommitResult CommitTyped();
    // CommitTyped with its refusal shown; false when refused.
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
