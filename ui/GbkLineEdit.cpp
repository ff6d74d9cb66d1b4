#include "GbkLineEdit.h"

#include <algorithm>

#include "Gbk.h"

GbkValidator::GbkValidator(int maxBytes, CharTest allowed, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes), allowed_(allowed)
{
}

bool GbkValidator::Allowed(char32_t c) const
{
    if (allowed_ && !allowed_(c))
        return false;
    return GbkEncodable(QString::fromUcs4(&c, 1));
}

QValidator::State GbkValidator::validate(QString& input, int& pos) const
{
    // The change is what lies between the common head and tail of the old and new
    // text; the cursor stands at the end of what was inserted.
    const QString& before = accepted_;
    const qsizetype cursor = std::clamp<qsizetype>(pos, 0, input.size());
    const qsizetype common = std::min(before.size(), input.size());
    qsizetype tail = 0;
    while (tail < common && tail < input.size() - cursor
           && before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    while (head < common - tail && before[head] == input[head])
        ++head;
    if (head > 0 && input[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && input[input.size() - tail].isLowSurrogate())
        --tail;

    const QString inserted = input.mid(head, input.size() - head - tail);
    if (inserted.isEmpty()) {
        accepted_ = input;
        return Acceptable;
    }
    const QString prefix = input.left(head);
    const QString suffix = input.right(tail);
    QString kept;
    for (char32_t c : inserted.toUcs4())
        if (Allowed(c))
            kept += QString::fromUcs4(&c, 1);
    // Every GBK character is in the BMP, so chopping one unit drops one character.
    while (maxBytes_ >= 0 && !kept.isEmpty() && GbkByteLength(prefix + kept + suffix) > maxBytes_)
        kept.chop(1);
    if (kept != inserted) {
        input = prefix + kept + suffix;
        pos = static_cast<int>(head + kept.size());
    }
    accepted_ = input;
    return Acceptable;
}

GbkLineEdit::GbkLineEdit(QWidget* parent, int maxBytes, GbkValidator::CharTest allowed)
    : QLineEdit(parent), validator_(new GbkValidator(maxBytes, allowed, this))
{
    setValidator(validator_);
}

void GbkLineEdit::SetGbk(const ::Gbk& text)
{
    loadedBytes_ = text;
    loadedText_ = FromGbk(text);
    validator_->Reset(loadedText_);
    setText(loadedText_);
}

::Gbk GbkLineEdit::Gbk() const
{
    return text() == loadedText_ ? loadedBytes_ : ToGbk(text());
}
