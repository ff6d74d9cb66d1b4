// Screenshots of the variable editor for looking at its layout; not a test.
// Build against a build folder B and run under Xvfb:
//   c++ -std=c++20 -fPIC tests/ui/shot_dialog.cpp -Iui -Imodel -Icodec $(pkg-config --cflags Qt6Widgets)
//     -Wl,--start-group B/ui/libdtu_ui.a B/model/libdtu_model.a B/codec/libdtu_codec.a
//     B/device/libdtu_device.a B/export/libdtu_export.a -Wl,--end-group
//     $(pkg-config --libs Qt6Widgets Qt6SerialPort xlsxwriter) -o /tmp/shot_dialog
//   xvfb-run -a -s "-screen 0 1280x1024x24" /tmp/shot_dialog OUTDIR
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QPixmap>
#include <memory>

#include "AppSetup.h"
#include "QtPrompter.h"
#include "TFormVar.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetupApplication(app);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    auto project = std::make_unique<Project>();
    project->Params.PLCVar = 65535;
    VarRecord& r = project->VarTable[0];
    r.SetDataType(3);
    r.SetAddr(65535);
    r.SetDecimal(7);
    r.SetText(VarRecord::VarNameField, "\xCE\xC2\xB6\xC8\xB4\xAB\xB8\xD0\xC6\xF7");  // 温度传感器
    r.SetText(VarRecord::PartNameField, "Temp01");
    r.SetText(VarRecord::UnitField, "\xA1\xE6");  // ℃
    r.SetText(VarRecord::PeriodField, "5");
    r.SetStore(1);
    r.SetWritable(2);
    r.SetText(VarRecord::InMaxField, "12345678901");
    project->VarCount = 1;
    project->SelectedIndex = 0;

    QtPrompter prompter;
    for (TFormVar::Mode mode : {TFormVar::Mode::New, TFormVar::Mode::Modify}) {
        TFormVar form(*project, prompter, mode);
        const QString name = mode == TFormVar::Mode::New ? QStringLiteral("new") : QStringLiteral("modify");
        for (bool scaling : {false, true}) {
            form.show();
            form.ComboBoxMagnify->setCurrentIndex(scaling ? 1 : 0);
            form.ComboBoxMagnifyChange();
            if (mode == TFormVar::Mode::New) {
                form.ComboBoxDataType->setCurrentIndex(scaling ? 1 : 0);
                form.ComboBoxDataTypeChange();
            }
            app.processEvents();
            form.grab().save(dir + QStringLiteral("/dialog-%1-%2.png").arg(name, scaling ? "scaling" : "plain"));
            form.hide();
        }
    }
    return 0;
}
