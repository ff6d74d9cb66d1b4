/*
 * Plays the device's side of the command protocol. Answer tries the fixed commands first, then
 * splits the line at '@' into a name and comma-separated arguments. A command with arguments
 * changes the configuration only when its name, argument count and value checks all hold;
 * otherwise it ends in the ERROR reply. Values are kept as text, and Dump prints them in that
 * form.
 */
#include "SimDevice.h"

#include <cstdlib>

namespace {

const char* const Ok = "OK\r\n";
const char* const Error = "ERROR\r\n";
const char* const EnterReply = "4G DTU Enter Config Mode OK\r\n";
const char* const SignalReply = "+CSQ: 24,99\r\nOK\r\n";
// 型号：4G DTU 云网关 / 固件版本：V1.1.0 / 设备IMEI：
const char* const InfoHead = "\xD0\xCD\xBA\xC5\xA3\xBA"
                             "4G DTU \xD4\xC6\xCD\xF8\xB9\xD8\r\n"
                             "\xB9\xCC\xBC\xFE\xB0\xE6\xB1\xBE\xA3\xBA"
                             "V1.1.0\r\n"
                             "\xC9\xE8\xB1\xB8IMEI\xA3\xBA";
// 中国移动
const char* const InfoTail = "\r\n\xD6\xD0\xB9\xFA\xD2\xC6\xB6\xAF\r\nOK\r\n";

bool IsNumber(const std::string& s)
{
    // A minus counts as a sign only when something follows it, so "-" fails as a non-digit. At
    // most nine digits pass, which fits a 32-bit integer: "-123456789" is a number, "1234567890"
    // is not.
    size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 9)
        return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

bool AllNumbers(const std::vector<std::string>& fields)
{
    for (const std::string& f : fields)
        if (!IsNumber(f))
            return false;
    return true;
}

bool IsPartName(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

} // namespace

std::vector<std::string> SplitArgs(const std::string& args)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = args.find(',', start);
        if (comma == std::string::npos) {
            // The rest after the last comma is a field even when empty: "a,,b" gives "a", "" and
            // "b", and "a," gives "a" and "".
            fields.push_back(args.substr(start));
            return fields;
        }
        fields.push_back(args.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string SimDevice::Answer(const std::string& line)
{
    if (line == "+++++")
        return EnterReply;
    if (line == "AT+CLRVAR?") {
        config_.Vars.clear();
        return Ok;
    }
    // Only acknowledged: the configuration stays as it was.
    if (line == "AT+REBOOT")
        return Ok;
    if (line == "AT+MINFO")
        return InfoHead + imei_ + InfoTail;
    if (line == "AT+CSQ?")
        return SignalReply;

    // The first '@' separates, so a later one belongs to the arguments.
    const size_t at = line.find('@');
    if (at == std::string::npos)
        return Error;
    const std::string name = line.substr(0, at);
    const std::vector<std::string> f = SplitArgs(line.substr(at + 1));
    const size_t n = f.size();
    SimConfig& c = config_;
    // The first four fields are taken as any text, empty included; the fifth must be a number but
    // is not kept.
    if (name == "AT+DSCADDR" && n == 5 && IsNumber(f[4])) {
        c.CloudAddr = f[0];
        c.CloudPort = f[1];
        c.DeviceID = f[2];
        c.DeviceKey = f[3];
        return Ok;
    }
    if (name == "AT+DTUID" && n == 1) {
        c.DeviceID = f[0];
        return Ok;
    }
    if (name == "AT+UARTCFG" && n == 7 && AllNumbers(f)) {
        c.Uart = line.substr(at + 1);
        return Ok;
    }
    if (name == "AT+HEARTIME" && n == 1 && IsNumber(f[0])) {
        c.UploadTime = f[0];
        return Ok;
    }
    if (name == "AT+PLCFG" && n == 2 && AllNumbers(f)) {
        c.RegisterStart = f[0];
        c.Station = f[1];
        return Ok;
    }
    if (name == "AT+SETBADDR" && n == 2 && AllNumbers(f)) {
        c.CoilStart = f[0];
        return Ok;
    }
    if ((name == "AT+SETVAR" || name == "AT+SETBVAR") && n == 3 && IsNumber(f[0]) && IsPartName(f[1])
        && IsNumber(f[2])) {
        const long number = std::strtol(f[0].c_str(), nullptr, 10);
        // IsNumber has already limited the digits, so strtol cannot overflow; 0 and 129 are
        // refused.
        if (number < 1 || number > 128)
            return Error;
        // substr(3) drops "AT+", so "AT+SETVAR@1,temp,2" is kept as "SETVAR 1,temp,2". A repeated
        // number is appended, not replaced, until AT+CLRVAR? empties the list.
        c.Vars.push_back(name.substr(3) + " " + line.substr(at + 1));
        return Ok;
    }
    return Error;
}

std::string SimDevice::Dump() const
{
    const SimConfig& c = config_;
    std::string out = "CloudAddr=" + c.CloudAddr + "\nCloudPort=" + c.CloudPort + "\nDeviceID=" + c.DeviceID
        + "\nDeviceKey=" + c.DeviceKey + "\nUart=" + c.Uart + "\nUploadTime=" + c.UploadTime
        + "\nRegisterStart=" + c.RegisterStart + "\nStation=" + c.Station + "\nCoilStart=" + c.CoilStart
        + "\nVars=" + std::to_string(c.Vars.size()) + "\n";
    for (const std::string& v : c.Vars)
        out += v + "\n";
    return out;
}
