#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

#include "AbsentTransport.h"
#include "FakeTransport.h"
#include "FakePrompter.h"
#include "FakeWaiter.h"
#include "GbkLineEdit.h"
#include "Gbk.h"
#include "ProjectFile.h"
#include "TFormMain.h"
#include "Transport.h"
#include "VarEditor.h"
#include "VarListModel.h"
#include "Waiter.h"

// An editor dialog stand-in: OnShow gets the record shown and its row, changes
// the record as OK would store it, and tells whether OK was pressed; none: Cancel.
class ScriptedEditor : public VarEditor {
public:
    std::function<bool(VarRecord& record, int row)> OnShow;
    int Showings = 0;
    std::optional<VarRecord> Edit(const VarRecord& record, int row) override
    {
        ++Showings;
        VarRecord edited = record;
        if (OnShow && OnShow(edited, row))
            return edited;
        return std::nullopt;
    }
};

inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The main window over a fresh project, with scripted dialogs and message boxes.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        MarkSaved(*project);
        form = std::make_unique<TFormMain>(*project, prompter, *transport, waiter);
        form->SetEditors(formNew, formModify);
    }

    // The new-variable dialog stores a record of that type, address and name.
    void AcceptNew(unsigned type, uint16_t addr, const std::string& name)
    {
        formNew.OnShow = [=](VarRecord& r, int) {
            r.SetDataType(type);
            r.SetAddr(addr);
            r.SetText(VarRecord::VarNameField, Gbk(name));
            r.SetText(VarRecord::PartNameField, Gbk(name));
            return true;
        };
    }

    void AddVariable(unsigned type, uint16_t addr, const std::string& name)
    {
        AcceptNew(type, addr, name);
        form->ui.ButtonNew->click();
    }

    // The row alone selected and current, whatever modifier keys an earlier test left held.
    void SelectRow(int row)
    {
        form->ui.ListView1->selectionModel()->setCurrentIndex(form->ui.ListView1->model()->index(row, 0),
                                                           QItemSelectionModel::ClearAndSelect
                                                               | QItemSelectionModel::Rows);
    }

    QString Cell(int row, int column) const { return form->ListModel->Text(row, column); }
    int Rows() const { return form->ListModel->rowCount(); }
    // The caption as shown, without the unsaved-changes marker's placeholder.
    QString Caption() const { return QString(form->windowTitle()).remove(QStringLiteral("[*]")); }

    std::unique_ptr<Project> project = std::make_unique<Project>();
    FakePrompter prompter;
    std::unique_ptr<Transport> transport = std::make_unique<AbsentTransport>();
    FakeWaiter waiter;
    ScriptedEditor formNew;
    ScriptedEditor formModify;
    std::unique_ptr<TFormMain> form;
};

// The window over a scripted device, with a project the check before a download
// finds nothing in.
class FakeDeviceWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        transport = std::make_unique<FakeTransport>();
        SetParamText(project->Params.CloudAddr, "iot.example.com");
        SetParamText(project->Params.CloudPort, "1883");
        SetParamText(project->Params.DeviceID, "DTU-1");
        MainWindowTest::SetUp();
    }
    FakeTransport& fake() { return static_cast<FakeTransport&>(*transport); }
};
