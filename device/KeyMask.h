#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The device key travels as the fourth field of "AT+DSCADDR@addr,port,id,key,...".
// Everything a user sees of the traffic (dtuctl's output, the log, the report,
// failure texts) shows it as this, unless secrets were asked for.
inline constexpr const char* SecretMask = "***";

// Byte positions [first, second) of key bytes within one piece of traffic.
using KeyRange = std::pair<size_t, size_t>;

// Finds the key in a byte stream that comes in pieces (writes, reads), carrying
// what it has seen over to the next piece, so a key split between two reads is
// still found in both.
class KeyFinder {
public:
    std::vector<KeyRange> Feed(std::string_view piece);

private:
    size_t matched_ = 0;  // bytes of the command's head seen so far
    int commas_ = -1;     // commas after the head; -1 outside the command
    bool keyShown_ = false;  // the key began in an earlier piece and was masked there
};

// The text with every key range replaced by the mask (one mask per range).
std::string MaskRanges(std::string_view text, const std::vector<KeyRange>& ranges);

// The text with the key of every AT+DSCADDR command in it masked.
std::string MaskKey(std::string_view text);
