/*
 * Builds the text cells that show a variable record as a row, along with the matching header, and
 * finds the UTF-8 form of its fixed texts. RowTexts and OpenRowTexts both go through BuildRow and
 * differ only in the table of type names they pass. Column names, header and row cells are tied
 * together by position alone, so a column has to be added or moved in each of them. A static
 * initializer registers FixedListTextUtf8 with the GBK conversions at program start.
 */
#include "RowTexts.h"

#include <span>
#include <unordered_map>

#include "GbkText.h"
#include "GbkTexts.h"

namespace {

using namespace GbkText;

// Each fixed text once, in GBK for the records and files and in UTF-8 for the
// windows, which so need no converter for them.
const TextPair ColumnNames[ListColumnCount] = {
    {"\xB1\xE4\xC1\xBF\xB5\xD8\xD6\xB7", "变量地址"},
    {"\xB1\xBE\xB5\xD8\xCA\xFD\xBE\xDD\xC0\xE0\xD0\xCD", "本地数据类型"},
    {"\xD0\xA1\xCA\xFD\xCE\xBB\xCA\xFD", "小数位数"},
    {"\xB1\xE4\xC1\xBF\xC3\xFB\xB3\xC6", "变量名称"},
    {"\xB6\xD4\xBD\xD3\xC3\xFB\xB3\xC6", "对接名称"},
    {"\xB1\xE4\xC1\xBF\xB5\xA5\xCE\xBB", "变量单位"},
    {"\xB6\xC1\xD0\xB4\xC0\xE0\xD0\xCD", "读写类型"},
    {"\xC6\xF4\xD3\xC3\xB0\xB2\xC8\xAB\xC5\xE4\xD6\xC3", "启用安全配置"},
    {"\xB4\xE6\xB4\xA2\xB7\xBD\xCA\xBD", "存储方式"},
    {"\xB2\xC9\xBC\xAF\xD6\xDC\xC6\xDA", "采集周期"},
    {"\xC6\xF4\xD3\xC3\xCF\xDF\xD0\xD4\xBB\xBB\xCB\xE3", "启用线性换算"},
    {"\xCA\xE4\xC8\xEB\xD7\xEE\xD0\xA1\xD6\xB5", "输入最小值"},
    {"\xCA\xE4\xC8\xEB\xD7\xEE\xB4\xF3\xD6\xB5", "输入最大值"},
    {"\xCA\xE4\xB3\xF6\xD7\xEE\xD0\xA1\xD6\xB5", "输出最小值"},
    {"\xCA\xE4\xB3\xF6\xD7\xEE\xB4\xF3\xD6\xB5", "输出最大值"},
    {"\xCA\xE4\xB3\xF6\xCA\xFD\xBE\xDD\xC0\xE0\xD0\xCD", "输出数据类型"},
};

// Indexed by the record's data type. The literals are split before "16" and "32" because a hex
// escape swallows the hex digits that follow it, so the digits would otherwise become part of the
// escape.
const TextPair EditorTypeNames[5] = {
    {"\xCE\xBB\xB1\xE4\xC1\xBF", "位变量"},
    {"\xCE\xDE\xB7\xFB\xBA\xC5" "16\xCE\xBB", "无符号16位"},
    {"\xD3\xD0\xB7\xFB\xBA\xC5" "16\xCE\xBB", "有符号16位"},
    {"\xCE\xDE\xB7\xFB\xBA\xC5" "32\xCE\xBB", "无符号32位"},
    {"\xD3\xD0\xB7\xFB\xBA\xC5" "32\xCE\xBB", "有符号32位"},
};

const TextPair OpenTypeNames[5] = {
    {"\xCF\xDF\xC8\xA6", "线圈"},
    {"\xCE\xDE\xB7\xFB\xBA\xC5" "16\xCE\xBB\xD5\xFB\xCA\xFD", "无符号16位整数"},
    {"\xD3\xD0\xB7\xFB\xBA\xC5" "16\xCE\xBB\xD5\xFB\xCA\xFD", "有符号16位整数"},
    {"\xCE\xDE\xB7\xFB\xBA\xC5" "32\xCE\xBB\xD5\xFB\xCA\xFD", "无符号32位整数"},
    {"\xD3\xD0\xB7\xFB\xBA\xC5" "32\xCE\xBB\xD5\xFB\xCA\xFD", "有符号32位整数"},
};

// The cells' fixed words with their UTF-8.
std::span<const TextPair> FixedCellTexts()
{
    // Holds whole cell texts only; composed cells, such as a period with its unit, will not be
    // found through it.
    static const TextPair texts[] = {
        {On.Bytes().c_str(), "启用"},     {Off.Bytes().c_str(), "不启用"},   {Stored.Bytes().c_str(), "存储"},
        {NotStored.Bytes().c_str(), "不存储"}, {Float.Bytes().c_str(), "浮点数"}, {Integer.Bytes().c_str(), "整数"},
        {ReadOnly.Bytes().c_str(), "只读"}, {ReadWrite.Bytes().c_str(), "读写"},
    };
    return texts;
}

// Taking the names as a reference to an array of five lets the compiler refuse a table of another
// size.
RowCells BuildRow(const VarRecord& r, const TextPair (&typeNames)[5])
{
    const unsigned type = r.DataType();
    const bool magnify = r.Magnify() != 0;
    // Codes 5 to 7 name no type; they get a cell of their own so the row keeps its columns.
    Gbk typeName = type < 5 ? Gbk(typeNames[type].GbkBytes) : Undefined + Gbk("(" + std::to_string(type) + ")");
    // The order must match ColumnNames. The period cell is empty unless the record is stored, and
    // the five scaling cells after the switch read NULL while scaling is off.
    return {
        AddrCaption(r),
        std::move(typeName),
        Gbk(std::to_string(r.Decimal())),
        r.VarName(),
        r.PartName(),
        r.Unit(),
        r.Writable() ? ReadWrite : ReadOnly,
        r.Safe() ? On : Off,
        r.Store() ? Stored : NotStored,
        r.Store() ? r.Period() + Minutes : Gbk(),
        magnify ? On : Off,
        magnify ? r.InMin() : Null,
        magnify ? r.InMax() : Null,
        magnify ? r.OutMin() : Null,
        magnify ? r.OutMax() : Null,
        magnify ? (r.OutType() ? Float : Integer) : Null,
    };
}

} // namespace

const TextPair& ListColumnName(int column)
{
    // The index is not checked here; it must be from 0 to ListColumnCount - 1.
    return ColumnNames[column];
}

const RowCells& ListHeader()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // use.
    static const RowCells header = [] {
        RowCells cells;
        for (int c = 0; c < ListColumnCount; ++c)
            cells[static_cast<size_t>(c)] = Gbk(ColumnNames[c].GbkBytes);
        return cells;
    }();
    return header;
}

Gbk AddrCaption(const VarRecord& record)
{
    // A coil's caption shows the low 14 bits of its address, so 16389 (16384 + 5) reads 0X(M)5. A
    // register's address is shown in full.
    if (record.IsCoil())
        return Gbk("0X(M)" + std::to_string(record.Addr() & 0x3FFF));
    return Gbk("4X(D)" + std::to_string(record.Addr()));
}

RowCells RowTexts(const VarRecord& record)
{
    return BuildRow(record, EditorTypeNames);
}

RowCells OpenRowTexts(const VarRecord& record)
{
    return BuildRow(record, OpenTypeNames);
}

// Handed to the GBK conversions in every program that has the list's texts.
[[maybe_unused]] const bool fixedTextsHanded = (SetKnownUtf8(&FixedListTextUtf8), true);

const char* FixedListTextUtf8(const Gbk& text)
{
    // Filled on the first call rather than during static initialization. The keys are GBK texts,
    // and the lookup needs an exact match of the whole text.
    static const auto known = [] {
        std::unordered_map<Gbk, const char*> texts;
        for (const auto& names : {std::span<const TextPair>(ColumnNames), std::span<const TextPair>(EditorTypeNames),
                                  std::span<const TextPair>(OpenTypeNames), FixedCellTexts()})
            for (const TextPair& name : names)
                texts.emplace(Gbk(name.GbkBytes), name.Utf8);
        return texts;
    }();
    const auto it = known.find(text);
    // A null result means the text is not a fixed one, as with a variable's name, and the caller
    // has to convert it. Otherwise the pointer is to a string literal, so nobody frees it.
    return it == known.end() ? nullptr : it->second;
}
