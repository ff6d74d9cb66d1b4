#include "Imei.h"

#include <cctype>

namespace {

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

size_t RunLength(std::string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && Digit(text[end]))
        ++end;
    return end - at;
}

} // namespace

bool ImeiCheckDigitValid(std::string_view imei)
{
    if (imei.size() != 15 || RunLength(imei, 0) != 15)
        return false;
    int sum = 0;
    for (size_t i = 0; i < 14; ++i) {
        int d = imei[i] - '0';
        if (i % 2 == 1) {
            d *= 2;
            d = d > 9 ? d - 9 : d;
        }
        sum += d;
    }
    return (10 - sum % 10) % 10 == imei[14] - '0';
}

std::string ImeiFromInfo(std::string_view reply)
{
    for (size_t at = 0; at + 4 <= reply.size(); ++at) {
        bool label = true;
        for (size_t i = 0; i < 4 && label; ++i)
            label = std::toupper(static_cast<unsigned char>(reply[at + i])) == "IMEI"[i];
        if (!label)
            continue;
        // The label's colon (ASCII, or the GBK full-width one) and blanks; no line end.
        size_t p = at + 4;
        while (p < reply.size() && !Digit(reply[p]) && reply[p] != '\r' && reply[p] != '\n' && p - at < 12)
            ++p;
        const size_t n = RunLength(reply, p);
        if (n >= 14 && n <= 17)
            return std::string(reply.substr(p, n));
    }
    for (size_t at = 0; at < reply.size();) {
        const size_t n = RunLength(reply, at);
        if (n == 15)
            return std::string(reply.substr(at, n));
        at += n > 0 ? n : 1;
    }
    return {};
}
