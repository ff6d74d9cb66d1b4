#include "SerialTransport.h"

#include <QSerialPort>

SerialTransport::SerialTransport() : port_(std::make_unique<QSerialPort>()) {}
SerialTransport::~SerialTransport() = default;
void SerialTransport::SetPortParams(const std::string& text) { params_ = text; }
bool SerialTransport::Open(std::string& error) { error = "not built yet"; return false; }
void SerialTransport::Close() {}
bool SerialTransport::Active() const { return false; }
size_t SerialTransport::Write(const uint8_t*, size_t) { return 0; }
size_t SerialTransport::Read(uint8_t*, size_t) { return 0; }
void SerialTransport::PurgeRead() {}
std::vector<PortItem> SerialTransport::EnumeratePorts() { return {}; }
