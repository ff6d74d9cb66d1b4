/*
 * Builds messages as small trees and fills numbered placeholders. A source text holds its values
 * as parts, a verbatim text has none, and a joined message holds its pieces in order. Nothing is
 * translated while a message is built; that waits for Render.
 */
#include "Message.h"

Message& Message::operator+=(const Message& next)
{
    if (next.Empty())
        return *this;
    if (Empty()) {
        *this = next;
        return *this;
    }
    // A single message becomes the first piece of a joined one. It is moved out first, and the
    // default message put in its place has the kind Joined.
    if (kind_ != Kind::Joined) {
        Message first = std::move(*this);
        *this = Message();
        parts_.push_back(std::move(first));
    }
    // Pieces are taken over one by one to keep the list flat: (a+b)+(c+d) holds a, b, c, d.
    if (next.kind_ == Kind::Joined)
        parts_.insert(parts_.end(), next.parts_.begin(), next.parts_.end());
    else
        parts_.push_back(next);
    return *this;
}

MessageArg::MessageArg(std::string text) : message_(Verbatim(std::move(text))) {}

Message CoreText(std::string chinese, std::initializer_list<MessageArg> args)
{
    Message m;
    m.kind_ = Message::Kind::Source;
    m.text_ = std::move(chinese);
    m.parts_.reserve(args.size());
    for (const MessageArg& arg : args)
        m.parts_.push_back(arg.message_);
    return m;
}

Message Verbatim(std::string text)
{
    Message m;
    m.kind_ = Message::Kind::Verbatim;
    m.text_ = std::move(text);
    return m;
}

std::string Chinese(const Message& message)
{
    // Each source text serves as its own translation.
    return message.Render([](const std::string& chinese) -> const std::string& { return chinese; });
}

std::string FillPlaceholders(const std::string& format, const std::vector<std::string>& args)
{
    std::string text;
    text.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(format[i + 1] - '1');
            // With one argument, "%1/%2" given "A" becomes "A/%2".
            if (n < args.size()) {
                text += args[n];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}
