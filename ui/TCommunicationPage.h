#pragma once
#include <QWidget>

#include "Params.h"
#include "TFormMainUi.h"

class QLineEdit;
struct FramingProblem;
struct Project;

// 通讯设置及下载: the PLC side's and the cloud's parameters, and the buttons of
// the device commands (the window binds those). Its controls are made by Build,
// with the window or at the page's first showing; until then its values are the
// project's own.
class TCommunicationPage : public QWidget {
    Q_OBJECT
public:
    // The controls go into widgets, the window's, under the names its handlers use.
    TCommunicationPage(Ui::TCommunicationPage& widgets, const Project& project, QWidget* parent = nullptr);

    bool Built() const { return ui.EditPLCAddr != nullptr; }
    // Makes the controls, showing the project's values.
    void Build();

    // The values the boxes hold, and loading them.
    ParamsEntry Gather() const;
    void Put(const ParamsEntry& entry);
    void UpdateStationWarning();

    // The first number box whose text does not convert, or none.
    QLineEdit* BadNumberBox(const ParamsEntry& entry) const;
    // After a refusal of a text that cannot go into a command, its box takes the focus.
    void FocusRefusedBox(const FramingProblem& problem);

signals:
    // The user typed into a box: the unsaved-changes marker follows.
    void Edited();

private:
    void BuildControls();
    // The page scrolls below its controls' room, and gives what it has beyond
    // its default size to 设备返回信息.
    void Fit();
    void Layout();
    void SetOrder();
    void BuildStationWarning();

    Ui::TCommunicationPage& ui;
    const Project& project_;
};
