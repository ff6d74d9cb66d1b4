#include "TFormLog.h"
#include "FilePaths.h"
#include "PlatformFonts.h"
#include "Tr.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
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

    // A plain text view of the model's own document: lines come and go with the
    // model's rows, and the user can select and copy as in a terminal.
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLog->setFont(LogFont());
    MemoLog->setUndoRedoEnabled(false);
    QTextDocument* shown = model_.Document();
    shown->setDefaultFont(MemoLog->font());
    MemoLog->setDocument(shown);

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
    // The model's rows join its document in bursts: each burst is followed at once,
    // and again when the events are next handled.
    connect(shown, &QTextDocument::contentsChanged, this, [this, scroll] {
        if (following_) {
            scrolling_ = true;
            scroll->setValue(scroll->maximum());
            scrolling_ = false;
        }
        FollowEnd();
    });
    // The oldest lines go; a reader scrolled back keeps the same lines in view.
    connect(&model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this, scroll](const QModelIndex&, int first, int last) {
        scrolling_ = true;
        kept_ = scroll->value() - (last - first + 1);
    });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this, scroll] {
        scroll->setValue(following_ ? scroll->maximum() : std::max(kept_, 0));
        scrolling_ = false;
    });
    // Every line rendered again: the same place in view.
    connect(&model_, &TrafficLogModel::AboutToRerender, this, [this, scroll] {
        scrolling_ = true;
        kept_ = scroll->value();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this, scroll] {
        scroll->setValue(following_ ? scroll->maximum() : kept_);
        scrolling_ = false;
        FollowEnd();  // again once a horizontal bar that the new lines need has taken its room
    });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        following_ = true;
        FollowEnd();
    });
    FollowEnd();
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
        : QFileInfo(PathText(project_.ProjectPath)).absolutePath();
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
