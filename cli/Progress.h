#pragma once
#include <string>
#include <vector>

// The download's progress on stderr: a bar redrawn in place on a terminal, one
// line per accepted command otherwise, for logs.
class DownloadProgress {
public:
    // shown: the commands as the user may see them (GBK, key masked).
    DownloadProgress(const std::vector<std::string>& shown, bool terminal);

    // The download's progress callback: 0 first, then once per accepted command.
    void Report(int percent);
    // Ends the bar's line.
    void Finish();

private:
    const std::vector<std::string>& shown_;
    bool terminal_;
    int accepted_ = -1;
    bool drawn_ = false;
};

// A command's text for a line of output: UTF-8, without its line end, controls escaped.
std::string CommandLineText(const std::string& command);
