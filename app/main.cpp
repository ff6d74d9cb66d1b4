#include <QApplication>
#include <exception>
#include <memory>

#include "AppSetup.h"
#include "Gbk.h"
#include "GuiWaiter.h"
#include "ProjectFile.h"
#include "QtPrompter.h"
#include "SerialTransport.h"
#include "TFormMain.h"
#include "TFormVar.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetupApplication(app);

    auto project = std::make_unique<Project>();
    MarkSaved(*project);
    QtPrompter prompter;
    SerialTransport transport;
    GuiWaiter waiter;
    try {
        TFormMain form(*project, prompter, transport, waiter);
        TFormVar formNew(*project, prompter, TFormVar::Mode::New, &form);
        TFormVar formModify(*project, prompter, TFormVar::Mode::Modify, &form);
        form.SetEditors(formNew, formModify);
        prompter.SetParent(&form);
        form.show();
        return app.exec();
    } catch (const std::exception& e) {
        prompter.Error(QString::fromLocal8Bit(e.what()), AppTitle());
        return 1;
    }
}
