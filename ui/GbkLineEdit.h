#pragma once
#include <QLineEdit>
#include <QValidator>
#include <string>

#include "GbkBytes.h"

// Keeps a line edit within a GBK byte budget and a character rule for typing,
// paste and drop alike. Only the characters a change inserts are judged, so a
// loaded text that breaks the rule still shows whole and can be shortened.
class GbkValidator : public QValidator {
public:
    // Whether a character may be inserted; characters GBK cannot hold never may.
    using CharTest = bool (*)(char32_t);

    GbkValidator(int maxBytes, CharTest allowed, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Takes text as the box's present state, judging none of it.
    void Reset(const QString& text) { accepted_ = text; }

private:
    bool Allowed(char32_t c) const;

    int maxBytes_;  // -1: no budget
    CharTest allowed_;
    mutable QString accepted_;
};

// Number boxes take digits only, and no more than fit the strict integer
// conversion, so only an empty box fails it.
inline bool DigitChar(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
constexpr int NumberBoxDigits = 9;

// An edit box whose text is GBK bytes. Bytes that do not decode come back as they
// were loaded while the user leaves the text alone.
class GbkLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit GbkLineEdit(QWidget* parent, int maxBytes = -1, GbkValidator::CharTest allowed = nullptr);

    void SetGbk(const ::Gbk& text);
    ::Gbk Gbk() const;

private:
    GbkValidator* validator_;
    ::Gbk loadedBytes_;
    QString loadedText_;
};
