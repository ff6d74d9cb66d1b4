/*
 * Turns the download's callbacks into a bar or log lines on stderr. Progress is counted by calls,
 * not taken from the percentage, so Report must be called once at the start and once per command.
 * The list of commands is held by reference and must outlive the object.
 */
#include "Progress.h"

#include <algorithm>
#include <cstdio>

#include "Gbk.h"
#include "Output.h"

namespace {
constexpr size_t BarWidth = 40;
}

std::string CommandLineText(const std::string& command)
{
    std::string text = GbkToUtf8(Gbk(command));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return EscapeControls(text);
}

DownloadProgress::DownloadProgress(const std::vector<std::string>& shown, bool terminal)
    : shown_(shown), terminal_(terminal)
{
}

void DownloadProgress::Report(int percent)
{
    // Starts at -1, so the opening call makes it 0.
    ++accepted_;
    const int total = static_cast<int>(shown_.size());
    if (terminal_) {
        // 50% fills 20 of 40 cells; the clamp keeps BarWidth - filled from wrapping around.
        const size_t filled = BarWidth * static_cast<size_t>(std::clamp(percent, 0, 100)) / 100;
        std::fprintf(stderr, "\r[%s%s] %3d%% %d/%d", std::string(filled, '#').c_str(),
                     std::string(BarWidth - filled, '.').c_str(), percent, accepted_, total);
        std::fflush(stderr);
        drawn_ = true;
        return;
    }
    // The opening call prints no line; after that, command n is at index n - 1.
    if (accepted_ == 0 || accepted_ > total)
        return;
    std::fprintf(stderr, "[%d/%d] %s\n", accepted_, total, CommandLineText(shown_[static_cast<size_t>(accepted_ - 1)]).c_str());
    std::fflush(stderr);
}

void DownloadProgress::Finish()
{
    if (drawn_)
        std::fputc('\n', stderr);
    drawn_ = false;
}
