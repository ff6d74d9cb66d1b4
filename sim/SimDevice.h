#pragma once
#include <string>
#include <vector>

// What the simulated device has been told, as the download commands set it.
struct SimConfig {
    std::string CloudAddr, CloudPort, DeviceID, DeviceKey;
    std::string Uart;  // "baud,bits,parity,stop,120,0,2"
    std::string UploadTime;
    std::string RegisterStart, Station, CoilStart;
    std::vector<std::string> Vars;  // "SETVAR n,name,dec" or "SETBVAR n,name,dec", as received
};

// The device's side of the command protocol, without the line: one received
// command line in, the reply out.
class SimDevice {
public:
    // line: the received bytes without the line end (LF or CR LF). Returns the
    // reply, "ERROR\r\n" for an unknown or malformed command.
    std::string Answer(const std::string& line);

    const SimConfig& Config() const { return config_; }
    // The IMEI the information reply gives.
    void SetImei(const std::string& imei) { imei_ = imei; }
    // The configuration as "Name=value" lines, one variable per line.
    std::string Dump() const;

private:
    SimConfig config_;
    std::string imei_ = "861234567890123";
};

// Splits an argument list at its commas; "" gives one empty field.
std::vector<std::string> SplitArgs(const std::string& args);
