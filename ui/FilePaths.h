#pragma once
#include <QDir>
#include <QString>
#include <string>

// The file layer takes and gives paths as UTF-8 on every system (on Windows
// too, where Qt's local 8-bit encoding is the ANSI code page): a path from a
// file dialog, and a path shown or handed back to one, cross over here alone.
inline std::string FilePath(const QString& path)
{
    return path.toStdString();
}

inline QString PathText(const std::string& path)
{
    return QString::fromStdString(path);
}

// A path as the user reads it, with the system's separators (backslashes on
// Windows, where Qt gives forward slashes); either form opens the same file.
inline QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
