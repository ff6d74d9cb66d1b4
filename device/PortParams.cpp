#include "PortParams.h"

std::string PortParamsText(const std::string& name, const std::string& baud, const std::string& parity,
                           const std::string& dataBits, const std::string& stopBits)
{
    return name + "," + baud + "," + parity + "," + dataBits + "," + stopBits;
}
std::optional<PortParams> ParsePortParams(const std::string&) { return std::nullopt; }
void SortPortItems(std::vector<PortItem>&) {}
