#include "GbkText.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <stdexcept>

// ICU's GBK converter, called the way Qt's QStringConverter calls it (its
// substituting callbacks, no flush, the state reset after each text), so that
// these give the same bytes as the window's conversions without loading Qt.
namespace {

struct CloseConverter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Opening a converter costs far more than a conversion: one per thread, reset
// after each text.
UConverter* Converter()
{
    thread_local std::unique_ptr<UConverter, CloseConverter> converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* opened = ucnv_open("GBK", &status);
        if (U_FAILURE(status) || !opened)
            throw std::runtime_error("ICU has no GBK converter");
        return std::unique_ptr<UConverter, CloseConverter>(opened);
    }();
    return converter.get();
}

// Bytes that decode to nothing (a lead byte that ends the text) are dropped.
std::u16string DecodeGbk(std::string_view bytes)
{
    UConverter* converter = Converter();
    std::u16string out(bytes.size() + 1, u'\0');
    const char* source = bytes.data();
    char16_t* target = out.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, out.data() + out.size(), &source, bytes.data() + bytes.size(), nullptr, false,
                   &status);
    out.resize(static_cast<size_t>(target - out.data()));
    ucnv_reset(converter);
    return out;
}

std::string EncodeGbk(std::u16string_view text)
{
    UConverter* converter = Converter();
    std::string out(static_cast<size_t>(UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(converter))),
                    '\0');
    const char16_t* source = text.data();
    char* target = out.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, text.data() + text.size(), nullptr, false,
                     &status);
    out.resize(static_cast<size_t>(target - out.data()));
    ucnv_reset(converter);
    return out;
}

// Bytes that are not UTF-8 become U+FFFD.
std::u16string FromUtf8(std::string_view utf8)
{
    std::u16string out(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

} // namespace

std::string GbkToUtf8(const Gbk& text)
{
    const std::string_view bytes = text.View();
    if (IsAscii(bytes))
        return text.Bytes();
    if (const char* utf8 = KnownUtf8(text))
        return utf8;
    if (static_cast<unsigned char>(bytes.back()) < 0x80)
        return ToUtf8(DecodeGbk(bytes));
    // The converter drops a lead byte that ends the text; behind a NUL it shows
    // as U+FFFD like any other broken pair, and the NUL comes off again.
    std::string padded(bytes);
    padded += '\0';
    std::u16string decoded = DecodeGbk(padded);
    if (!decoded.empty() && decoded.back() == u'\0')
        decoded.pop_back();
    return ToUtf8(decoded);
}

Gbk Utf8ToGbk(std::string_view utf8)
{
    if (IsAscii(utf8))
        return Gbk(utf8);
    return Gbk(EncodeGbk(FromUtf8(utf8)));
}

bool Utf8ToGbkExact(std::string_view utf8, Gbk& gbk)
{
    if (IsAscii(utf8)) {
        gbk = Gbk(utf8);
        return true;
    }
    // A text holds in GBK when it comes back unchanged (a substitution or a
    // character beyond the first plane does not).
    const std::u16string text = FromUtf8(utf8);
    std::string bytes = EncodeGbk(text);
    if (DecodeGbk(bytes) != text)
        return false;
    gbk = Gbk(std::move(bytes));
    return true;
}
