#include "StopSignal.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> stopped{false};

// Runs on a thread of its own; the download looks at the flag between commands.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    stopped = true;
    return TRUE;
}

} // namespace

StopOnSignal::StopOnSignal()
{
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

StopOnSignal::~StopOnSignal()
{
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool StopOnSignal::Requested()
{
    return stopped;
}

// As cmd.exe reports a program ended by Ctrl+C.
int StopOnSignal::Status()
{
    return static_cast<int>(STATUS_CONTROL_C_EXIT);
}
