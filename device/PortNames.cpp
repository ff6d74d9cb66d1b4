#include "PortNames.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* DevicePrefix = "\\\\.\\";

// The name after a leading "\\.\", when it has one.
std::string WithoutDevicePrefix(const std::string& name)
{
    return name.rfind(DevicePrefix, 0) == 0 ? name.substr(4) : name;
}

// The digits after "COM" (any case) when there are only digits, else empty.
std::string ComDigits(const std::string& name)
{
    if (name.size() < 4)
        return {};
    for (size_t i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i])
            return {};
    std::string digits = name.substr(3);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return digits;
}

} // namespace

std::string ComNumber(const std::string& name)
{
    std::string digits = ComDigits(WithoutDevicePrefix(name));
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    return digits;  // empty for COM0
}

std::string WindowsPortName(const std::string& name)
{
    const std::string bare = WithoutDevicePrefix(name);
    if (ComNumber(bare).empty())
        return name;
    return "COM" + ComDigits(bare);
}
