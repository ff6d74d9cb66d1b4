#include "DownloadPace.h"

#include <QProgressBar>
#include <algorithm>

DownloadPace::DownloadPace(QProgressBar& bar, int total) : bar_(bar), total_(total)
{
    bar_.setTextVisible(true);
    bar_.setFormat(Text(0, total_, 0));
    clock_.start();
}

void DownloadPace::Step(int percent)
{
    ++accepted_;
    bar_.setValue(percent);
    bar_.setFormat(Text(std::max(accepted_, 0), total_, clock_.elapsed()));
}

QString DownloadPace::Text(int accepted, int total, qint64 elapsedMs)
{
    // The command on its way, the last one once all are through.
    QString text = QStringLiteral("第 %1/%2 条").arg(std::min(accepted + 1, total)).arg(total);
    if (accepted > 0 && accepted < total) {
        const qint64 left = (elapsedMs * (total - accepted) / accepted + 999) / 1000;
        text += left >= 60 ? QStringLiteral("，剩余约 %1 分 %2 秒").arg(left / 60).arg(left % 60)
                           : QStringLiteral("，剩余约 %1 秒").arg(left);
    }
    return text;
}
