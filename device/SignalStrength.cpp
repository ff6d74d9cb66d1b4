#include "SignalStrength.h"

#include <cctype>

namespace {

// The usual reading of the CSQ scale.
const char* Quality(int csq)
{
    if (csq <= 9)
        return "弱";
    if (csq <= 14)
        return "一般";
    if (csq <= 19)
        return "良好";
    return "极好";
}

} // namespace

std::string SignalStrengthLine(std::string_view reply)
{
    const size_t mark = reply.find("+CSQ:");
    if (mark == std::string_view::npos)
        return {};
    size_t at = mark + 5;
    while (at < reply.size() && reply[at] == ' ')
        ++at;
    int csq = 0;
    size_t digits = 0;
    for (; at < reply.size() && std::isdigit(static_cast<unsigned char>(reply[at])) && digits < 3; ++at, ++digits)
        csq = csq * 10 + (reply[at] - '0');
    if (digits == 0)
        return {};
    const std::string line = "信号强度 " + std::to_string(csq);
    if (csq > 31)
        return line + "（未知）";
    return line + "（约 " + std::to_string(-113 + 2 * csq) + " dBm，" + Quality(csq) + "）";
}
