#include "SettingsSection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "SafeFile.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines without the section; its other sections as they stand.
QByteArray WithoutSection(const QByteArray& text, const QString& group)
{
    QByteArray kept;
    bool inside = false;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            inside = trimmed.mid(1, trimmed.size() - 2).trimmed().toLower() == group.toLatin1();
        if (!inside)
            kept += line + '\n';
    }
    kept.chop(1);  // split gave one piece more than there were line ends
    return kept;
}

} // namespace

bool ReplaceSettingsSection(const QString& settingsPath, const QString& group,
                            const std::function<void(QSettings& section)>& write)
{
    // The section as Qt writes it, so that Qt reads it back the same; made in a
    // file of its own and put in place of the old section.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString sectionPath = scratch.filePath(QStringLiteral("section.ini"));
    {
        QSettings section(sectionPath, QSettings::IniFormat);
        section.beginGroup(group);
        write(section);
        section.endGroup();
        section.sync();
        if (section.status() != QSettings::NoError)
            return false;
    }
    QByteArray text = WithoutSection(ReadAll(settingsPath), group);
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    if (!text.isEmpty() && !text.endsWith("\n\n"))
        text += '\n';
    text += ReadAll(sectionPath);
    if (!QDir().mkpath(QFileInfo(settingsPath).absolutePath()))
        return false;
    return ReplaceFileContents(settingsPath.toStdString(), text.toStdString()).Ok();
}
