#include "Exchange.h"

bool ExchangeCommand(Transport&, Waiter&, std::string_view, std::string_view, std::optional<std::string_view>) { return false; }
std::string QueryDevice(Transport&, Waiter&, std::string_view, QueryWait) { return {}; }
