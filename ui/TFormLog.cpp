#include "TFormLog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Prompter.h"
#include "TrafficLogModel.h"

TFormLog::TFormLog(TrafficLogModel& model, const Project& project, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), project_(project), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("通讯日志"));
    resize(760, 420);

    ListLog = new QListView(this);
    ListLog->setModel(&model_);
    ListLog->setUniformItemSizes(true);
    ListLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    CheckHex = new QCheckBox(QStringLiteral("十六进制"), this);
    ButtonClear = new QPushButton(QStringLiteral("清空"), this);
    ButtonSaveLog = new QPushButton(QStringLiteral("保存日志…"), this);
    for (QPushButton* b : {ButtonClear, ButtonSaveLog})
        b->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(CheckHex);
    bar->addStretch();
    bar->addWidget(ButtonClear);
    bar->addWidget(ButtonSaveLog);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListLog);
    layout->addLayout(bar);

    connect(CheckHex, &QCheckBox::clicked, this, &TFormLog::CheckHexClick);
    connect(ButtonClear, &QPushButton::clicked, this, &TFormLog::ButtonClearClick);
    connect(ButtonSaveLog, &QPushButton::clicked, this, &TFormLog::ButtonSaveLogClick);

    // Following the end is the user's choice, read from where they left the bar;
    // the bar's moves by this window and by a growing list do not count.
    QScrollBar* scroll = ListLog->verticalScrollBar();
    connect(scroll, &QScrollBar::valueChanged, this, [this, scroll](int value) {
        if (!scrolling_)
            following_ = value >= scroll->maximum();
    });
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &TFormLog::FollowEnd);
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] { following_ = true; });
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
        ListLog->scrollToBottom();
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
        {QStringLiteral("保存日志"), QStringLiteral("文本文件 (*.txt)"), QStringLiteral("txt"), folder, true});
    if (path.isEmpty())
        return;
    const std::string text = model_.Text();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit())
        prompter_.Message(QStringLiteral("无法保存日志：%1").arg(file.errorString()));
}
