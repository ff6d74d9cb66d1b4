#include "Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Opening an ICU converter costs far more than a conversion, so keep the decoder.
QStringDecoder& Decoder()
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder;
}

bool IsAsciiText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QByteArray Encode(const QString& text, bool* ok)
{
    // Plain ASCII is its own GBK; most texts typed into the boxes are.
    if (IsAsciiText(text)) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    // A fresh encoder each time: Qt's ICU encoder keeps its error flag through
    // resetState and loses it when moved, so a reused one misreports.
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

} // namespace

QString FromGbk(const Gbk& text)
{
    const std::string_view bytes = text.View();
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Texts known beforehand need no converter.
    if (const char* utf8 = KnownUtf8(text))
        return QString::fromUtf8(utf8);
    QStringDecoder& decoder = Decoder();
    decoder.resetState();
    if (static_cast<unsigned char>(bytes.back()) < 0x80)
        return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The converter drops a lead byte that ends the text; behind a NUL it shows
    // as U+FFFD like any other broken pair, and the NUL comes off again.
    std::string padded(bytes);
    padded += '\0';
    QString decoded = decoder.decode(QByteArrayView(padded.data(), static_cast<qsizetype>(padded.size())));
    if (decoded.endsWith(QChar(u'\0')))
        decoded.chop(1);
    return decoded;
}

Gbk ToGbk(const QString& text)
{
    const QByteArray bytes = Encode(text, nullptr);
    return Gbk(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool GbkEncodable(const QString& text)
{
    bool ok = false;
    Encode(text, &ok);
    return ok;
}

int GbkByteLength(const QString& text)
{
    return static_cast<int>(Encode(text, nullptr).size());
}
