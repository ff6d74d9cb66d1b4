#include "TrafficLogModel.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "Tr.h"

namespace {

// The time and direction at the start of every line (both directions' captions
// are as long, in each language).
int PrefixLength(const LogView& view)
{
    return static_cast<int>(Tr(LogLine({}, view)).size());
}

// A line as the window shows it, as a log file keeps it: its direction in Chinese.
std::string FileLine(const QString& line)
{
    constexpr auto time = static_cast<qsizetype>(LogTimeLength);
    for (const LogEntry::Direction dir : {LogEntry::Direction::Sent, LogEntry::Direction::Received}) {
        const QString shown = "  " + Tr(DirectionCaption(dir)) + "  ";
        if (line.size() >= time + shown.size() && line.mid(time, shown.size()) == shown)
            return line.left(time).toStdString() + "  " + Chinese(DirectionCaption(dir)) + "  "
                + line.mid(time + shown.size()).toStdString();
    }
    return line.toStdString();
}

} // namespace

TrafficLogModel::TrafficLogModel(QObject* parent) : QAbstractListModel(parent)
{
    view_.DayOffsetMs = LocalDayOffsetMs();
}

QTextDocument& TrafficLogModel::Lines()
{
    if (!document_) {
        document_ = std::make_unique<QTextDocument>();
        document_->setUndoRedoEnabled(false);
        document_->setDocumentLayout(new QPlainTextDocumentLayout(document_.get()));
    }
    return *document_;
}

void TrafficLogModel::Record(LogEntry entry)
{
    const int row = lines_ + static_cast<int>(pending_.size());
    // Queued before a view hears of the row, so the lines are in the document
    // when the view's own reaction to them runs.
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, &TrafficLogModel::Flush);
    }
    beginInsertRows({}, row, row);
    pending_.push_back(std::move(entry));
    endInsertRows();
    if (static_cast<size_t>(row) + 1 > Capacity + Slack) {
        Flush();
        const int drop = row + 1 - static_cast<int>(Capacity);
        beginRemoveRows({}, 0, drop - 1);
        QTextCursor cursor(&Lines());
        cursor.setPosition(Lines().findBlockByNumber(drop).position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        lines_ -= drop;
        first_ += static_cast<uint64_t>(drop);
        kept_.erase(kept_.begin(), kept_.lower_bound(first_));
        endRemoveRows();
    }
}

// The rows recorded since the last turn of the event loop are rendered and go in
// together: one append of many lines costs about what one line does.
void TrafficLogModel::Flush()
{
    flushQueued_ = false;
    if (pending_.empty())
        return;
    std::string text;
    uint64_t serial = first_ + static_cast<uint64_t>(lines_);
    for (LogEntry& entry : pending_) {
        if (serial > first_)
            text += '\n';
        text += TrText(LogLine(entry, view_));
        if (!entry.Key.empty() || !LogBodyReversible(entry.Bytes))
            kept_.emplace(serial, std::move(entry));
        ++serial;
    }
    QTextCursor cursor(&Lines());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(text));
    lines_ += static_cast<int>(pending_.size());
    pending_.clear();
    if (pending_.capacity() > 64)
        pending_.shrink_to_fit();  // a long burst's room is not kept beside the document
}

void TrafficLogModel::Clear()
{
    beginResetModel();
    if (document_)
        document_->clear();
    pending_.clear();
    first_ += static_cast<uint64_t>(lines_);
    lines_ = 0;
    kept_.clear();
    endResetModel();
}

void TrafficLogModel::SetHex(bool hex)
{
    if (view_.Hex == hex)
        return;
    Flush();  // the rows waiting, in the rendering they came under
    const LogView from = view_;
    view_.Hex = hex;
    Rerender(from);
}

void TrafficLogModel::SetShowSecrets(bool shown)
{
    if (view_.ShowSecrets == shown)
        return;
    Flush();
    const LogView from = view_;
    view_.ShowSecrets = shown;
    Rerender(from);
}

std::string TrafficLogModel::Text() const
{
    std::string utf8;
    if (document_ && !document_->isEmpty())
        for (QTextBlock block = document_->begin(); block.isValid(); block = block.next())
            utf8 += FileLine(block.text()) + '\n';
    for (const LogEntry& entry : pending_)
        utf8 += Chinese(LogLine(entry, view_)) + '\n';
    return utf8;
}

int TrafficLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lines_ + static_cast<int>(pending_.size());
}

QVariant TrafficLogModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (row < lines_)
        return document_->findBlockByNumber(row).text();  // lines_ > 0: the document is there
    return Tr(LogLine(pending_[static_cast<size_t>(row - lines_)], view_));
}

// A line as the current view shows it, from its line as the view from showed it.
QString TrafficLogModel::Rendered(uint64_t serial, const QString& line, const LogView& from) const
{
    if (const auto kept = kept_.find(serial); kept != kept_.end())
        return Tr(LogLine(kept->second, view_));
    const int prefix = PrefixLength(from);
    const std::optional<std::string> bytes = LogBodyBytes(line.mid(prefix).toStdString(), from.Hex);
    if (!bytes)
        return line;  // no line of this log: left as it is
    return line.left(prefix) + QString::fromStdString(LogBody(*bytes, {}, view_));
}

// Every line again, in one edit of the document.
void TrafficLogModel::Rerender(const LogView& from)
{
    if (lines_ == 0)
        return;
    emit AboutToRerender();
    QStringList lines;
    lines.reserve(lines_);
    uint64_t serial = first_;
    for (QTextBlock b = Lines().begin(); b.isValid(); b = b.next())
        lines.push_back(Rendered(serial++, b.text(), from));
    Lines().setPlainText(lines.join(u'\n'));
    emit dataChanged(index(0), index(lines_ - 1), {Qt::DisplayRole});
}
