#pragma once
#include <string>
#include <vector>

#include "LabelText.h"
#include "Result.h"

// The system's printers (CUPS queues, Windows printers) by name.
std::vector<std::string> LabelPrinters();

// Sends the label to the printer as one page of its size, without margins.
Result<> PrintLabel(const std::string& printer, const LabelSize& size, const LabelContent& content);
