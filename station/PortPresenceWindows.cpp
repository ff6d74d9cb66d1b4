#include <QSerialPortInfo>

#include "PortPresence.h"

bool PortPresent(const std::string& port)
{
    const QString name = QString::fromStdString(port).remove(QStringLiteral("\\\\.\\"));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.portName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
