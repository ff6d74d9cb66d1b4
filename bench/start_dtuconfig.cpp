// dtuconfig's own start-up code, reporting its first frame; with DTU_PROBE_PROJECT
// it then opens that project through the menu and the real file dialog, as a user
// would, and reports once the list has been painted with its rows.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTableView>
#include <QTimer>

#include <cstdlib>

#include "RunApplication.h"
#include "StartProbe.h"
#include "VarListModel.h"

namespace {

// Picks the file in the open dialog as soon as it is up.
void AnswerOpenDialog(QObject* owner, const QString& path)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();  // the file dialog checks the file as for a click
    });
    poll->start();
}

void OpenProject(TFormMain& form, const QString& path)
{
    AnswerOpenDialog(&form, path);
    QTimer::singleShot(0, &form, [&form] {
        form.ui.NOpen->trigger();
        if (form.ListModel->rowCount() == 0) {
            ReportToBench("failed");
            QCoreApplication::quit();
            return;
        }
        // Reported once the list has been painted with the rows.
        OnFirstFrame(form.ui.ListView1->viewport(), [&form] {
            ReportToBench("opened", form.ListModel->rowCount());
            QCoreApplication::quit();
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    return RunApplication(argc, argv, [](TFormMain& form) {
        OnFirstFrame(&form, [&form] {
            ReportToBench("shown");
            const char* project = std::getenv("DTU_PROBE_PROJECT");
            if (project)
                OpenProject(form, QString::fromLocal8Bit(project));
            else
                QCoreApplication::quit();
        });
    });
}
