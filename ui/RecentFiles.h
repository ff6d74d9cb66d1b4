#pragma once
#include <QString>
#include <QStringList>

// The projects opened or saved last, newest first, kept in the settings file's
// section [recent]. Writing replaces that section alone: every other line of the
// file (the cloud values among them) stays byte for byte as the user wrote it.
class RecentFiles {
public:
    static constexpr int Kept = 8;

    // settingsPath: the ini file; it need not exist yet.
    explicit RecentFiles(QString settingsPath);

    QStringList Paths() const;
    // Puts path first (once), keeps the newest Kept; false when the file could not be written.
    bool Add(const QString& path);
    bool Remove(const QString& path);

private:
    bool Store(const QStringList& paths);

    QString settingsPath_;
};
