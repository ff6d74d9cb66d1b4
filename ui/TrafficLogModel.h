#pragma once
#include <QAbstractListModel>
#include <QTextDocument>
#include <map>
#include <memory>
#include <vector>

#include "TrafficLog.h"

// The window's communication log: the last entries the recording transport gave,
// one row each. Its one store is a plain-text document of the rows as shown,
// which the log window displays as it is; entries wait as they came until the
// events are next handled, are then rendered into it together, and are read back
// from their lines when the rendering changes. Only entries whose line cannot
// give their bytes back (a key, a literal backslash) are kept beside it.
// Appending announces one row, so a view stays put and a long download does not
// rebuild it.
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

    // Every row as the view shows it, one line each (UTF-8), the direction as log
    // files write it.
    std::string Text() const;

    // The rows' lines, for a plain text view to show; rows recorded since the
    // events were last handled join it then, together.
    QTextDocument* Document() { return &Lines(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    // Every line is about to be rendered again (dataChanged follows).
    void AboutToRerender();

private:
    // The document, made with the first line or the first view of it.
    QTextDocument& Lines();
    void Flush();
    void Rerender(const LogView& from);
    QString Rendered(uint64_t serial, const QString& line, const LogView& from) const;

    std::unique_ptr<QTextDocument> document_;
    int lines_ = 0;       // rows in the document
    std::vector<LogEntry> pending_;  // rows after them, not yet in it
    bool flushQueued_ = false;
    uint64_t first_ = 0;  // the serial number of row 0
    std::map<uint64_t, LogEntry> kept_;  // by serial number: entries their lines cannot give back
    LogView view_;
};
