/*
 * Reads the four cloud values from the user's INI settings and hands them on as GBK bytes.
 */
#include "CloudDefaults.h"

#include <QFileInfo>
#include <QSettings>

#include "Gbk.h"

std::optional<CloudTexts> LoadCloudDefaults()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dtuconfig"),
                       QStringLiteral("dtuconfig"));
    // Checked first because QSettings reads a missing file as if it were empty, which would look
    // like four blank texts.
    if (!QFileInfo::exists(settings.fileName()))
        return std::nullopt;
    settings.beginGroup(QStringLiteral("cloud"));
    const auto text = [&](const char* key) { return ToGbk(settings.value(QLatin1String(key)).toString()).Bytes(); };
    return CloudTexts{text("address"), text("port"), text("device_id"), text("device_key")};
}
