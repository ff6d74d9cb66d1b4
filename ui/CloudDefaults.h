#pragma once
#include <QString>

// The design texts of the cloud group. They are credentials of a default account,
// so they come from the user's settings file when it has them:
// ~/.config/dtuconfig/dtuconfig.ini, group [cloud], keys address, port, device_id,
// device_key. The program only reads it.
struct CloudDefaults {
    QString Address = QStringLiteral("192.0.2.1");
    QString Port = QStringLiteral("1811");
    QString DeviceID = QStringLiteral("user");
    QString DeviceKey = QStringLiteral("kqz");
};

CloudDefaults LoadCloudDefaults();
