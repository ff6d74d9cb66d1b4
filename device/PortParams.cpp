/*
 * Converts serial port settings to and from the text "name,baud,parity,data bits,stop bits",
 * orders port lists, and builds the messages for ports that do not open. Parsing splits at commas
 * and checks the fields from left to right; the first bad one refuses the whole text.
 * UartPortParams gives the same list without the name, from a packed UART code.
 */
#include "PortParams.h"

#include <QCollator>
#include <QString>
#include <algorithm>
#include <cctype>

#include "Message.h"
#include "Params.h"
#include "PortNames.h"
#include "StrictInt.h"

std::string PortParamsText(const std::string& name, const std::string& baud, const std::string& parity,
                           const std::string& dataBits, const std::string& stopBits)
{
    return name + "," + baud + "," + parity + "," + dataBits + "," + stopBits;
}

namespace {

// Keeps empty fields and returns at least one, even for an empty text, so f[0] in ParsePortParams
// is valid. "COM3,,8" gives three fields.
std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// The first character must be a digit, which rules out signs and leading blanks. value changes
// only on success.
bool PlainNumber(const std::string& text, int& value)
{
    int32_t v = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9' || !TryStrToInt(text, v))
        return false;
    value = v;
    return true;
}

// Compares numbers of any length given as digits without leading zeros.
bool NumberLess(const std::string& a, const std::string& b)
{
    // Without leading zeros the longer number is the greater, so 9 comes before 10; at equal
    // length text order is number order.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

Result<PortParams> ParsePortParams(const std::string& text)
{
    const std::vector<std::string> f = SplitFields(text);
    const auto refused = [&] { return Fail(PortOpenFailureText(f[0], PortParamsErrorText(text))); };
    // A comma within the port name makes a sixth field, so such a name is refused.
    if (f.size() != 5 || f[0].empty())
        return refused();
    PortParams p;
    p.Name = f[0];
    if (!PlainNumber(f[1], p.Baud) || p.Baud <= 0)
        return refused();
    // An empty parity is accepted and kept empty; LibModbusLink opens it as N.
    if (f[2] != "N" && f[2] != "O" && f[2] != "E" && !f[2].empty())
        return refused();
    p.Parity = f[2];
    if (!PlainNumber(f[3], p.DataBits) || p.DataBits < 5 || p.DataBits > 8)
        return refused();
    if (!PlainNumber(f[4], p.StopBits) || p.StopBits < 1 || p.StopBits > 2)
        return refused();
    return p;
}

void SortPortItems(std::vector<PortItem>& ports)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::stable_sort(ports.begin(), ports.end(), [&](const PortItem& a, const PortItem& b) {
        const std::string na = ComNumber(a.Name);
        const std::string nb = ComNumber(b.Name);
        if (!na.empty() || !nb.empty()) {
            // Numbered COM ports come before all other names, whichever side the numbered one is
            // on.
            if (na.empty() || nb.empty())
                return !na.empty();
            return NumberLess(na, nb);
        }
        // Reached only when neither is a COM port with a number; such names follow the locale's
        // order.
        return collator.compare(QString::fromStdString(a.Name), QString::fromStdString(b.Name)) < 0;
    });
}

std::string UartPortParams(uint16_t uartCode)
{
    // The unpacked fields are indexes into the item tables, not the settings themselves.
    const UartSettings u = UnpackUartCode(uartCode);
    return std::string(BaudItems[u.BaudIndex]) + "," + ParityLetter(uartCode) + "," + DataBitsItems[u.DataBitsIndex]
        + "," + StopItems[u.StopIndex];
}

Message PortOpenFailureText(const std::string& name, const MessageArg& reason)
{
    return CoreText("串行口:“%1”- 不能打开串行口(%2)", {name, reason});
}

Message PortInUseText()
{
    return CoreText("拒绝访问，或端口已被占用");
}

Message PortMissingText()
{
    return CoreText("端口不存在");
}

Message PortParamsErrorText(const std::string& detail)
{
    return CoreText("参数错误：%1", {detail});
}
