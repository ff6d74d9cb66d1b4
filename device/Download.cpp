#include "Download.h"

std::optional<FramingProblem> CheckCommandTexts(const Project&) { return std::nullopt; }
std::vector<std::string> BuildDownloadCommands(const Project&) { return {}; }
DownloadOutcome DownloadConfiguration(Transport&, Waiter&, const std::vector<std::string>&, const std::function<void(int)>&) { return {}; }
