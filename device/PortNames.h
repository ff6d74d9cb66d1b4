#pragma once
#include <string>

// The number of a Windows port name, "COM" (any case) and a positive number, with
// or without the "\\.\" that a path to a port above 9 needs; digits without
// leading zeros, or empty for any other name.
std::string ComNumber(const std::string& name);

// A Windows port name as the serial port library opens it: "COM" in capitals and
// the number as given, without "\\.\" (the library adds it for every COM port;
// a lower-case "com10" would be opened without it and fail). Other names stay.
std::string WindowsPortName(const std::string& name);
