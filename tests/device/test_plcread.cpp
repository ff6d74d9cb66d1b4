// The Modbus master's reading of the table, against a scripted link.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "PlcRead.h"

namespace {

VarRecord Var(unsigned type, uint16_t addr, unsigned decimals = 0)
{
    VarRecord r;
    r.SetDataType(type);
    r.SetAddr(addr);
    r.SetDecimal(decimals);
    return r;
}

// A PLC of registers and coils by address; scripted results go first.
class FakeLink : public ModbusLink {
public:
    std::map<int, uint16_t> Registers;
    std::map<int, uint8_t> Coils;
    std::deque<ModbusResult> Script;  // taken one per request before the map answers
    std::vector<std::string> Requests;
    int LateWaits = 0;

    void WaitOutLateAnswers() override { ++LateWaits; }

    ModbusResult ReadCoils(int station, uint16_t addr, int count, std::vector<uint8_t>& out) override
    {
        return Answer("01", station, addr, count, Coils, out);
    }
    ModbusResult ReadRegisters(int station, uint16_t addr, int count, std::vector<uint16_t>& out) override
    {
        return Answer("03", station, addr, count, Registers, out);
    }

private:
    template <typename T>
    ModbusResult Answer(const char* fc, int station, uint16_t addr, int count, const std::map<int, T>& area,
                        std::vector<T>& out)
    {
        Requests.push_back(std::string(fc) + " " + std::to_string(station) + ":" + std::to_string(addr) + "+"
                           + std::to_string(count));
        if (!Script.empty()) {
            const ModbusResult r = Script.front();
            Script.pop_front();
            if (r.What != ModbusResult::Ok)
                return r;
        }
        out.assign(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            const auto it = area.find(addr + i);
            if (it == area.end())
                return {ModbusResult::Exception, 2, {}};
            out[static_cast<size_t>(i)] = it->second;
        }
        return ModbusResult::Fine();
    }
};

std::string Requests(const std::vector<PlcRequest>& rs)
{
    std::string s;
    for (const PlcRequest& r : rs) {
        s += (r.Coils ? "C" : "R") + std::to_string(r.Addr) + "+" + std::to_string(r.Count) + "[";
        for (const size_t i : r.Records)
            s += std::to_string(i) + ",";
        s += "] ";
    }
    return s;
}

TEST(PlcGroupingTest, RunsWithinTheLimitsAndNoGapRead)
{
    const struct {
        const char* what;
        std::vector<VarRecord> records;
        const char* requests;
    } cases[] = {
        {"coils first, then registers, by address", {Var(1, 11), Var(0, 3), Var(1, 10), Var(0, 2)},
         "C2+2[3,1,] R10+2[2,0,] "},
        {"a gap splits", {Var(1, 10), Var(1, 12)}, "R10+1[0,] R12+1[1,] "},
        {"a 32-bit value joins the next address", {Var(3, 10), Var(1, 12), Var(4, 13)}, "R10+5[0,1,2,] "},
        {"overlaps and repeats join", {Var(3, 10), Var(1, 11), Var(2, 11)}, "R10+2[0,1,2,] "},
        {"a coil and a register at one address stay apart", {Var(0, 5), Var(1, 5)}, "C5+1[0,] R5+1[1,] "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Requests(GroupPlcRequests(c.records)), c.requests) << c.what;

    std::vector<VarRecord> regs, coils;
    for (int a = 0; a < 126; ++a)
        regs.push_back(Var(1, static_cast<uint16_t>(a)));
    for (int a = 0; a < 2001; ++a)
        coils.push_back(Var(0, static_cast<uint16_t>(a)));
    const std::vector<PlcRequest> r = GroupPlcRequests(regs), c = GroupPlcRequests(coils);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Count, MaxRegistersPerRead);
    EXPECT_EQ(r[1].Addr, 125);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].Count, MaxCoilsPerRead);
    EXPECT_EQ(c[1].Addr, 2000);
    // 124 registers and a 32-bit value at 124 would be 126: it starts the next.
    regs.resize(124);
    regs.push_back(Var(3, 124));
    EXPECT_EQ(GroupPlcRequests(regs).back().Addr, 124);
}

TEST(PlcValueTest, RawDecimalsAndScaling)
{
    auto scaled = [](unsigned type, unsigned decimals, const char* inMin, const char* inMax, const char* outMin,
                     const char* outMax, uint8_t outType) {
        VarRecord r = Var(type, 0, decimals);
        r.SetMagnify(1);
        r.SetOutType(outType);
        r.SetText(VarRecord::InMinField, Gbk(inMin));
        r.SetText(VarRecord::InMaxField, Gbk(inMax));
        r.SetText(VarRecord::OutMinField, Gbk(outMin));
        r.SetText(VarRecord::OutMaxField, Gbk(outMax));
        return r;
    };
    const struct {
        VarRecord record;
        int64_t raw;
        const char* value;
    } cases[] = {
        {Var(0, 0), 1, "1"},
        {Var(0, 0, 2), 1, "1"},  // a coil shows its bit
        {Var(1, 0), 65535, "65535"},
        {Var(1, 0, 1), 5, "0.5"},
        {Var(2, 0, 3), -7, "-0.007"},
        {Var(2, 0, 2), -1234, "-12.34"},
        {Var(4, 0, 15), -2147483648LL, "-0.000002147483648"},
        {Var(3, 0, 4), 4294967295LL, "429496.7295"},
        {scaled(1, 0, "0", "4000", "0", "100", 1), 1000, "25"},
        {scaled(1, 0, "0", "3", "0", "1", 1), 1, "0.333333"},
        {scaled(1, 0, "4000", "20000", "0", "100", 0), 12000, "50"},
        {scaled(1, 0, "0", "10", "0", "1", 0), 5, "1"},       // 0.5 rounds away from zero
        {scaled(2, 0, "0", "10", "0", "1", 0), -5, "-1"},
        {scaled(2, 1, "-12.5", "12.5", "+0", "1000", 1), 0, "500"},
        // The decimals first, then the line: 625 is 62.5, three quarters of the way.
        {scaled(1, 1, "0", "100", "0", "1000", 1), 625, "625"},
        {scaled(2, 2, "-50", "50", "0", "10", 0), -2500, "3"},
    };
    for (const auto& c : cases) {
        const PlcValue v = PlcValueOf(c.record, c.raw);
        EXPECT_TRUE(v.Ok) << c.value;
        EXPECT_EQ(v.Value, c.value);
        EXPECT_EQ(Chinese(v.Status), "正常");
    }
    const PlcValue flat = PlcValueOf(scaled(1, 0, "5", "5", "0", "1", 1), 3);
    EXPECT_FALSE(flat.Ok);
    EXPECT_TRUE(flat.Read);
    EXPECT_EQ(Chinese(flat.Status), "线性换算的输入最小值等于输入最大值");
}

TEST(PlcValueTest, WordOrderAndSign)
{
    const uint16_t words[2] = {0xFFFE, 0x0001};
    EXPECT_EQ(DecodeRegisters(Var(3, 0), words, WordOrder::HighFirst), 0xFFFE0001LL);
    EXPECT_EQ(DecodeRegisters(Var(3, 0), words, WordOrder::LowFirst), 0x0001FFFELL);
    EXPECT_EQ(DecodeRegisters(Var(4, 0), words, WordOrder::HighFirst), -131071);
    EXPECT_EQ(DecodeRegisters(Var(2, 0), words, WordOrder::HighFirst), -2);
    EXPECT_EQ(DecodeRegisters(Var(1, 0), words, WordOrder::HighFirst), 0xFFFE);
    EXPECT_EQ(DecodeRegisters(Var(6, 0), words, WordOrder::HighFirst), 0xFFFE);  // undefined types: one register
}

TEST(PlcReadTest, RetriesOnceOnNoAnswerOrBadChecksumNeverOnAnException)
{
    const struct {
        std::deque<ModbusResult> script;
        int requests;
        const char* status;
    } cases[] = {
        {{{ModbusResult::NoAnswer, 0, {}}}, 2, "正常"},
        {{{ModbusResult::BadCrc, 0, {}}}, 2, "正常"},
        {{{ModbusResult::NoAnswer, 0, {}}, {ModbusResult::NoAnswer, 0, {}}}, 2, "无应答"},
        {{{ModbusResult::NoAnswer, 0, {}}, {ModbusResult::BadCrc, 0, {}}}, 2, "校验错误"},
        {{{ModbusResult::Exception, 4, {}}}, 1, "04 从站设备故障"},
        {{{ModbusResult::Exception, 0x11, {}}}, 1, "未知异常码 11"},
        {{{ModbusResult::Exception, 0, {}}}, 1, "未知异常码 00"},
        {{{ModbusResult::BadException, 0, {}}}, 1, "未知异常码"},
        {{{ModbusResult::WrongSlave, 0, {}}}, 1, "应答站号不符"},
        {{{ModbusResult::BadFrame, 0, {}}}, 1, "应答格式错误"},
        {{{ModbusResult::Failed, 0, Verbatim("Input/output error")}}, 1, "通讯错误：Input/output error"},
    };
    for (const auto& c : cases) {
        FakeLink link;
        link.Registers[7] = 1;
        link.Script = c.script;
        PlcReadOptions options;
        options.Station = 3;
        const PlcReadOutcome out = ReadPlcTable(link, {Var(1, 7)}, options);
        EXPECT_EQ(out.Requests, c.requests) << c.status;
        EXPECT_EQ(std::vector<std::string>(link.Requests.size(), "03 3:7+1"), link.Requests);
        EXPECT_EQ(Chinese(out.Values[0].Status), c.status);
        // A repeated request's late answer is waited out before the next one.
        EXPECT_EQ(link.LateWaits, c.requests - 1) << c.status;
        EXPECT_EQ(out.Failed, std::string(c.status) == "正常" ? 0 : 1);
    }
}

TEST(PlcReadTest, AnExceptionForARunIsAskedVariableByVariable)
{
    FakeLink link;
    link.Registers = {{10, 1}, {12, 0}, {13, 5}};
    const std::vector<VarRecord> table{Var(1, 10), Var(1, 11), Var(3, 12)};
    std::vector<std::string> told;
    PlcReadOptions options;
    options.OnValues = [&](const std::vector<size_t>& records, const std::vector<PlcValue>& values) {
        for (size_t i = 0; i < records.size(); ++i)
            told.push_back(std::to_string(records[i]) + "=" + Chinese(values[i].Status));
    };
    const PlcReadOutcome out = ReadPlcTable(link, table, options);
    EXPECT_EQ(link.Requests, (std::vector<std::string>{"03 1:10+4", "03 1:10+1", "03 1:11+1", "03 1:12+2"}));
    EXPECT_EQ(told, (std::vector<std::string>{"0=正常", "1=02 非法数据地址", "2=正常"}));
    EXPECT_EQ(out.Values[2].Raw, 5);
    EXPECT_EQ(out.Failed, 1);
}

TEST(PlcReadTest, AStopEndsBeforeTheNextRequest)
{
    FakeLink link;
    link.Coils[0] = 1;
    link.Registers[100] = 1;
    PlcReadOptions options;
    options.StopRequested = [&] { return !link.Requests.empty(); };
    const PlcReadOutcome out = ReadPlcTable(link, {Var(1, 100), Var(0, 0)}, options);
    EXPECT_TRUE(out.Stopped);
    EXPECT_EQ(link.Requests, std::vector<std::string>{"01 1:0+1"});
    EXPECT_EQ(Chinese(out.Values[1].Status), "正常");
    EXPECT_EQ(Chinese(out.Values[0].Status), "未读取");
    EXPECT_FALSE(out.Values[0].Read);
    EXPECT_EQ(out.Failed, 1);
}

} // namespace
