#include "RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

#include "FilePaths.h"
#include "SettingsSection.h"

namespace {

const QString Group = QStringLiteral("recent");
const QString Key = QStringLiteral("files");

} // namespace

RecentFiles::RecentFiles(QString settingsPath) : settingsPath_(std::move(settingsPath)) {}

QStringList RecentFiles::Paths() const
{
    if (!QFileInfo::exists(settingsPath_))
        return {};
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.beginGroup(Group);
    QStringList paths;
    for (const QString& path : settings.value(Key).toStringList())
        paths << ShownPath(path);
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, Kept);
}

// Kept as shown, with the system's separators.
bool RecentFiles::Add(const QString& path)
{
    QStringList paths = Paths();
    paths.removeAll(ShownPath(path));
    paths.prepend(ShownPath(path));
    return Store(paths.mid(0, Kept));
}

bool RecentFiles::Remove(const QString& path)
{
    QStringList paths = Paths();
    if (paths.removeAll(ShownPath(path)) == 0)
        return true;
    return Store(paths);
}

bool RecentFiles::Store(const QStringList& paths)
{
    return ReplaceSettingsSection(settingsPath_, Group, [&](QSettings& section) { section.setValue(Key, paths); });
}
