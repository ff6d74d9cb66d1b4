/*
 * Finds the first "+CSQ:" in a reply and puts the number after it into words.
 */
#include "SignalStrength.h"

#include <cctype>

#include "Message.h"

namespace {

// The usual reading of the CSQ scale.
Message Quality(int csq)
{
    if (csq <= 9)
        return CoreText("弱");
    if (csq <= 14)
        return CoreText("一般");
    if (csq <= 19)
        return CoreText("良好");
    return CoreText("极好");
}

} // namespace

Message SignalStrengthLine(std::string_view reply)
{
    const size_t mark = reply.find("+CSQ:");
    if (mark == std::string_view::npos)
        return {};
    size_t at = mark + 5;
    while (at < reply.size() && reply[at] == ' ')
        ++at;
    int csq = 0;
    size_t digits = 0;
    // Three digits at most keep csq within 999. In "+CSQ: 17,99" the comma ends the number at 17.
    for (; at < reply.size() && std::isdigit(static_cast<unsigned char>(reply[at])) && digits < 3; ++at, ++digits)
        csq = csq * 10 + (reply[at] - '0');
    if (digits == 0)
        return {};
    if (csq > 31)
        return CoreText("信号强度 %1（未知）", {std::to_string(csq)});
    // For 17 this gives -113 + 34 = -79 dBm.
    return CoreText("信号强度 %1（约 %2 dBm，%3）", {std::to_string(csq), std::to_string(-113 + 2 * csq), Quality(csq)});
}
