/*
 * Reads a decimal text digit by digit, taking no blanks or separators; StrToInt turns the false of
 * TryStrToInt into an exception.
 */
#include "StrictInt.h"

#include "GbkText.h"

ConvertError::ConvertError(std::string_view offending)
    : std::runtime_error("'" + GbkToUtf8(Gbk(offending)) + "' is not a valid integer value")
{
}

bool TryStrToInt(std::string_view text, int32_t& value)
{
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return false;
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // 2147483648 is let through here so that "-2147483648" can be read; without the minus, the
        // INT32_MAX test below refuses it. Stopping this early also keeps a long row of digits
        // from overflowing magnitude.
        if (magnitude > 2147483648LL)
            return false;
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX)
        return false;
    value = static_cast<int32_t>(result);
    return true;
}

int32_t StrToInt(std::string_view text)
{
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw ConvertError(text);
    return value;
}
