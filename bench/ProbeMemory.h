#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Memory of this process, in kB. Peak is VmHWM, counted from its own exec, unlike
// the rusage a parent gets back, which holds the parent's pages at fork time. The
// rest is resident now: anonymous pages, file-backed ones (libraries, fonts, shared
// memory) and of those the fonts.
struct ProbeMemory {
    long Peak = -1, Anon = -1, File = -1, Fonts = -1;
};

inline ProbeMemory MemoryNow()
{
    ProbeMemory m;
    long shmem = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            const auto field = [&](const char* name, long& to) {
                if (std::strncmp(line, name, std::strlen(name)) == 0)
                    to = std::strtol(line + std::strlen(name), nullptr, 10);
            };
            field("VmHWM:", m.Peak);
            field("RssAnon:", m.Anon);
            field("RssFile:", m.File);
            field("RssShmem:", shmem);
        }
        std::fclose(f);
    }
    if (m.File >= 0)
        m.File += shmem;
    if (std::FILE* f = std::fopen("/proc/self/smaps", "r")) {
        char line[512];
        bool font = false;
        m.Fonts = 0;
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Rss:", 4) == 0) {
                if (font)
                    m.Fonts += std::strtol(line + 4, nullptr, 10);
            } else if (std::strchr(line, '-') && std::strchr(line, '-') < std::strchr(line, ' ')) {
                font = std::strstr(line, "/fonts/") != nullptr;  // a mapping's first line
            }
        }
        std::fclose(f);
    }
    return m;
}
