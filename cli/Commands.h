#pragma once
#include <cstdint>
#include <string>

#include "Args.h"

// The commands; each returns its exit status. The arguments have been counted
// against the command's usage before.

// Project file
int RunShow(const Invocation& inv);
int RunCheck(const Invocation& inv);
int RunSet(const Invocation& inv);
int RunCommands(const Invocation& inv);
int RunExport(const Invocation& inv);
int RunExportTable(const Invocation& inv);
int RunImportTable(const Invocation& inv);

// Device, over a serial port
int RunPorts(const Invocation& inv);
int RunEnter(const Invocation& inv);
int RunInfo(const Invocation& inv);
int RunSignal(const Invocation& inv);
int RunReboot(const Invocation& inv);
int RunDownload(const Invocation& inv);
int RunPlcRead(const Invocation& inv);

// The port parameter text of a device command: --port with --params, or with
// defaults (the last four fields) when --params is absent; empty after saying
// what is wrong.
std::string PortParamsFor(const Invocation& inv, const std::string& defaults);

// Production station, its worklist and its record
int RunStation(const Invocation& inv);
int RunWorklist(const Invocation& inv);
int RunRecord(const Invocation& inv);
