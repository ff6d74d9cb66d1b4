#pragma once
#include <string>
#include <string_view>

// The IMEI in a device's AT+MINFO reply (GBK bytes): the digits after "IMEI"
// (14 to 17 of them), else the first run of exactly 15 digits; empty when the
// reply holds none.
std::string ImeiFromInfo(std::string_view reply);

// 15 digits whose last is the Luhn check digit of the 14 before it, as on a
// unit's label.
bool ImeiCheckDigitValid(std::string_view imei);
