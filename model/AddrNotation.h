#pragma once
#include <string>
#include <string_view>

// The address notations a table file or a pasted row may hold in 变量地址, read
// to the record's address. One rule for every row, by the text's form alone:
//   4X(D)100, 0X(M)20       the list's own: register 100, coil 20
//   %MW100 / %MX20, %M20    IEC: register 100 / coil 20, from 0
//   4x0101 / 0x0021         x-style: register 100 / coil 20, from 1
//   40101, 400101 / 00021, 000021
//                           Modicon: five or six digits whose first is 4 (register)
//                           or 0 (coil), from 1; leading zeros count as digits
//   100                     any other number: the address itself
enum class AddrArea { None, Coil, Register };

struct AddrNotation {
    AddrArea Area = AddrArea::None;  // None: a plain number, which fits either
    // The record's address as a decimal text for the editor's checks: -1 for a
    // 1-based 0, the text as given when it is no notation.
    std::string Number;
};

AddrNotation ReadAddrNotation(std::string_view text);

// The address in the other notations people type: Modicon (40201, 400001 past
// 9999; 00004) and IEC (%MW200, %MX3).
std::string ModiconAddr(AddrArea area, long addr);
std::string IecAddr(AddrArea area, long addr);
