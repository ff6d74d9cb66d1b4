#include "PlcReadRun.h"

#include <QMetaObject>

#include "LibModbusLink.h"

namespace {

constexpr int RequestTimeoutMs = 500;

} // namespace

PlcReadRun::PlcReadRun(std::vector<VarRecord> records, PortParams port, PlcReadOptions options, Handlers handlers)
    : records_(std::move(records)), port_(std::move(port)), options_(std::move(options)), handlers_(std::move(handlers))
{
}

PlcReadRun::~PlcReadRun()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void PlcReadRun::Start()
{
    thread_ = std::thread([this] { Run(); });
}

void PlcReadRun::Run()
{
    Result<> opened;
    PlcReadOutcome outcome;
    {
        LibModbusLink link;
        opened = link.Open(port_, RequestTimeoutMs);
        if (opened) {
            PlcReadOptions options = options_;
            options.StopRequested = [this] { return stop_.load(); };
            options.OnValues = [this](const std::vector<size_t>& records, const std::vector<PlcValue>& values) {
                QMetaObject::invokeMethod(
                    this, [this, records, values] { handlers_.Values(records, values); }, Qt::QueuedConnection);
            };
            outcome = ReadPlcTable(link, records_, options);
        }
    }  // the port is closed before the window takes it back
    QMetaObject::invokeMethod(
        this,
        [this, opened, outcome] {
            if (thread_.joinable())
                thread_.join();
            handlers_.Finished(opened, outcome);
        },
        Qt::QueuedConnection);
}
