#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a typed text is not a whole number; the text of what() is
// "'%s' is not a valid integer value" with the offending bytes.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view offending);
    const std::string& Offending() const { return offending_; }

private:
    std::string offending_;
};

// Optional sign and decimal digits, within the signed 32-bit range; anything else,
// the empty text included, raises ConvertError.
int32_t StrToInt(std::string_view text);

// The same test without raising.
bool TryStrToInt(std::string_view text, int32_t& value);
