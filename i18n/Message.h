#pragma once
#include <initializer_list>
#include <string>
#include <vector>

class MessageArg;

// A text for people as a value: the Chinese source text (UTF-8, as
// dtuconfig_en.ts knows it) and the values for its "%1" … "%9". The core makes
// them with CoreText and never renders one; whoever shows or keeps it does: Tr
// and TrText (Tr.h) in the program's language, Chinese() for what files that
// other programs read keep.
class Message {
public:
    // No text.
    Message() = default;

    bool Empty() const { return text_.empty() && parts_.empty(); }

    // This message followed by another, as one text (the lines of a report).
    Message& operator+=(const Message& next);

    // The text in the language of translate (source text to translated text);
    // the values are put in after the translation, so that a translation may put
    // them where its language wants them.
    template <typename Translate>
    std::string Render(const Translate& translate) const;

    bool operator==(const Message&) const = default;

private:
    friend Message CoreText(std::string chinese, std::initializer_list<MessageArg> args);
    friend Message Verbatim(std::string text);
    friend class MessageArg;

    enum class Kind { Source, Verbatim, Joined };
    Kind kind_ = Kind::Joined;
    std::string text_;
    std::vector<Message> parts_;  // the values of a source text; the pieces of a joined one
};

// A value in a message: a message, rendered in the same language as the one
// that holds it, or a plain text (a number, a name, a system's own error text)
// shown as it is.
class MessageArg {
public:
    MessageArg(Message message) : message_(std::move(message)) {}
    MessageArg(std::string text);
    MessageArg(const char* text) : MessageArg(std::string(text)) {}

private:
    friend Message CoreText(std::string chinese, std::initializer_list<MessageArg> args);
    Message message_;
};

// The message with that Chinese source text and those values.
Message CoreText(std::string chinese, std::initializer_list<MessageArg> args = {});

inline Message operator+(Message first, const Message& next)
{
    return first += next;
}

// A text that no language translates: what another program or system said.
Message Verbatim(std::string text);

// The message in Chinese, as files other programs read keep it.
std::string Chinese(const Message& message);

// "%1" … "%9" of format replaced by args; a placeholder with no argument stays.
std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args);

template <typename Translate>
std::string Message::Render(const Translate& translate) const
{
    switch (kind_) {
    case Kind::Verbatim: return text_;
    case Kind::Joined: {
        std::string text;
        for (const Message& part : parts_)
            text += part.Render(translate);
        return text;
    }
    case Kind::Source: break;
    }
    std::vector<std::string> args;
    args.reserve(parts_.size());
    for (const Message& arg : parts_)
        args.push_back(arg.Render(translate));
    return FillPlaceholders(translate(text_), args);
}
