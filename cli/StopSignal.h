#pragma once

// While one lives, Ctrl+C and a request to end (SIGINT and SIGTERM; on Windows
// the console's Ctrl+C, Ctrl+Break and close) stop a download rather than end
// the program, for the download's own end (the report's row among it) to run.
class StopOnSignal {
public:
    StopOnSignal();
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    static bool Requested();
    // The shell's status for a program ended by that signal.
    static int Status();
};
