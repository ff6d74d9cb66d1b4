#pragma once

// While one lives, the process's standard error goes nowhere: libxlsxwriter
// prints its own complaints there, naming our temporary file, and its caller
// reports the failure in its own words. errno is left as the library set it.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
