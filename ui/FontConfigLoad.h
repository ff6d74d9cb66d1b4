#pragma once
#include <thread>

// The system's font configuration, loaded on a thread of its own while the
// application connects to the display: reading the configuration files and the
// font caches is a large part of the start, and the display's connection does
// not need it. Wait before the first use of fonts; without a thread (or where
// the system has no such configuration) Qt loads it itself when first asked.
class FontConfigLoad {
public:
    FontConfigLoad();
    ~FontConfigLoad();
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

    void Wait();

private:
    std::thread thread_;
};
