// The commands that dtuctl on Linux hands to the whole program (HandOff.h).
#include "Commands.h"
#include "HandOff.h"

// The parsed Invocation goes unused in these: HandOff passes the module's main the argc and argv
// kept at startup, and what that main returns is the command's status.
int RunImportTable(const Invocation&) { return HandOff(); }
int RunPorts(const Invocation&) { return HandOff(); }
int RunEnter(const Invocation&) { return HandOff(); }
int RunInfo(const Invocation&) { return HandOff(); }
int RunSignal(const Invocation&) { return HandOff(); }
int RunReboot(const Invocation&) { return HandOff(); }
int RunDownload(const Invocation&) { return HandOff(); }
int RunPlcRead(const Invocation&) { return HandOff(); }
int RunStation(const Invocation&) { return HandOff(); }
int RunWorklist(const Invocation&) { return HandOff(); }
int RunRecord(const Invocation&) { return HandOff(); }
