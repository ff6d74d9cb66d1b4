#pragma once
#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PlcRead.h"
#include "PortParams.h"

// One reading of the table from the PLC, on a thread of its own so that the
// window stays usable; what it reads is handed to the window's thread.
class PlcReadRun : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        // On the window's thread, after each request.
        std::function<void(const std::vector<size_t>& records, const std::vector<PlcValue>& values)> Values;
        // On the window's thread, once the port is closed again: opened says why
        // the port would not open.
        std::function<void(const Result<>& opened, const PlcReadOutcome& outcome)> Finished;
    };

    PlcReadRun(std::vector<VarRecord> records, PortParams port, PlcReadOptions options, Handlers handlers);
    // Stops the reading and waits for its thread.
    ~PlcReadRun() override;
    PlcReadRun(const PlcReadRun&) = delete;
    PlcReadRun& operator=(const PlcReadRun&) = delete;

    void Start();
    // Asks to stop before the next request.
    void Stop() { stop_ = true; }
    bool StopAsked() const { return stop_; }
    // The records as read: a row that no longer holds its record gets no value.
    const std::vector<VarRecord>& Records() const { return records_; }

private:
    void Run();

    std::vector<VarRecord> records_;
    PortParams port_;
    PlcReadOptions options_;
    Handlers handlers_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
