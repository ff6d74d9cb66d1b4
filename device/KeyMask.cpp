#include "KeyMask.h"

namespace {

constexpr std::string_view Head = "AT+DSCADDR@";
constexpr int KeyField = 3;

bool EndsField(char c)
{
    return c == ',' || c == '\r' || c == '\n' || c == '\0';
}

// The longest start of Head that the seen bytes (Head's first matched bytes, then
// c) end with.
size_t Advance(size_t matched, char c)
{
    for (;;) {
        if (matched < Head.size() && Head[matched] == c)
            return matched + 1;
        if (matched == 0)
            return 0;
        // Fall back to the longest start of Head that is also an end of what matched.
        size_t shorter = matched - 1;
        while (shorter > 0 && Head.substr(0, shorter) != Head.substr(matched - shorter, shorter))
            --shorter;
        matched = shorter;
    }
}

} // namespace

std::vector<KeyRange> KeyFinder::Feed(std::string_view piece)
{
    std::vector<KeyRange> ranges;
    size_t keyStart = commas_ == KeyField ? 0 : std::string_view::npos;
    for (size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (commas_ < 0) {
            matched_ = Advance(matched_, c);
            if (matched_ == Head.size()) {
                matched_ = 0;
                commas_ = 0;
            }
            continue;
        }
        if (!EndsField(c))
            continue;
        if (commas_ == KeyField && !(keyStart == i && keyShown_))
            ranges.emplace_back(keyStart, i);
        if (c == ',' && commas_ < KeyField) {
            if (++commas_ == KeyField) {
                keyStart = i + 1;
                keyShown_ = false;
            }
        } else {
            commas_ = -1;
        }
    }
    // A key still going at the piece's end: its bytes so far, if any.
    if (commas_ == KeyField && keyStart < piece.size()) {
        ranges.emplace_back(keyStart, piece.size());
        keyShown_ = true;
    }
    return ranges;
}

std::string MaskRanges(std::string_view text, const std::vector<KeyRange>& ranges)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (const auto& [first, last] : ranges) {
        out.append(text.substr(at, first - at));
        out += SecretMask;
        at = last;
    }
    out.append(text.substr(at));
    return out;
}

std::string MaskKey(std::string_view text)
{
    KeyFinder finder;
    return MaskRanges(text, finder.Feed(text));
}
