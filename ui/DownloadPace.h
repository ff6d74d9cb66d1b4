#pragma once
#include <QElapsedTimer>

class QProgressBar;

// The download's progress bar text: "第 16/247 条", and once a command has been
// accepted, the time left at the pace so far ("，剩余约 12 秒").
class DownloadPace {
public:
    DownloadPace(QProgressBar& bar, int total);
    // The download's progress report: 0 first, then one report per accepted command.
    void Step(int percent);

    // The text for accepted of total commands after elapsedMs.
    static QString Text(int accepted, int total, qint64 elapsedMs);

private:
    QProgressBar& bar_;
    int total_;
    int accepted_ = -1;
    QElapsedTimer clock_;
};
