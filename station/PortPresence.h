#pragma once
#include <string>

// Whether the port is there now (a USB adapter plugged in, a simulator's link
// made): a cheap look, made every poll interval while a slot waits.
bool PortPresent(const std::string& port);

// A slot as it is written on this system, for the messages that show one.
const char* SlotExample();
