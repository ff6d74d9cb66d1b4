// A database's name: its kind, and how the user sees it.
#include <QString>
#include <QUrl>

#include "StationDb.h"

bool IsPostgresUrl(const std::string& target)
{
    return target.starts_with("postgresql://") || target.starts_with("postgres://");
}

std::string ShownDbTarget(const std::string& target)
{
    if (!IsPostgresUrl(target))
        return target;
    QUrl url(QString::fromStdString(target));
    url.setPassword(QString());
    return url.toString().toStdString();
}
