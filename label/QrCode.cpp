#include "QrCode.h"

#include <qrencode.h>

#include <memory>

#include "Message.h"

Result<QrMatrix> EncodeQr(const std::string& text)
{
    // Case kept, and runs of digits or capitals packed tighter.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return Fail(CoreText("二维码的内容“%1”太长", {text}));
    QrMatrix m;
    m.Size = code->width;
    m.Dark.resize(static_cast<size_t>(m.Size) * static_cast<size_t>(m.Size));
    for (size_t i = 0; i < m.Dark.size(); ++i)
        m.Dark[i] = code->data[i] & 1;  // the other bits say what the module is part of
    return m;
}
