#include "TFormLog.h"
#include "Tr.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "Prompter.h"
#include "TrafficLogModel.h"

TFormLog::TFormLog(TrafficLogModel& model, const Project& project, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), project_(project), prompter_(prompter)
{
    setWindowTitle(Tr("通讯日志"));
    resize(760, 420);

    // A plain text view, line for row of the model: lines are appended and dropped
    // as the model's rows are, and the user can select and copy as in a terminal.
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoLog->setUndoRedoEnabled(false);

    CheckHex = new QCheckBox(Tr("十六进制"), this);
    ButtonClear = new QPushButton(Tr("清空"), this);
    ButtonSaveLog = new QPushButton(Tr("保存日志…"), this);
    for (QPushButton* b : {ButtonClear, ButtonSaveLog})
        b->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(CheckHex);
    bar->addStretch();
    bar->addWidget(ButtonClear);
    bar->addWidget(ButtonSaveLog);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoLog);
    layout->addLayout(bar);

    connect(CheckHex, &QCheckBox::clicked, this, &TFormLog::CheckHexClick);
    connect(ButtonClear, &QPushButton::clicked, this, &TFormLog::ButtonClearClick);
    connect(ButtonSaveLog, &QPushButton::clicked, this, &TFormLog::ButtonSaveLogClick);

    // Following the end is the user's choice, read from where they left the bar;
    // the bar's moves by this window and by a growing list do not count.
    QScrollBar* scroll = MemoLog->verticalScrollBar();
    connect(scroll, &QScrollBar::valueChanged, this, [this, scroll](int value) {
        if (!scrolling_)
            following_ = value >= scroll->maximum();
    });
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Append(first, last); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { Drop(first, last); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        following_ = true;
        Rebuild();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, this, &TFormLog::Rebuild);
    Rebuild();
}

// Lines wait for the next turn of the event loop and go in together: one append
// of many lines costs about what one line does.
void TFormLog::Append(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (!pending_.isEmpty())
            pending_ += u'\n';
        pending_ += model_.data(model_.index(row), Qt::DisplayRole).toString();
    }
    if (flushQueued_)
        return;
    flushQueued_ = true;
    QTimer::singleShot(0, this, &TFormLog::Flush);
}

void TFormLog::Flush()
{
    flushQueued_ = false;
    if (pending_.isEmpty())
        return;
    scrolling_ = true;  // the view's own moves as the lines come
    MemoLog->appendPlainText(pending_);
    pending_.clear();
    QScrollBar* scroll = MemoLog->verticalScrollBar();
    if (following_)
        scroll->setValue(scroll->maximum());
    scrolling_ = false;
    FollowEnd();
}

// The oldest lines go with the model's rows, in one edit; a reader scrolled back
// keeps the same lines in view.
void TFormLog::Drop(int first, int last)
{
    Flush();
    QTextDocument* doc = MemoLog->document();
    const QTextBlock end = doc->findBlockByNumber(last + 1);
    if (!end.isValid()) {
        Rebuild();
        return;
    }
    QScrollBar* scroll = MemoLog->verticalScrollBar();
    const int kept = scroll->value() - (last - first + 1);
    QTextCursor cursor(doc->findBlockByNumber(first));
    cursor.setPosition(end.position(), QTextCursor::KeepAnchor);
    scrolling_ = true;
    cursor.removeSelectedText();
    scroll->setValue(following_ ? scroll->maximum() : std::max(kept, 0));
    scrolling_ = false;
}

// Every line again, as after a change of rendering.
void TFormLog::Rebuild()
{
    QScrollBar* scroll = MemoLog->verticalScrollBar();
    const int kept = scroll->value();
    pending_.clear();  // the model's text holds those lines already
    std::string text = model_.Text();
    if (!text.empty())
        text.pop_back();  // the last line end: the view would show an empty line after it
    scrolling_ = true;
    MemoLog->setPlainText(QString::fromStdString(text));
    scroll->setValue(following_ ? scroll->maximum() : kept);
    scrolling_ = false;
    FollowEnd();  // again once a horizontal bar that the new lines need has taken its room
}

void TFormLog::SetBusy(bool busy)
{
    ButtonSaveLog->setEnabled(!busy);
}

void TFormLog::FollowEnd()
{
    if (!following_ || scrollPending_)
        return;
    // Once per burst of entries, when the events are next handled.
    scrollPending_ = true;
    QTimer::singleShot(0, this, [this] {
        scrollPending_ = false;
        if (!following_)
            return;
        scrolling_ = true;
        QScrollBar* scroll = MemoLog->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        scrolling_ = false;
    });
}

void TFormLog::CheckHexClick()
{
    model_.SetHex(CheckHex->isChecked());
}

void TFormLog::ButtonClearClick()
{
    model_.Clear();
}

void TFormLog::ButtonSaveLogClick()
{
    const QString folder = project_.ProjectPath.empty()
        ? QString()
        : QFileInfo(QFile::decodeName(QByteArray::fromStdString(project_.ProjectPath))).absolutePath();
    const QString path = prompter_.SaveFile(
        {Tr("保存日志"), Tr("文本文件 (*.txt)"), QStringLiteral("txt"), folder, true});
    if (path.isEmpty())
        return;
    const std::string text = model_.Text();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit())
        prompter_.Message(Tr("无法保存日志：%1").arg(file.errorString()));
}
