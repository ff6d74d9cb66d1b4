/*
 * Reads a variable table over a ModbusLink and turns the answers into display texts. Records are
 * sorted and merged into requests, each request is sent with at most one repeat, and its words are
 * decoded and scaled record by record. Results are stored by table index, so the order of requests
 * does not affect the order of values. If stray bytes cast doubt on the answers, the whole table
 * is read a second time, and only once.
 */
#include "PlcRead.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CoreText.h"

namespace {

bool IsSigned(unsigned type)
{
    return type == 2 || type == 4;
}

// raw / 10^places, exact.
std::string ScaledDecimal(int64_t raw, unsigned places)
{
    const bool negative = raw < 0;
    // Negating as unsigned keeps even the smallest int64_t defined.
    std::string digits = std::to_string(negative ? -static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw));
    if (places > 0) {
        // Pads so that a digit stands before the point: -5 with 2 places goes from 5 to 005, then
        // 0.05, and returns -0.05. Trailing zeros stay, so 1200 gives 12.00.
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::string FloatText(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    std::string s = text;
    // Drops the zeros %.6f adds, then a bare point: 12.500000 becomes 12.5 and 3.000000 becomes 3.
    // A tiny negative value would leave -0, which is shown as 0.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// Stores one request's outcome for each record it served and passes the same values to OnValues,
// parallel to records. A failed request gives all its records the same status and leaves Read
// false.
void Fill(PlcReadOutcome& out, const std::vector<size_t>& records, const std::vector<VarRecord>& table,
          const ModbusResult& result, const PlcReadOptions& options, const std::vector<uint8_t>& bits,
          const std::vector<uint16_t>& words, uint16_t firstAddr)
{
    std::vector<PlcValue> values;
    for (const size_t i : records) {
        PlcValue v;
        if (result.What != ModbusResult::Ok) {
            v.Status = ResultText(result);
        } else {
            const VarRecord& r = table[i];
            // The answer starts at the request's first address: a record at 12 in a request from
            // 10 begins at element 2.
            const size_t at = static_cast<size_t>(r.Addr() - firstAddr);
            v = PlcValueOf(r, r.IsCoil() ? bits[at] : DecodeRegisters(r, &words[at], options.Order));
        }
        out.Values[i] = v;
        values.push_back(v);
    }
    if (options.OnValues)
        options.OnValues(records, values);
}

} // namespace

int PlcWidth(const VarRecord& record)
{
    const unsigned type = record.DataType();
    return type == 3 || type == 4 ? 2 : 1;
}

std::vector<PlcRequest> GroupPlcRequests(const std::vector<VarRecord>& records)
{
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indexes leaves the table untouched; equal addresses keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const VarRecord& x = records[a];
        const VarRecord& y = records[b];
        if (x.IsCoil() != y.IsCoil())
            return x.IsCoil();
        return x.Addr() < y.Addr();
    });
    std::vector<PlcRequest> requests;
    long end = 0;  // one past the last address of the current request
    for (const size_t i : order) {
        const VarRecord& r = records[i];
        // Held as long, since the end of a run at address 65535 is 65536, which uint16_t cannot
        // hold.
        const long addr = r.Addr();
        const long last = addr + PlcWidth(r);
        const long limit = r.IsCoil() ? MaxCoilsPerRead : MaxRegistersPerRead;
        if (!requests.empty()) {
            PlcRequest& q = requests.back();
            // addr == end is adjacent and still joins. Two-register records at 10 and 12 give one
            // request for 10 to 13; a record at 15 starts another, as nothing holds 14. A record
            // that would pass the limit also starts a new request, so a 32-bit value is never
            // split between two.
            if (q.Coils == r.IsCoil() && addr <= end && std::max(end, last) - q.Addr <= limit) {
                // A narrow record may lie inside a wide one before it, so the end must not move
                // back.
                end = std::max(end, last);
                q.Count = static_cast<int>(end - q.Addr);
                q.Records.push_back(i);
                continue;
            }
        }
        requests.push_back({r.IsCoil(), static_cast<uint16_t>(addr), static_cast<int>(last - addr), {i}});
        end = last;
    }
    return requests;
}

// Widens the words to int64_t with the sign the type calls for: 0xFFFF is -1 for type 2 and 65535
// for the other one-word types. The caller must supply PlcWidth(record) words.
int64_t DecodeRegisters(const VarRecord& record, const uint16_t* words, WordOrder order)
{
    const unsigned type = record.DataType();
    if (PlcWidth(record) == 1)
        return type == 2 ? static_cast<int16_t>(words[0]) : words[0];
    const uint16_t high = order == WordOrder::HighFirst ? words[0] : words[1];
    const uint16_t low = order == WordOrder::HighFirst ? words[1] : words[0];
    // With HighFirst, the words 0x0001 and 0x86A0 give 0x000186A0, 100000; with LowFirst the same
    // value arrives as 0x86A0, 0x0001.
    const uint32_t value = (static_cast<uint32_t>(high) << 16) | low;
    return IsSigned(type) ? static_cast<int64_t>(static_cast<int32_t>(value)) : static_cast<int64_t>(value);
}

PlcValue PlcValueOf(const VarRecord& record, int64_t raw)
{
    PlcValue v;
    v.Read = true;
    v.Raw = raw;
    if (record.IsCoil()) {
        v.Value = std::to_string(raw);
    } else if (!record.Magnify()) {
        v.Value = ScaledDecimal(raw, record.Decimal());
    } else {
        const double inMin = std::strtod(record.InMin().Bytes().c_str(), nullptr);
        const double inMax = std::strtod(record.InMax().Bytes().c_str(), nullptr);
        const double outMin = std::strtod(record.OutMin().Bytes().c_str(), nullptr);
        const double outMax = std::strtod(record.OutMax().Bytes().c_str(), nullptr);
        // Equal input bounds would divide by zero below. Read and Raw stay set, but Ok stays
        // false, so the record counts as failed.
        if (inMax == inMin) {
            v.Status = CoreText("线性换算的输入最小值等于输入最大值");
            return v;
        }
        const double x = static_cast<double>(raw) / std::pow(10.0, record.Decimal());
        // With input 0 to 100 and output 4 to 20, raw 500 with one decimal is x = 50 and y = 4 +
        // 50 * 16 / 100 = 12. Nothing is clamped: an x outside the input range gives a y outside
        // the output range.
        const double y = outMin + (x - inMin) * (outMax - outMin) / (inMax - inMin);
        v.Value = record.OutType() ? FloatText(y) : std::to_string(std::llround(y));
    }
    v.Ok = true;
    v.Status = CoreText("正常");
    return v;
}

std::string ExceptionText(int code)
{
    std::string name;
    switch (code) {
    case 1: name = CoreText("非法功能"); break;
    case 2: name = CoreText("非法数据地址"); break;
    case 3: name = CoreText("非法数据值"); break;
    case 4: name = CoreText("从站设备故障"); break;
    case 5: name = CoreText("确认"); break;
    case 6: name = CoreText("从站设备忙"); break;
    case 8: name = CoreText("存储奇偶性差错"); break;
    case 10: name = CoreText("不可用网关路径"); break;
    case 11: name = CoreText("网关目标设备响应失败"); break;
    default: break;
    }
    char number[8];
    // The mask keeps the number to two hex digits: code 10 shows as 0A.
    std::snprintf(number, sizeof number, "%02X", code & 0xFF);
    return name.empty() ? CoreText("未知异常码 %1", {number}) : std::string(number) + " " + name;
}

std::string ResultText(const ModbusResult& result)
{
    switch (result.What) {
    case ModbusResult::Ok: return CoreText("正常");
    case ModbusResult::Exception: return ExceptionText(result.Code);
    case ModbusResult::NoAnswer: return CoreText("无应答");
    case ModbusResult::BadCrc: return CoreText("校验错误");
    case ModbusResult::WrongSlave: return CoreText("应答站号不符");
    case ModbusResult::BadFrame: return CoreText("应答格式错误");
    case ModbusResult::BadException: return CoreText("未知异常码");
    case ModbusResult::Failed: break;
    }
    return CoreText("通讯错误：%1", {result.Detail});
}

PlcReadOutcome ReadPlcTable(ModbusLink& link, const std::vector<VarRecord>& records, const PlcReadOptions& options)
{
    PlcReadOutcome out;
    const std::string notRead = CoreText("未读取");
    std::vector<uint8_t> bits;
    std::vector<uint16_t> words;
    // Stray bytes on the line mean it repeats or trails its frames: an answer read
    // before they showed may have been a copy of the one before. The link then
    // waits for quiet before every request, and everything is read again.
    bool careful = false;
    for (;;) {
        // A second pass starts from unread values, so a stop during it leaves no value of the
        // first pass behind. Requests keeps counting over both passes.
        out.Values.assign(records.size(), PlcValue{false, false, 0, {}, notRead});
        std::vector<PlcRequest> pending = GroupPlcRequests(records);
        bool again = false;
        for (size_t n = 0; n < pending.size() && !again; ++n) {
            // Not asked between a try and its repeat. Records not yet reached keep the unread
            // status.
            if (options.StopRequested && options.StopRequested()) {
                out.Stopped = true;
                break;
            }
            // A copy, because the insert below may move the elements of pending.
            const PlcRequest q = pending[n];
            ModbusResult result;
            bool repeated = false;
            for (int attempt = 0; attempt < 2; ++attempt) {
                ++out.Requests;
                result = q.Coils ? link.ReadCoils(options.Station, q.Addr, q.Count, bits)
                                 : link.ReadRegisters(options.Station, q.Addr, q.Count, words);
                if (result.StrayBefore && !careful)
                    again = true;
                // Any other outcome, an exception included, is a real reply and is not asked for
                // again.
                if (result.What != ModbusResult::NoAnswer && result.What != ModbusResult::BadCrc)
                    break;
                if (attempt == 0)
                    repeated = true;
            }
            // The first try's answer may come after all; the repeat's may be late too.
            if (repeated)
                link.WaitOutLateAnswers();
            if (again)
                break;
            if (result.What == ModbusResult::Exception && q.Records.size() > 1) {
                // Which variables the refusal concerns: each on its own, right after.
                std::vector<PlcRequest> single;
                for (const size_t i : q.Records)
                    single.push_back({q.Coils, records[i].Addr(), PlcWidth(records[i]), {i}});
                // The single requests come next in the loop. Each serves one record, so a second
                // exception is stored by Fill and never split again.
                pending.insert(pending.begin() + static_cast<long>(n) + 1, single.begin(), single.end());
                continue;
            }
            Fill(out, q.Records, records, result, options, bits, words, q.Addr);
        }
        // The last answer too is followed by nothing, or it may be a copy.
        if (!careful && !out.Stopped && (again || !link.LineQuiet())) {
            // Set once, this rules out a third pass: stray bytes no longer set again, and the
            // condition above fails. OnValues may therefore report a record twice, the later value
            // being the valid one.
            careful = true;
            continue;
        }
        break;
    }
    // Records left unread by a stop count as failed too.
    out.Failed = static_cast<int>(std::count_if(out.Values.begin(), out.Values.end(),
                                                [](const PlcValue& v) { return !v.Ok; }));
    return out;
}
