#include "SerialTransportWindows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <setupapi.h>

#include <algorithm>
#include <map>

#include "PortNames.h"
#include "PortParams.h"
#include "WideText.h"

namespace {

// How long a write may wait for the system to take the bytes.
constexpr DWORD WriteWaitMs = 2000;

HANDLE H(void* handle)
{
    return static_cast<HANDLE>(handle);
}

// COM ports open through "\\.\", which the ones above 9 need; any other name
// (a device path typed into the selector) is opened as it is.
std::wstring DevicePath(const std::string& name)
{
    const std::string com = WindowsPortName(name);
    return ComNumber(com).empty() ? Wide(name) : Wide("\\\\.\\" + com);
}

Message ReasonOf(DWORD err)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return PortMissingText();
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return PortInUseText();
    default:
        return OsReason(err);
    }
}

// Windows keeps a COM port to one opener, Wine does not: a named object per
// port, which exists while one of this program's openings holds it, refuses a
// second opening in any process of the session all the same. Null when another
// opening holds it.
void* ClaimPort(const std::string& name)
{
    const std::string com = WindowsPortName(name);
    if (ComNumber(com).empty())
        return INVALID_HANDLE_VALUE;  // a device path: the system's own refusal
    HANDLE claim = CreateEventW(nullptr, TRUE, FALSE, Wide("Local\\dtuconfig-port-COM" + ComNumber(com)).c_str());
    if (claim && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claim);
        return nullptr;
    }
    return claim ? claim : INVALID_HANDLE_VALUE;
}

void Unclaim(void*& claim)
{
    if (claim && claim != INVALID_HANDLE_VALUE)
        CloseHandle(static_cast<HANDLE>(claim));
    claim = nullptr;
}

BYTE ParityOf(const std::string& letter)
{
    if (letter == "O")
        return ODDPARITY;
    if (letter == "E")
        return EVENPARITY;
    return NOPARITY;
}

// The display names of the present ports by port name, as the device manager
// shows them ("USB-SERIAL CH340 (COM3)").
std::map<std::string, std::string> FriendlyNames()
{
    std::map<std::string, std::string> names;
    // GUID_DEVCLASS_PORTS: the device manager's class "Ports (COM & LPT)".
    GUID ports = {0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
    HDEVINFO set = SetupDiGetClassDevsW(&ports, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return names;
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof info;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &info); ++i) {
        HKEY key = SetupDiOpenDevRegKey(set, &info, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t port[64] = {};
        DWORD size = sizeof port - sizeof(wchar_t);
        DWORD type = 0;
        const bool named = RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(port), &size)
                == ERROR_SUCCESS
            && type == REG_SZ;
        RegCloseKey(key);
        wchar_t friendly[256] = {};
        if (named
            && SetupDiGetDeviceRegistryPropertyW(set, &info, SPDRP_FRIENDLYNAME, nullptr,
                                                 reinterpret_cast<BYTE*>(friendly), sizeof friendly - sizeof(wchar_t),
                                                 nullptr))
            names[Utf8(port)] = Utf8(friendly);
    }
    SetupDiDestroyDeviceInfoList(set);
    return names;
}

} // namespace

WindowsSerialTransport::~WindowsSerialTransport()
{
    Close();
}

void WindowsSerialTransport::SetPortParams(const std::string& text)
{
    params_ = text;
}

Result<> WindowsSerialTransport::Open()
{
    Close();
    const Result<PortParams> p = ParsePortParams(params_);
    if (!p)
        return Fail(p.Error());
    claim_ = ClaimPort(p->Name);
    if (!claim_)
        return Fail(PortOpenFailureText(p->Name, PortInUseText()));
    // No sharing: a second opening, in this process or another, is refused.
    HANDLE h = CreateFileW(DevicePath(p->Name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const Message reason = ReasonOf(GetLastError());
        Unclaim(claim_);
        return Fail(PortOpenFailureText(p->Name, reason));
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    bool set = GetCommState(h, &dcb);
    if (set) {
        dcb.BaudRate = static_cast<DWORD>(p->Baud);
        dcb.ByteSize = static_cast<BYTE>(p->DataBits);
        dcb.Parity = ParityOf(p->Parity);
        dcb.fParity = dcb.Parity != NOPARITY;
        dcb.StopBits = p->StopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
        dcb.fBinary = TRUE;
        // No flow control; DTR and RTS raised, as a POSIX open leaves them.
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fNull = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fAbortOnError = FALSE;
        set = SetCommState(h, &dcb);
    }
    if (!set) {
        const Message reason = OsReason(GetLastError());
        CloseHandle(h);
        Unclaim(claim_);
        return Fail(PortOpenFailureText(p->Name, reason));
    }
    PurgeComm(h, PURGE_RXCLEAR | PURGE_TXCLEAR);
    handle_ = h;
    mode_ = ReadMode::None;
    if (!SetReadMode(ReadMode::Immediate)) {
        const Message reason = OsReason(GetLastError());
        Close();
        return Fail(PortOpenFailureText(p->Name, reason));
    }
    return {};
}

void WindowsSerialTransport::Close()
{
    if (handle_)
        CloseHandle(H(handle_));
    handle_ = nullptr;
    Unclaim(claim_);
    pending_.clear();
    mode_ = ReadMode::None;
}

bool WindowsSerialTransport::Active() const
{
    return handle_ != nullptr;
}

// A device that has gone fails every call on its handle: the port closes.
void WindowsSerialTransport::Lost()
{
    Close();
}

// Immediate: a read returns at once with what is there. Waiting: a read returns
// as soon as one byte is there, or after ms with none.
bool WindowsSerialTransport::SetReadMode(ReadMode mode, int ms)
{
    if (mode == mode_ && (mode != ReadMode::Waiting || ms == waitMs_))
        return true;
    COMMTIMEOUTS t{};
    t.ReadIntervalTimeout = MAXDWORD;
    if (mode == ReadMode::Waiting) {
        t.ReadTotalTimeoutMultiplier = MAXDWORD;
        t.ReadTotalTimeoutConstant = static_cast<DWORD>(std::max(ms, 1));
    }
    t.WriteTotalTimeoutConstant = WriteWaitMs;
    if (!SetCommTimeouts(H(handle_), &t))
        return false;
    mode_ = mode;
    waitMs_ = ms;
    return true;
}

bool WindowsSerialTransport::Pull()
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(H(handle_), &errors, &status))
        return false;
    // Read even when nothing waits, for a millisecond: a terminal whose other
    // end has gone (Wine's COM port on a pseudo-terminal) shows it only by
    // failing a read that waits.
    if (status.cbInQue > 0 ? !SetReadMode(ReadMode::Immediate) : !SetReadMode(ReadMode::Waiting, 1))
        return false;
    const DWORD want = std::max<DWORD>(status.cbInQue, 1);
    const size_t old = pending_.size();
    pending_.resize(old + want);
    DWORD got = 0;
    const bool ok = ReadFile(H(handle_), pending_.data() + old, want, &got, nullptr);
    pending_.resize(old + (ok ? got : 0));
    return ok;
}

size_t WindowsSerialTransport::Write(const uint8_t* data, size_t count)
{
    if (!handle_)
        return 0;
    size_t sent = 0;
    while (sent < count) {
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - sent, 1u << 16));
        if (!WriteFile(H(handle_), data + sent, chunk, &n, nullptr)) {
            Lost();
            break;
        }
        if (n == 0)  // the line did not take it within the write's wait
            break;
        sent += n;
    }
    return sent;
}

size_t WindowsSerialTransport::Read(uint8_t* buffer, size_t max)
{
    if (!handle_)
        return 0;
    if (!Pull()) {
        Lost();
        return 0;
    }
    const size_t n = std::min(max, pending_.size());
    std::copy_n(pending_.begin(), n, buffer);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

void WindowsSerialTransport::PurgeRead()
{
    if (!handle_)
        return;
    PurgeComm(H(handle_), PURGE_RXCLEAR);
    if (!Pull())
        Lost();
    pending_.clear();
}

bool WindowsSerialTransport::WaitForBytes(int ms)
{
    if (!handle_)
        return false;
    if (!Pull()) {
        Lost();
        return false;
    }
    if (!pending_.empty())
        return true;
    if (ms <= 0)
        return false;
    if (!SetReadMode(ReadMode::Waiting, ms)) {
        Lost();
        return false;
    }
    uint8_t next = 0;
    DWORD got = 0;
    if (!ReadFile(H(handle_), &next, 1, &got, nullptr)) {
        Lost();
        return false;
    }
    if (got == 1)
        pending_.push_back(next);
    return !pending_.empty();
}

bool WindowsSerialTransport::Present(const std::string& name)
{
    const std::string com = WindowsPortName(name);
    if (ComNumber(com).empty())
        return GetFileAttributesW(Wide(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    wchar_t target[1024];
    if (QueryDosDeviceW(Wide(com).c_str(), target, static_cast<DWORD>(std::size(target))) != 0)
        return true;
    // Wine keeps a linked COM name out of the device names: an opening for no
    // access tells, and a port held by another opening is there all the same.
    HANDLE h = CreateFileW(DevicePath(com).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        return err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION;
    }
    CloseHandle(h);
    return true;
}

// The ports the system lists under HARDWARE\DEVICEMAP\SERIALCOMM, with the
// device manager's names where it has them.
std::vector<PortItem> WindowsSerialTransport::EnumeratePorts()
{
    std::vector<PortItem> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return ports;
    const std::map<std::string, std::string> friendly = FriendlyNames();
    for (DWORD i = 0;; ++i) {
        wchar_t device[256];
        DWORD deviceSize = static_cast<DWORD>(std::size(device));
        wchar_t port[64] = {};
        DWORD portSize = sizeof port - sizeof(wchar_t);
        DWORD type = 0;
        const LONG r =
            RegEnumValueW(key, i, device, &deviceSize, nullptr, &type, reinterpret_cast<BYTE*>(port), &portSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS || type != REG_SZ)
            continue;
        const std::string name = Utf8(port);
        const auto f = friendly.find(name);
        if (!name.empty() && std::none_of(ports.begin(), ports.end(), [&](const PortItem& p) { return p.Name == name; }))
            ports.push_back({name, f == friendly.end() ? std::string() : f->second});
    }
    RegCloseKey(key);
    SortPortItems(ports);
    return ports;
}
