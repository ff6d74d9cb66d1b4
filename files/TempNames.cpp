/*
 * Builds short names for temporary files: a prefix computed from the target's name alone, followed
 * by either a random number or a slot number. Both kinds share that prefix, so a leftover can be
 * matched to its target.
 */
#include "TempNames.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// FNV-1a: the same mark for the same name in every run and every build.
uint32_t NameMark(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace

std::string TempPrefixFor(const std::string& fileName)
{
    char text[16];
    // Two characters, eight digits, a dot and the terminator take 12 of the 16 bytes.
    std::snprintf(text, sizeof text, ".~%08x.", static_cast<unsigned>(NameMark(fileName)));
    return text;
}

std::string TempNameFor(const std::string& fileName)
{
    static std::mt19937 random{std::random_device{}()};
    char text[16];
    std::snprintf(text, sizeof text, "%08x.tmp", static_cast<unsigned>(random()));
    return TempPrefixFor(fileName) + text;
}

std::string TempSlotName(const std::string& fileName, unsigned slot)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x.tmp", slot);
    return TempPrefixFor(fileName) + text;
}
