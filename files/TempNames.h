#pragma once
#include <string>

// Temporaries are short whatever the target's name, so any name that can be read
// can be saved, and start with a mark of the target's name, so that a save finds
// what a killed save of the same file left: ".~" + 8 hex digits + "." + 8 more + ".tmp".
std::string TempPrefixFor(const std::string& fileName);
std::string TempNameFor(const std::string& fileName);

// Where saves lock their temporaries (POSIX): a few fixed names per target, the
// first free one taken, so that a save finds what killed saves left by looking
// these names up instead of reading the whole folder. A save that finds all of
// them taken uses a random name (TempNameFor).
constexpr unsigned TempSlots = 8;
std::string TempSlotName(const std::string& fileName, unsigned slot);
