#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fixed-width GBK text fields: a text ends at its first NUL or at the field's end,
// and a stored text leaves room for the NUL.

// Length of the longest prefix of text that fits in maxBytes without splitting a
// GBK double-byte character.
size_t GbkCutLength(std::string_view text, size_t maxBytes);

std::string ReadFixedText(const uint8_t* field, size_t width);
size_t FixedTextLength(const uint8_t* field, size_t width);

// Copies text (cut to width - 1 bytes, at a character boundary) and a NUL into the
// field; the bytes behind the NUL keep what they held.
void StoreFixedText(uint8_t* field, size_t width, std::string_view text);
