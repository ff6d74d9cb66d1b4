#pragma once

// SIGINT and SIGTERM stop a download or a station rather than end the program,
// for their own end (the record of the runs in flight) to run.
class StopOnSignal {
public:
    StopOnSignal();
    ~StopOnSignal();
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    static bool Requested();
    // The shell's status for a program ended by that signal.
    static int Status();

private:
    struct Saved;
    Saved* saved_;
};
