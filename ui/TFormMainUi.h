#pragma once
// The main window's widgets, named by kind and role as the handlers know them;
// one struct of pointers, as Qt Designer makes for a form.

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QVBoxLayout;
class QWidget;
class GbkLineEdit;
class PortComboBox;
class TCommunicationPage;
class UploadSpinBox;

namespace Ui {

// 通讯设置及下载: made with the page (TCommunicationPage::Build), null before.
struct TCommunicationPage {
    QGroupBox* GroupBoxComSet = nullptr;  // PLC端参数设置
    QComboBox* ComboBoxBaud = nullptr;
    QComboBox* ComboBoxBits = nullptr;
    QComboBox* ComboBoxCheck = nullptr;
    QComboBox* ComboBoxStop = nullptr;
    GbkLineEdit* EditPLCAddr = nullptr;
    GbkLineEdit* EditPLCVar = nullptr;
    GbkLineEdit* EditPLCBVar = nullptr;
    QLabel* LabelStationWarning = nullptr;  // under the station box while it holds 0

    QGroupBox* GroupBox1 = nullptr;  // 云端参数设置
    GbkLineEdit* EditAddr = nullptr;
    GbkLineEdit* EditPort = nullptr;
    GbkLineEdit* EditDeviceID = nullptr;
    GbkLineEdit* EditPsw = nullptr;
    QCheckBox* CheckShowPsw = nullptr;
    UploadSpinBox* RzSpinEdit1 = nullptr;

    QPushButton* ButtonReadVer = nullptr;
    QPushButton* ButtonReadStrong = nullptr;
    QPushButton* Button1 = nullptr;  // 进入配置
    QPushButton* ButtonDownload = nullptr;
    QCheckBox* CheckFastDownload = nullptr;
    QPushButton* Button2 = nullptr;  // 重启设备
    QPushButton* ButtonLog = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTextEdit* RichEdit1 = nullptr;  // 设备返回信息
};

struct TFormMain : TCommunicationPage {
    QMenu* N1 = nullptr;  // 文件
    QAction* NNew = nullptr;
    QAction* NOpen = nullptr;
    QAction* NSave = nullptr;
    QAction* NSaveas = nullptr;
    QAction* NExport = nullptr;
    QAction* NImportTable = nullptr;
    QAction* NExportTable = nullptr;
    QAction* NExit = nullptr;
    QMenu* NRecent = nullptr;  // 最近打开的文件
    QAction* N2 = nullptr;      // 新建, on the menu bar
    QAction* N3 = nullptr;      // 保存, on the menu bar
    QAction* excel2 = nullptr;  // 导出云平台变量文件(excel)
    QAction* N4 = nullptr;      // 版本信息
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

    QAction* NReadPlc = nullptr;
    QAction* NPlcLowWordFirst = nullptr;
    QAction* NStation = nullptr;
    QAction* NCheck = nullptr;  // F7

    PortComboBox* ComboBoxDownCom = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;              // 变量管理
    ::TCommunicationPage* TabSheet3 = nullptr;  // 通讯设置及下载

    QVBoxLayout* VariablePage = nullptr;     // the list and the button row, top to bottom
    QHBoxLayout* VariableButtons = nullptr;  // the buttons under the list
    QLineEdit* EditFilter = nullptr;
    QLabel* LabelFilterCount = nullptr;
    QTableView* ListView1 = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonModify = nullptr;
    QPushButton* ButtonDel = nullptr;
};

} // namespace Ui
