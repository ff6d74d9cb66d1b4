#pragma once
#include <QAbstractListModel>
#include <deque>

#include "TrafficLog.h"

// The window's communication log: the last entries the recording transport gave,
// one row each, rendered when a view asks. Appending announces one row, so a view
// stays put and a long download does not rebuild it.
class TrafficLogModel : public QAbstractListModel, public LogSink {
    Q_OBJECT
public:
    // At least the last Capacity entries are kept; the oldest go a tenth at a time,
    // so that a full log does not drop one row per entry.
    static constexpr size_t Capacity = 100000;
    static constexpr size_t Slack = Capacity / 10;

    explicit TrafficLogModel(QObject* parent = nullptr);

    void Record(LogEntry entry) override;
    void Clear();

    void SetHex(bool hex);
    void SetShowSecrets(bool shown);
    const LogView& View() const { return view_; }

    // Every row as the view shows it, one line each (UTF-8).
    std::string Text() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void Rerender();

    std::deque<LogEntry> entries_;
    LogView view_;
};
