#include "SerialTransport.h"

#include <QMetaObject>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "PortLock.h"
#include "PortParams.h"

namespace {

// How long a write may wait for the system to take the bytes.
constexpr int WriteWaitMs = 2000;

QSerialPort::Parity ParityOf(const std::string& letter)
{
    if (letter == "O")
        return QSerialPort::OddParity;
    if (letter == "E")
        return QSerialPort::EvenParity;
    return QSerialPort::NoParity;
}

Message ReasonOf(const QSerialPort& port)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return PortMissingText();
    case QSerialPort::PermissionError:
        return PortInUseText();
    default:
        return Verbatim(port.errorString().toStdString());
    }
}

} // namespace

SerialTransport::SerialTransport() : port_(std::make_unique<QSerialPort>())
{
    QObject::connect(port_.get(), &QSerialPort::errorOccurred, port_.get(), [this](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError)
            DeviceLost();
    });
}

SerialTransport::~SerialTransport() = default;

void SerialTransport::SetPortParams(const std::string& text)
{
    params_ = text;
}

Result<> SerialTransport::Open()
{
    Close();
    const Result<PortParams> p = ParsePortParams(params_);
    if (!p)
        return Fail(p.Error());
    // Opened, and locked, by its real path: one device under two names is one port.
    port_->setPortName(QString::fromStdString(RealPortPath(p->Name)));
    port_->setBaudRate(p->Baud);
    port_->setParity(ParityOf(p->Parity));
    port_->setDataBits(static_cast<QSerialPort::DataBits>(p->DataBits));
    port_->setStopBits(p->StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!port_->open(QIODevice::ReadWrite)) {
        const Message reason = ReasonOf(*port_);
        port_->clearError();
        return Fail(PortOpenFailureText(p->Name, reason));
    }
    if (!LockOpenedPort((intptr_t)port_->handle())) {  // an fd here, a HANDLE on Windows
        port_->close();
        port_->clearError();
        return Fail(PortOpenFailureText(p->Name, PortInUseText()));
    }
    lost_ = false;
    ++openCount_;
    return {};
}

void SerialTransport::Close()
{
    if (port_->isOpen())
        port_->close();
    port_->clearError();
    lost_ = false;
}

bool SerialTransport::Active() const
{
    return port_->isOpen() && !lost_;
}

// Called from inside Qt's own reading or writing, where closing the port at once
// is not safe: the port counts as closed now and is closed on the next call, or by
// the event loop when one runs.
void SerialTransport::DeviceLost()
{
    if (lost_ || !port_->isOpen())
        return;
    lost_ = true;
    const unsigned opening = openCount_;
    QMetaObject::invokeMethod(
        port_.get(),
        [this, opening] {
            if (opening == openCount_)
                CloseIfLost();
        },
        Qt::QueuedConnection);
}

void SerialTransport::CloseIfLost()
{
    if (lost_)
        Close();
}

size_t SerialTransport::Write(const uint8_t* data, size_t count)
{
    CloseIfLost();
    if (!port_->isOpen())
        return 0;
    const qint64 queued = port_->write(reinterpret_cast<const char*>(data), static_cast<qint64>(count));
    // Without an event loop Qt sends nothing on its own.
    port_->flush();
    while (!lost_ && port_->isOpen() && port_->bytesToWrite() > 0)
        if (!port_->waitForBytesWritten(WriteWaitMs))
            break;
    if (port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
    CloseIfLost();
    return queued > 0 ? static_cast<size_t>(queued) : 0;
}

size_t SerialTransport::Read(uint8_t* buffer, size_t max)
{
    CloseIfLost();
    if (!port_->isOpen())
        return 0;
    // Pulls in what the system holds; it reports a timeout when nothing is there.
    port_->waitForReadyRead(0);
    if (port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
    CloseIfLost();
    if (!port_->isOpen())
        return 0;
    const qint64 n = port_->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(max));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

void SerialTransport::PurgeRead()
{
    CloseIfLost();
    if (!port_->isOpen())
        return;
    port_->clear(QSerialPort::Input);
    port_->waitForReadyRead(0);
    if (port_->error() == QSerialPort::TimeoutError)
        port_->clearError();
    CloseIfLost();
    if (port_->isOpen())
        port_->readAll();
}

bool SerialTransport::WaitForBytes(int ms)
{
    CloseIfLost();
    if (!port_->isOpen())
        return false;
    if (port_->bytesAvailable() == 0) {
        port_->waitForReadyRead(ms);
        if (port_->error() == QSerialPort::TimeoutError)
            port_->clearError();
        CloseIfLost();
    }
    return port_->isOpen() && port_->bytesAvailable() > 0;
}

std::vector<PortItem> SerialTransport::EnumeratePorts()
{
    std::vector<PortItem> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back({info.portName().toStdString(), info.description().toStdString()});
    SortPortItems(ports);
    return ports;
}
