#pragma once
#include <string>

// The simulators' port: a pseudo-terminal in raw mode. The simulator works on
// the master end; a client opens the other end by the path printed on stdout,
// or by the link made to it.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal() { Close(); }

    // False after saying why on stderr, each line led by program. A link that
    // is a symbolic link already is replaced.
    bool Open(const char* program, const std::string& link);
    int Master() const { return master_; }
    // The link removed and both ends closed.
    void Close();

private:
    int master_ = -1;
    int slave_ = -1;  // held open so the master never sees a hang-up between clients
    std::string link_;  // once made
};
