#include "CloudDefaults.h"

#include <QSettings>

CloudDefaults LoadCloudDefaults()
{
    CloudDefaults d;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dtuconfig"),
                       QStringLiteral("dtuconfig"));
    settings.beginGroup(QStringLiteral("cloud"));
    d.Address = settings.value(QStringLiteral("address"), d.Address).toString();
    d.Port = settings.value(QStringLiteral("port"), d.Port).toString();
    d.DeviceID = settings.value(QStringLiteral("device_id"), d.DeviceID).toString();
    d.DeviceKey = settings.value(QStringLiteral("device_key"), d.DeviceKey).toString();
    return d;
}
