/*
 * Stores GBK text in fixed-width byte fields and reads it back, cutting text that is too long
 * between characters.
 */
#include "FixedText.h"

#include <cstring>

size_t GbkCutLength(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    size_t pos = 0;
    while (pos < maxBytes) {
        const auto lead = static_cast<uint8_t>(text[pos]);
        const size_t width = (lead >= 0x81 && lead <= 0xFE && pos + 1 < text.size()) ? 2 : 1;
        // A two-byte character that would cross the limit is left out whole: two of them with
        // maxBytes 3 give 2.
        if (pos + width > maxBytes)
            break;
        pos += width;
    }
    return pos;
}

size_t FixedTextLength(const uint8_t* field, size_t width)
{
    const void* nul = std::memchr(field, 0, width);
    // A field without a NUL counts as full, so reading stops at its width.
    return nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : width;
}

std::string ReadFixedText(const uint8_t* field, size_t width)
{
    return std::string(reinterpret_cast<const char*>(field), FixedTextLength(field, width));
}

void StoreFixedText(uint8_t* field, size_t width, std::string_view text)
{
    if (width == 0)
        return;
    // One byte is kept back for the NUL.
    const size_t len = GbkCutLength(text, width - 1);
    std::memcpy(field, text.data(), len);
    field[len] = 0;
}
