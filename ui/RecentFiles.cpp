#include "RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "FilePaths.h"
#include "SafeFile.h"

namespace {

const QString Group = QStringLiteral("recent");
const QString Key = QStringLiteral("files");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines without the section [recent]; its other sections as they stand.
QByteArray WithoutSection(const QByteArray& text)
{
    QByteArray kept;
    bool inside = false;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            inside = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower() == Group.toLatin1();
        if (!inside)
            kept += line + '\n';
    }
    kept.chop(1);  // split gave one piece more than there were line ends
    return kept;
}

} // namespace

RecentFiles::RecentFiles(QString settingsPath) : settingsPath_(std::move(settingsPath)) {}

QString RecentFiles::UserSettingsPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dtuconfig"), QStringLiteral("dtuconfig"))
        .fileName();
}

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
    // The section as Qt writes it, so that Qt reads it back the same; made in a
    // file of its own and put in place of the old section.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString sectionPath = scratch.filePath(QStringLiteral("recent.ini"));
    {
        QSettings section(sectionPath, QSettings::IniFormat);
        section.beginGroup(Group);
        section.setValue(Key, paths);
        section.endGroup();
        section.sync();
        if (section.status() != QSettings::NoError)
            return false;
    }
    QByteArray text = WithoutSection(ReadAll(settingsPath_));
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    if (!text.isEmpty() && !text.endsWith("\n\n"))
        text += '\n';
    text += ReadAll(sectionPath);
    if (!QDir().mkpath(QFileInfo(settingsPath_).absolutePath()))
        return false;
    return ReplaceFileContents(settingsPath_.toStdString(), text.toStdString()).Ok;
}
