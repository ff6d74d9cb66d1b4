#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a typed text (GBK, as the boxes hold it) is not a whole number;
// what() is "'%s' is not a valid integer value" with that text, for people
// (UTF-8).
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view offending);
};

// Optional sign and decimal digits, within the signed 32-bit range; anything else,
// the empty text included, raises ConvertError.
int32_t StrToInt(std::string_view text);

// The same test without raising.
bool TryStrToInt(std::string_view text, int32_t& value);
