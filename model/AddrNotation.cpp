/*
 * Reads a PLC address in one of several notations into an area and a decimal text, and writes
 * addresses back in two of them. ReadAddrNotation tries the forms in a fixed order on a view that
 * a matching prefix shortens.
 */
#include "AddrNotation.h"

#include <cctype>

namespace {

bool AllDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The prefix must be given in capitals, since only the text's side is raised. On a mismatch s is
// left as it was.
bool TakePrefix(std::string_view& s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i])
            return false;
    s.remove_prefix(prefix.size());
    return true;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A 1-based number, at most six digits, to the 0-based address.
std::string FromOne(std::string_view digits)
{
    // Expects one to six digits: stol throws on an empty text, and six always fit a long. "0101"
    // gives "100".
    return std::to_string(std::stol(std::string(digits)) - 1);
}

} // namespace

AddrNotation ReadAddrNotation(std::string_view text)
{
    std::string_view s = text;
    // These two forms take whatever follows the prefix, digits or not; the later ones insist on
    // digits.
    if (TakePrefix(s, "4X(D)"))
        return {AddrArea::Register, std::string(Trimmed(s))};
    if (TakePrefix(s, "0X(M)"))
        return {AddrArea::Coil, std::string(Trimmed(s))};
    if (TakePrefix(s, "%MW") && AllDigits(s))
        return {AddrArea::Register, std::string(s)};
    // "%MW" may have been cut off above without digits behind it, so the next form starts from the
    // whole text again.
    s = text;
    // "%MX" goes first: "%M" would also match "%MX20" and leave "X20", which is no number.
    if ((TakePrefix(s, "%MX") || TakePrefix(s, "%M")) && AllDigits(s))
        return {AddrArea::Coil, std::string(s)};
    s = text;
    if (s.size() >= 3 && (s[0] == '4' || s[0] == '0') && (s[1] == 'x' || s[1] == 'X')) {
        const std::string_view digits = s.substr(2);
        if (AllDigits(digits) && digits.size() <= 6)
            return {s[0] == '4' ? AddrArea::Register : AddrArea::Coil, FromOne(digits)};
    }
    if (AllDigits(s) && (s.size() == 5 || s.size() == 6) && (s[0] == '4' || s[0] == '0'))
        return {s[0] == '4' ? AddrArea::Register : AddrArea::Coil, FromOne(s.substr(1))};
    return {AddrArea::None, std::string(s)};
}

std::string ModiconAddr(AddrArea area, long addr)
{
    std::string digits = std::to_string(addr + 1);
    // Up to address 9998 the number has four digits, giving "49999"; address 9999 needs five and
    // gives "410000".
    const size_t width = addr + 1 > 9999 ? 5 : 4;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return (area == AddrArea::Coil ? "0" : "4") + digits;
}

std::string IecAddr(AddrArea area, long addr)
{
    return (area == AddrArea::Coil ? "%MX" : "%MW") + std::to_string(addr);
}
