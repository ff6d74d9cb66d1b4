#pragma once
// .cloud2 files built byte by byte, without the program's own writer: a 212-byte
// header, then 128 bytes per record, little-endian.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileBytes.h"

namespace Offset {
constexpr size_t UartCode = 0, PLCAddr = 2, PLCVar = 4, PLCBVar = 6, UploadTime = 8;
constexpr size_t CloudAddr = 10, CloudPort = 60, DeviceID = 110, DeviceKey = 160, VarCount = 210;
} // namespace Offset

inline void Put16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

inline uint16_t Get16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// A text and its NUL; the bytes behind stay as they were, as the program stores texts.
inline void PutText(std::string& bytes, size_t at, const std::string& text)
{
    bytes.replace(at, text.size() + 1, text + '\0');
}

struct RecordBytes {
    std::string Bytes = std::string(128, '\0');

    RecordBytes& Addr(uint16_t a) { Put16(Bytes, 0, a); return *this; }
    // Bits 3 to 5 of byte 2, the others kept.
    RecordBytes& Type(unsigned code)
    {
        Bytes[2] = static_cast<char>((static_cast<uint8_t>(Bytes[2]) & ~0x38) | (code << 3));
        return *this;
    }
    RecordBytes& Decimal(unsigned places)
    {
        Bytes[4] = static_cast<char>((static_cast<uint8_t>(Bytes[4]) & 0xF0) | places);
        return *this;
    }
    RecordBytes& Byte(size_t at, uint8_t value) { Bytes[at] = static_cast<char>(value); return *this; }
    RecordBytes& Text(size_t at, const std::string& text) { PutText(Bytes, at, text); return *this; }

    RecordBytes& PartName(const std::string& t) { return Text(5, t); }
    RecordBytes& VarName(const std::string& t) { return Text(25, t); }
    RecordBytes& Unit(const std::string& t) { return Text(48, t); }
    RecordBytes& Period(const std::string& t) { return Text(68, t); }
    RecordBytes& Writable(uint8_t v) { return Byte(45, v); }
    RecordBytes& Safe(uint8_t v) { return Byte(46, v); }
    RecordBytes& Store(uint8_t v) { return Byte(47, v); }
    RecordBytes& Magnify(uint8_t v) { return Byte(78, v); }
    RecordBytes& OutType(uint8_t v) { return Byte(79, v); }
    RecordBytes& Limits(const std::string& inMin, const std::string& inMax, const std::string& outMin,
                        const std::string& outMax)
    {
        return Text(92, inMin).Text(80, inMax).Text(116, outMin).Text(104, outMax);
    }
};

struct ProjectBytes {
    std::string Header = std::string(212, '\0');
    std::vector<RecordBytes> Records;

    ProjectBytes() { Put16(Header, Offset::UartCode, 0x0800); Put16(Header, Offset::UploadTime, 5); }

    ProjectBytes& Num(size_t at, uint16_t v) { Put16(Header, at, v); return *this; }
    ProjectBytes& Text(size_t at, const std::string& t) { PutText(Header, at, t); return *this; }
    ProjectBytes& Add(const RecordBytes& r) { Records.push_back(r); return *this; }

    std::string Bytes() const
    {
        std::string bytes = Header;
        Put16(bytes, Offset::VarCount, static_cast<uint16_t>(Records.size()));
        for (const RecordBytes& r : Records)
            bytes += r.Bytes;
        return bytes;
    }

    void Write(const std::filesystem::path& path) const { WriteFile(path, Bytes()); }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};


// GBK bytes of the texts the fixtures use.
namespace GbkBytes {
inline const std::string Wendu = "\xCE\xC2\xB6\xC8";        // 温度
inline const std::string Famen = "\xB7\xA7\xC3\xC5";        // 阀门
inline const std::string Celsius = "\xA1\xE6";              // ℃
inline const std::string Shebei = "\xC9\xE8\xB1\xB8";       // 设备
inline const std::string Yun = "\xD4\xC6";                  // 云
} // namespace GbkBytes

// A project with one register and one coil variable, serial settings 115200, 8,
// EVEN, 2 (not the 0x0810 that the window's selectors commit), reserved bits and
// bytes set, and remains of a longer text behind the device ID's NUL.
inline ProjectBytes TwoVariables()
{
    ProjectBytes p;
    p.Num(Offset::UartCode, 0x2419)
        .Num(Offset::PLCAddr, 1)
        .Num(Offset::PLCVar, 100)
        .Num(Offset::PLCBVar, 0)
        .Num(Offset::UploadTime, 5)
        .Text(Offset::CloudAddr, "iot.example.com")
        .Text(Offset::CloudPort, "1883")
        .Text(Offset::DeviceID, "old-device-id-remains")
        .Text(Offset::DeviceID, GbkBytes::Shebei + "01")
        .Text(Offset::DeviceKey, "k3y");
    RecordBytes reg;
    reg.Byte(2, 0x05).Byte(3, 0xAA).Byte(4, 0xF0);  // reserved bits and byte
    reg.Addr(105).Type(1).Decimal(1).PartName("D5").VarName(GbkBytes::Wendu).Unit(GbkBytes::Celsius);
    reg.Writable(1).Store(1).Period("5").Magnify(1).OutType(1).Limits("0", "100", "0", "10");
    RecordBytes coil;
    coil.Addr(3).Type(0).PartName("M3").VarName(GbkBytes::Famen);
    return p.Add(reg).Add(coil);
}
