#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "GbkBytes.h"

// A fixed text field inside a record: where it starts and how wide it is.
struct TextField {
    size_t Offset;
    size_t Width;
};

// One PLC variable, kept as the 128 bytes of its project file record so that
// reserved bits, the reserved byte and the bytes behind a text's NUL are carried
// untouched. Numbers are little-endian whatever the host.
struct VarRecord {
    static constexpr size_t Size = 128;

    static constexpr TextField PartNameField{5, 20};
    static constexpr TextField VarNameField{25, 20};
    static constexpr TextField UnitField{48, 20};
    static constexpr TextField PeriodField{68, 10};
    static constexpr TextField InMaxField{80, 12};
    static constexpr TextField InMinField{92, 12};
    static constexpr TextField OutMaxField{104, 12};
    static constexpr TextField OutMinField{116, 12};

    static constexpr size_t AddrOffset = 0;
    static constexpr size_t DataTypeOffset = 2;
    static constexpr size_t DecimalOffset = 4;
    static constexpr size_t WritableOffset = 45;
    static constexpr size_t SafeOffset = 46;
    static constexpr size_t StoreOffset = 47;
    static constexpr size_t MagnifyOffset = 78;
    static constexpr size_t OutTypeOffset = 79;

    std::array<uint8_t, Size> Bytes{};

    uint16_t Addr() const;
    void SetAddr(uint16_t addr);

    // Bits 3 to 5 of byte 2; the other bits of the byte are kept.
    unsigned DataType() const;
    void SetDataType(unsigned code);
    bool IsCoil() const { return DataType() == 0; }

    // Bits 0 to 3 of byte 4; the high bits are kept.
    unsigned Decimal() const;
    void SetDecimal(unsigned places);

    Gbk Text(TextField field) const;
    void SetText(TextField field, const Gbk& text);

    Gbk PartName() const { return Text(PartNameField); }
    Gbk VarName() const { return Text(VarNameField); }
    Gbk Unit() const { return Text(UnitField); }
    Gbk Period() const { return Text(PeriodField); }
    Gbk InMax() const { return Text(InMaxField); }
    Gbk InMin() const { return Text(InMinField); }
    Gbk OutMax() const { return Text(OutMaxField); }
    Gbk OutMin() const { return Text(OutMinField); }

    uint8_t Writable() const { return Bytes[WritableOffset]; }
    uint8_t Safe() const { return Bytes[SafeOffset]; }
    uint8_t Store() const { return Bytes[StoreOffset]; }
    uint8_t Magnify() const { return Bytes[MagnifyOffset]; }
    uint8_t OutType() const { return Bytes[OutTypeOffset]; }
    void SetWritable(uint8_t v) { Bytes[WritableOffset] = v; }
    void SetSafe(uint8_t v) { Bytes[SafeOffset] = v; }
    void SetStore(uint8_t v) { Bytes[StoreOffset] = v; }
    void SetMagnify(uint8_t v) { Bytes[MagnifyOffset] = v; }
    void SetOutType(uint8_t v) { Bytes[OutTypeOffset] = v; }

    bool operator==(const VarRecord& other) const { return Bytes == other.Bytes; }
};

static_assert(sizeof(VarRecord) == VarRecord::Size, "a record is exactly its file bytes");
