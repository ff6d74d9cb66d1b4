#pragma once
#include <string>
#include <string_view>

#include "Message.h"

// The signal query's reply read in words, for the line shown after it:
// "信号强度 17（约 -79 dBm，良好）", or "信号强度 99（未知）" for a value the scale
// does not hold (99 is the device's "not known"). Empty when the reply carries no
// "+CSQ:" value.
Message SignalStrengthLine(std::string_view reply);
