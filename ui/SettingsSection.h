#pragma once
#include <QSettings>
#include <QString>
#include <functional>

// Replaces one section of the user's settings file with what write puts in it;
// every other line of the file stays byte for byte as the user wrote it. False
// when the file could not be written.
bool ReplaceSettingsSection(const QString& settingsPath, const QString& group,
                            const std::function<void(QSettings& section)>& write);
