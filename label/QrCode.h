#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Result.h"

// A QR code's modules, row by row, without its quiet zone.
struct QrMatrix {
    int Size = 0;
    std::vector<uint8_t> Dark;  // Size * Size, 1 for a dark module

    bool IsDark(int x, int y) const { return Dark[static_cast<size_t>(y * Size + x)] != 0; }
};

// The modules around a code that must stay light for a reader to find it.
constexpr int QrQuietZone = 4;

// The text (its bytes as they are) at error correction level M, in the smallest
// version that holds it; refused when it is too long for any.
Result<QrMatrix> EncodeQr(const std::string& text);
