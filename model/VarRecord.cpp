#include "VarRecord.h"

#include "FixedText.h"

uint16_t VarRecord::Addr() const
{
    return static_cast<uint16_t>(Bytes[AddrOffset] | (Bytes[AddrOffset + 1] << 8));
}

void VarRecord::SetAddr(uint16_t addr)
{
    Bytes[AddrOffset] = static_cast<uint8_t>(addr & 0xFF);
    Bytes[AddrOffset + 1] = static_cast<uint8_t>(addr >> 8);
}

unsigned VarRecord::DataType() const
{
    return (Bytes[DataTypeOffset] >> 3) & 0x07;
}

void VarRecord::SetDataType(unsigned code)
{
    uint8_t& b = Bytes[DataTypeOffset];
    b = static_cast<uint8_t>((b & ~0x38u) | ((code & 0x07) << 3));
}

unsigned VarRecord::Decimal() const
{
    return Bytes[DecimalOffset] & 0x0F;
}

void VarRecord::SetDecimal(unsigned places)
{
    uint8_t& b = Bytes[DecimalOffset];
    b = static_cast<uint8_t>((b & 0xF0) | (places & 0x0F));
}

Gbk VarRecord::Text(TextField field) const
{
    const uint8_t* const start = Bytes.data() + field.Offset;
    return Gbk(reinterpret_cast<const char*>(start), FixedTextLength(start, field.Width));
}

void VarRecord::SetText(TextField field, const Gbk& text)
{
    StoreFixedText(Bytes.data() + field.Offset, field.Width, text.View());
}
