#pragma once
#include <memory>

#include "Transport.h"

class QSerialPort;

// The transport on Qt SerialPort.
class SerialTransport : public Transport {
public:
    SerialTransport();
    ~SerialTransport() override;

    void SetPortParams(const std::string& text) override;
    bool Open(std::string& error) override;
    void Close() override;
    bool Active() const override;
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* buffer, size_t max) override;
    void PurgeRead() override;
    std::vector<PortItem> EnumeratePorts() override;

private:
    std::unique_ptr<QSerialPort> port_;
    std::string params_;
};
