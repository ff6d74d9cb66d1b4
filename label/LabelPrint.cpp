/*
 * Lists the system's printers and prints a label on one of them. PrintLabel sets up the device
 * completely before painting begins, has PaintLabel draw at the device's own resolution, and asks
 * for the printer's state once the painter has ended.
 */
#include "LabelPrint.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "LabelPage.h"
#include "Message.h"

std::vector<std::string> LabelPrinters()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

Result<> PrintLabel(const std::string& printer, const LabelSize& size, const LabelContent& content)
{
    const QString name = QString::fromStdString(printer);
    // setPrinterName returns nothing, so an unknown name has to be caught here.
    if (QPrinterInfo::printerInfo(name).isNull())
        return Fail(CoreText("没有名为“%1”的打印机", {printer}));
    QPrinter device(QPrinter::HighResolution);
    device.setPrinterName(name);
    device.setDocName(QString::fromStdString(content.DeviceID));
    // Puts the painter's origin at the corner of the paper instead of the printable area, as
    // PaintLabel adds its own margin.
    device.setFullPage(true);
    device.setPageSize(QPageSize(QSizeF(size.WidthMm, size.HeightMm), QPageSize::Millimeter, QString(),
                                 QPageSize::ExactMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        return Fail(CoreText("打印机“%1”不能打印", {printer}));
    const Result<> painted = PaintLabel(painter, device.resolution() / 25.4, size, content);
    // Ended on both outcomes, and before the state is read, because the job is only completed
    // here.
    painter.end();
    if (!painted)
        return painted;
    if (device.printerState() == QPrinter::Error || device.printerState() == QPrinter::Aborted)
        return Fail(CoreText("打印机“%1”没有接受打印任务", {printer}));
    return {};
}
