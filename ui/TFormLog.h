#pragma once
#include <QWidget>

#include "Project.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class Prompter;
class TrafficLogModel;

// The communication log window: not modal, beside the main window. It follows the
// end while entries arrive unless the user has scrolled up, and shows the bytes as
// text or in hex.
class TFormLog : public QWidget {
    Q_OBJECT
public:
    TFormLog(TrafficLogModel& model, const Project& project, Prompter& prompter, QWidget* parent = nullptr);

    // The narrowest it is made to fit beside the main window: its buttons and a
    // command line's start still show.
    static constexpr int NarrowestWidth = 400;

    // While a device command runs nothing may open a dialog.
    void SetBusy(bool busy);

    void CheckHexClick();
    void ButtonClearClick();
    void ButtonSaveLogClick();

    QPlainTextEdit* MemoLog = nullptr;
    QCheckBox* CheckHex = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonSaveLog = nullptr;

private:
    void FollowEnd();

    TrafficLogModel& model_;
    const Project& project_;
    Prompter& prompter_;
    int kept_ = 0;  // the bar's place over a change of the lines
    bool following_ = true;
    bool scrollPending_ = false;
    bool scrolling_ = false;
};
