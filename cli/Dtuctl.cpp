// dtuctl: every job of the configuration tool from the command line, on the
// same core as the window, for scripts and production lines.
#include "Dtuctl.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Args.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Output.h"
#include "SafeFile.h"
#include "TrText.h"

namespace {

// One row of the command table. RunCommand parses and counts the arguments from it and
// PrintCommandHelp prints from it, so a new command needs a row and a handler but no change to the
// dispatch.
struct CommandDef {
    const char* Name;
    const char* Usage;    // what follows "dtuctl "
    // PrintCommandHelp puts the closing full stop after it, so the text itself ends without one.
    const char* Summary;  // one line for the command list
    // Ends with a newline when not empty, since PrintCommandHelp adds none after it.
    const char* Details;  // more lines for the command's --help
    // Both bounds are inclusive and count positional arguments without the command's name. A word
    // such as import in "worklist import FILE.csv" counts too, which makes two there.
    size_t MinArgs;
    size_t MaxArgs;
    std::vector<OptionDef> Options;
    int (*Run)(const Invocation&);
};

// The largest size_t, so that n > MaxArgs can never hold: set takes one assignment or as many as
// are given.
constexpr size_t Many = static_cast<size_t>(-1);

// Options defined once for the rows that share them, so that those rows show the same help. The
// second field names the value; nullptr makes the option a plain flag, listed without a value.
const OptionDef ShowSecrets{"--show-secrets", nullptr, "显示设备密钥（默认显示为 ***）"};
const OptionDef Port{"--port", "P", "串口名，例如 ttyUSB0、/dev/ttyUSB0 或 COM3"};
const OptionDef Params{"--params", "TEXT",
                        "串口参数 波特率,校验位,数据位,停止位，例如 115200,E,8,1（默认 9600,N,8,1）"};
const OptionDef Log{"--log", "FILE", "把收发的每段字节追加到日志文件（文本形式，设备密钥显示为 ***）"};
const OptionDef Strict{"--strict", nullptr, "有警告时也拒绝（退出状态 2）"};
// The final true marks an option that may be repeated; its values are then read together, as
// LoadDownloadInput does with inv.Values("--set").
const OptionDef Set{"--set", "NAME=VALUE", "只为这一次改用的设备参数，可重复", true};

const OptionDef LabelDir{"--labels", "DIR", "每台通过的设备写一张标签 DIR/DeviceID.pdf"};
const OptionDef LabelPrinter{"--label-printer", "NAME", "每台通过的设备的标签送到打印机 NAME"};
const OptionDef LabelSizeOption{"--label-size", "WxH", "标签的宽和高，毫米（默认 50x30）"};
const OptionDef LabelQr{"--label-qr", "TEMPLATE",
                        "二维码的内容（默认 {DeviceID}；字段 {DeviceID} {IMEI} {Station} {Slot} {Time} {Project}）"};

// The help of other commands sends the reader to set --help for parameter names, conversion rules
// and file locking, so this text has to stay in step with what set does.
const char* const SetDetails =
    "参数名：PLCAddr PLCVar PLCBVar UploadTime CloudAddr CloudPort DeviceID DeviceKey。\n"
    "数值按通讯设置页的规则换算：必须是整数，取低 16 位；上传时间限制在 6～3000；\n"
    "文本以 GBK 保存，超过 49 字节的部分被截去；随后检查每个变量的地址窗口。\n"
    "保存前，结果还要通过下载的检查：按保存的起始地址检查地址窗口，文本中不能有逗号、\n"
    "回车或换行；不通过时什么也不写（退出状态 2）。\n"
    "运行期间项目文件被锁住：同一文件上的另一个 set 等它结束，最多等 5 秒，\n"
    "之后放弃，文件不变（退出状态 1）。只读的命令不受影响。\n";

// The rows stand in the order the overview prints them. RunDtuctl takes the first row whose name
// matches, so names must be unique.
const std::vector<CommandDef>& Commands()
{
    // Built once, on the first call, and kept until the program ends, so references to its rows
    // stay valid. The fields are positional and follow the order of CommandDef; an empty {} stands
    // for a command without options.
    static const std::vector<CommandDef> commands = {
        {"show", "show FILE [--show-secrets]", "列出项目的设备参数和变量表",
         "每个设备参数一行“名称<TAB>值”，空一行，然后是变量表：一行 16 个列标题，\n"
         "每个变量一行，以 TAB 分隔。\n",
         1, 1, {ShowSecrets}, RunShow},
        {"check", "check FILE [--strict]", "检查整个项目：下载会拒绝的错误和可能出错的警告",
         "没有问题时输出 OK；否则每个问题一行“行号<TAB>变量名称<TAB>列<TAB>问题”，错误在前，\n"
         "问题以“错误：”或“警告：”开头；设备参数的行号和变量名称为 -，列为参数名（见 dtuctl set --help）。\n"
         "错误是 download 会拒绝的：变量超出地址窗口、文本中有逗号、回车或换行、串口参数无效。\n"
         "警告：对接名称为空或重复、变量地址相同或与 32 位变量的寄存器重叠、线性换算的范围\n"
         "为空或不是数字、启用存储而采集周期为空、站号 0 或超出 1～247、域名为空、端口号无效、\n"
         "设备ID为空。有错误时退出状态 2；只有警告时 0，--strict 时 2。文件损坏时在 stderr 说明原因，退出状态 2。\n",
         1, 1, {Strict}, RunCheck},
        {"set", "set FILE NAME=VALUE...", "修改项目的设备参数并保存",
         SetDetails, 2, Many, {}, RunSet},
        {"commands", "commands FILE [--set NAME=VALUE]... [--show-secrets]", "输出下载配置将发送的命令",
         "原样输出每条命令的 GBK 字节和 CR LF；设备密钥显示为 ***，除非给出 --show-secrets。\n"
         "--set 只改变这次输出，不改文件；参数名和换算规则见 dtuctl set --help。\n",
         1, 1, {Set, ShowSecrets}, RunCommands},
        {"export", "export FILE OUT.xlsx", "导出云平台变量文件（xlsx）",
         "有变量超出地址窗口时不导出。\n", 2, 2, {}, RunExport},
        {"export-table", "export-table FILE OUT.xlsx|OUT.csv", "导出整个变量表（xlsx 或 csv，可再导入）",
         "一行列标题（与变量列表相同的 16 列），然后每个变量一行；按扩展名写 xlsx 或 csv\n"
         "（UTF-8 带 BOM，逗号分隔）。线圈地址写全，如 0X(M)20000。\n",
         2, 2, {}, RunExportTable},
        {"import-table", "import-table FILE IN.xlsx|IN.csv [--append]", "从 xlsx 或 csv 导入变量表",
         "列按标题查找，顺序不限；必须有 变量地址、本地数据类型、变量名称 三列。每一行按新建变量\n"
         "的规则检查（地址窗口取项目的设置）。有一行不通过就什么也不改：在 stderr 每个错误一行\n"
         "“行号<TAB>列标题<TAB>原因”，退出状态 2。全部通过时替换变量表（--append 时追加在后面）\n"
         "并保存 FILE；FILE 不存在时新建一个默认设备参数的项目。运行期间项目文件被锁住，\n"
         "与 set 相同（见 dtuctl set --help）。\n",
         2, 2, {{"--append", nullptr, "追加到现有变量之后，而不是替换"}}, RunImportTable},
        {"ports", "ports", "列出本机串口：串口名<TAB>设备名", "", 0, 0, {}, RunPorts},
        {"enter", "enter --port P [--params TEXT] [--log FILE]", "进入配置模式", "设备没有确认时退出状态 1。\n", 0, 0,
         {Port, Params, Log}, RunEnter},
        {"info", "info --port P [--params TEXT] [--log FILE]", "查询设备信息", "输出设备的回复；没有回复时退出状态 1。\n", 0,
         0, {Port, Params, Log}, RunInfo},
        {"signal", "signal --port P [--params TEXT] [--log FILE]", "查询信号强度", "输出设备的回复；没有回复时退出状态 1。\n",
         0, 0, {Port, Params, Log}, RunSignal},
        {"reboot", "reboot --port P [--params TEXT] [--log FILE]", "重启设备", "输出设备的回复（如有）。\n", 0, 0,
         {Port, Params, Log}, RunReboot},
        {"download",
         "download FILE --port P [--enter] [--reboot] [--set NAME=VALUE]... [--params TEXT] [--show-secrets] [--strict]"
         " [--log FILE] [--report FILE.csv [--info]] [--fast [--gap MS]]",
         "把项目的配置下载到设备",
         "先检查变量地址和命令文本，有问题时什么也不发送（退出状态 2）；dtuctl check 的警告\n"
         "在 stderr 列出后照常下载，--strict 时有警告也不下载（退出状态 2）。串口参数默认取自\n"
         "项目的 PLC 端串口设置。stderr 是终端时显示进度条，否则每条被接受的命令一行。\n"
         "失败时说明是第几条命令，退出状态 1。--set 只为这次下载改用参数，不改文件，\n"
         "例如一个项目文件给每台设备不同的 DeviceID 和 DeviceKey；参数名见 dtuctl set --help。\n"
         "--report 给报告文件（CSV，UTF-8）追加一行：时间、串口、DeviceID、结果（成功、失败、已停止）、\n"
         "失败命令序号、失败命令（密钥显示为 ***）、用时(秒)、设备信息（--info 时下载后查询）、\n"
         "原因（失败的原因）；新文件先写标题行。被拒绝的下载（退出状态 2）也写一行，--log 也记下原因。\n"
         "几个 dtuctl 同时写一个报告文件时各行完整、不会丢失。日志和报告文件在发送任何内容之前\n"
         "检查：不是普通文件、只读或不能写入时退出状态 1；下载中日志写入失败时下载照常进行，\n"
         "之后退出状态 1。\n"
         "Ctrl+C 或 SIGTERM 停止下载（--gap 的等待立即结束）并写下“已停止”的一行，退出状态 128+信号编号。\n"
         "--fast 读到应答即判定，不再每 200 ms 查看一次，适用于应答及时的设备；设备在快速\n"
         "下载中拒绝命令时请改用普通下载。\n",
         1, 1,
         {Port, Params, Set, ShowSecrets, Strict, {"--enter", nullptr, "先进入配置模式"},
          {"--reboot", nullptr, "下载成功后重启设备"}, Log,
          {"--report", "FILE.csv", "给报告文件追加这次下载的一行"},
          {"--info", nullptr, "下载后查询设备信息，写入报告"}, {"--fast", nullptr, "快速下载：读到应答即判定"},
          {"--gap", "MS", "快速下载中每条命令被接受后至少等 MS 毫秒再发下一条（默认 0）"}},
         RunDownload},
        {"plc-read",
         "plc-read FILE --port P [--params TEXT] [--station N] [--word-order high-first|low-first] [--timeout MS]",
         "按变量表从 PLC 读取每个变量（MODBUS-RTU）",
         "像网关一样读取：位变量用功能码 01 读线圈，其余用功能码 03 读保持寄存器，32 位类型占两个\n"
         "寄存器；地址连续的变量合并为一次请求（最多 125 个寄存器或 2000 个线圈）。每次请求等待\n"
         "应答 --timeout 毫秒（默认 500），无应答或校验错误时重发一次。每个变量输出一行：\n"
         "变量名称<TAB>变量地址<TAB>原始值<TAB>值<TAB>状态（正常，或 02 非法数据地址、无应答、校验错误…）；\n"
         "值按小数位数换算，启用线性换算时再按输入/输出范围换算。站号默认取项目的 PLC 站号，\n"
         "串口参数默认取项目的 PLC 端串口设置。全部读到时退出状态 0，有变量读取失败时 1\n"
         "（stderr 给出个数），输入错误时 2。\n",
         1, 1,
         {Port, Params, {"--station", "N", "PLC 的 MODBUS 站号 1～247（默认取项目的站号）"},
          {"--word-order", "W", "32 位值的字序：high-first 高字在前（默认）或 low-first 低字在前"},
          {"--timeout", "MS", "每次请求等待应答的毫秒数（默认 500）"}},
         RunPlcRead},
        {"station",
         "station FILE --db DB --slot NAME=PORT... [--worklist-from db|FILE.csv] [--station NAME] [--fast [--gap MS]]"
         " [--reboot] [--new-identity] [--count N] [--log-dir DIR] [--params TEXT] [--set NAME=VALUE]..."
         " [--labels DIR] [--label-printer NAME] [--label-size WxH] [--label-qr TEMPLATE] [--scan]",
         "生产下载：多个串口同时下载，每台设备取工作清单的下一行",
         "每个槽位等待自己的串口出现（插上设备），进入配置模式，查询设备信息取得 IMEI，从数据库的\n"
         "工作清单取下一行（DeviceID、DeviceKey 及其他参数），下载，按需重启，记录这次下载，显示\n"
         "通过或失败及原因，等设备拔下后再等下一台。已成功下载过的 IMEI 再次得到它原来的行，\n"
         "除非给出 --new-identity。失败或停止时行退回工作清单；设备可能已收到 AT+DSCADDR（密钥）\n"
         "时该行作废，不再分配。--db 为 SQLite 文件（不存在时创建）或 postgresql://用户@主机/库名\n"
         "（多个工位共用一个工作清单）。--worklist-from FILE.csv 先把文件中数据库还没有的行导入。\n"
         "Ctrl+C 在进行中的命令结束后停止，这些下载记为“已停止”；最后一行是 通过 N，失败 M，未完成 K。\n"
         "--count N 在 N 台设备之后结束。退出状态：0 全部通过；1 有失败；128+信号编号 被停止。\n"
         "--labels、--label-printer：记录写入之后为每台通过的设备做一张标签（二维码，旁边是 DeviceID、\n"
         "IMEI 和日期）；标签做不成时设备仍算通过，状态显示“标签未打印”和原因，记录的原因一栏也记下。\n"
         "--scan：每个槽位的设备读到 IMEI 后等待为该槽位扫描的标签（标准输入的一行“槽位 IMEI”）；\n"
         "两者不同时在取工作清单的行之前判定失败。校验位不对的 IMEI 在读入时就被拒绝。\n",
         1, 1,
         {{"--db", "DB", "数据库：SQLite 文件路径或 postgresql://…"},
          {"--slot", "NAME=PORT", "槽位名称和它的串口，可重复", true},
          {"--worklist-from", "db|FILE.csv", "工作清单来源：数据库（默认）或先导入的 CSV 文件"},
          {"--station", "NAME", "工位名称，写入记录（默认本机名）"},
          {"--fast", nullptr, "快速下载：读到应答即判定"},
          {"--gap", "MS", "快速下载中每条命令被接受后至少等 MS 毫秒"},
          {"--reboot", nullptr, "下载成功后重启设备"},
          {"--new-identity", nullptr, "已有成功记录的设备也取新的一行"},
          {"--count", "N", "N 台设备之后结束"},
          {"--log-dir", "DIR", "每个槽位的通讯日志追加到 DIR/槽位名.log（密钥显示为 ***）"},
          LabelDir, LabelPrinter, LabelSizeOption, LabelQr,
          {"--scan", nullptr, "扫描核对 IMEI：从标准输入读“槽位 IMEI”行，设备的 IMEI 必须与为它的槽位扫描的相同"},
          {"--params", "TEXT", "串口参数 波特率,校验位,数据位,停止位（默认取自项目的 PLC 端串口设置）"}, Set},
         RunStation},
        {"worklist", "worklist import FILE.csv --db DB", "把工作清单（CSV）导入数据库",
         "CSV（UTF-8 带或不带 BOM，或 GBK）有 DeviceID 和 DeviceKey 两列，其他列可以是 dtuctl set 的\n"
         "任一参数名。每个值按 set 的规则检查；DeviceID 在文件中或与数据库重复时什么也不导入，\n"
         "每个问题一行“第 N 行，列：原因”，退出状态 2。\n",
         2, 2, {{"--db", "DB", "数据库：SQLite 文件路径或 postgresql://…"}}, RunWorklist},
        {"record", "record export FILE.csv --db DB | record label DEVICEID --db DB [--labels DIR] [--label-printer NAME]"
                   " [--label-size WxH] [--label-qr TEMPLATE]",
         "把下载记录导出为 CSV，或按记录重新打印一台设备的标签",
         "export：与 download --report 的列相同（UTF-8 带 BOM），另有 IMEI、工位、槽位、工作清单行、行的去向、\n"
         "原因、项目 SHA-256、项目文件、工具版本和密钥的 SHA-256；密钥本身从不写入记录。\n"
         "label：按 DEVICEID 最近一次成功下载的记录再做一张标签，写入 --labels 的文件夹或送到 --label-printer。\n",
         2, 2, {{"--db", "DB", "数据库：SQLite 文件路径或 postgresql://…"}, LabelDir, LabelPrinter, LabelSizeOption, LabelQr},
         RunRecord},
    };
    return commands;
}

// Goes to stdout when help was asked for and to stderr when the command is missing, which keeps
// usage text out of the output a script reads.
void PrintOverview(FILE* to)
{
    std::fputs(TrText("用法：dtuctl 命令 [参数]\n"
                      "4G 云网关（DTU）与云 PLC 的配置工具：项目文件、云平台变量文件和串口下载。\n\n"
                      "命令：\n").c_str(),
               to);
    // The width of 12 just fits the longest names, export-table and import-table; a longer one
    // would push its summary out of the column. Names stay as they are typed, only the summary is
    // translated.
    for (const CommandDef& c : Commands())
        std::fprintf(to, "  %-12s  %s\n", c.Name, TrText(c.Summary).c_str());
    std::fputs(TrText("\n每个命令都有 --help。退出状态：0 成功；1 设备失败或拒绝、串口打不开或被占用、\n"
               "文件写不进去（原因见 stderr）或项目文件一直被另一个 dtuctl 锁着；2 用法或输入错误\n"
               "（此时不写任何文件，不向设备发送任何内容）。\n").c_str(),
               to);
}

void PrintCommandHelp(const CommandDef& c)
{
    // The translated text is the printf format, so a translation must keep its three %s in this
    // order: usage, summary, details. A percent sign inside those three is printed as it stands,
    // since they are arguments.
    std::printf(TrText("用法：dtuctl %s\n%s。\n\n%s").c_str(), c.Usage, TrText(c.Summary).c_str(),
                TrText(c.Details).c_str());
    if (!c.Options.empty()) {
        std::fputs(TrText("\n选项：\n").c_str(), stdout);
        for (const OptionDef& o : c.Options) {
            // Option and value name are joined first so that the pair is padded as one: "--port P"
            // takes 8 of the 18 columns, while "--label-printer NAME" takes 20 and moves its help
            // text two to the right.
            const std::string left = std::string(o.Name) + (o.Value ? std::string(" ") + o.Value : "");
            std::printf("  %-18s %s\n", left.c_str(), TrText(o.Help).c_str());
        }
    }
}

// Takes one command from its raw arguments to its exit status. Parse errors, --help and a wrong
// argument count end here, so a handler is not called for them.
int RunCommand(const CommandDef& def, const std::vector<std::string>& args)
{
    Result<Invocation> parsed = ParseInvocation(args, def.Options);
    if (!parsed) {
        Complain(def.Name, CoreText("%1（见 dtuctl %2 --help）", {parsed.Error(), def.Name}));
        return ExitBadInput;
    }
    Invocation& inv = *parsed;
    // ParseInvocation is given only the arguments and options, so the name is filled in here;
    // LoadDownloadInput and its helpers take it from the invocation for their complaints.
    inv.Command = def.Name;
    // Comes before the count check so that "dtuctl set --help" works although set needs two
    // arguments.
    if (inv.Help) {
        PrintCommandHelp(def);
        return ExitOk;
    }
    const size_t n = inv.Positional.size();
    // For set, whose minimum is 2, FILE alone gives n = 1 and is refused; for show, with bounds 1
    // and 1, a second file is refused. Code behind the handlers relies on this when it indexes
    // Positional, as LoadDownloadInput does with at(0).
    if (n < def.MinArgs || n > def.MaxArgs) {
        Complain(inv.Command, CoreText("参数个数不对。用法：dtuctl %1", {def.Usage}));
        return ExitBadInput;
    }
    return def.Run(inv);
}

} // namespace

// Only reads the language; installing it is left to the caller and belongs before RunDtuctl, whose
// texts go through TrText. args is filled and has been through TakeLanguageOption even when false
// is returned.
bool StartDtuctl(int argc, char** argv, std::vector<std::string>& args, std::optional<Language>& language)
{
    args = CommandLineArgs(argc, argv);
    std::string badLanguage;
    // Must come before the dispatch, because RunDtuctl takes args[0] for the command's name. A
    // wrong --lang leaves its message in badLanguage; an empty badLanguage means success.
    language = TakeLanguageOption(args, badLanguage);
    // A write beyond a file size limit fails with a message instead of ending dtuctl.
    IgnoreFileSizeSignal();
    if (badLanguage.empty())
        return true;
    std::fprintf(stderr, "dtuctl: %s\n", badLanguage.c_str());
    return false;
}

int RunDtuctl(const std::vector<std::string>& args)
{
    // Has to be the first test, as those below read args[0]. A missing command counts as wrong
    // usage, hence stderr and ExitBadInput.
    if (args.empty()) {
        PrintOverview(stderr);
        return ExitBadInput;
    }
    // Only the first argument is tested here; --help after a command's name is left to RunCommand.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintOverview(stdout);
        return ExitOk;
    }
    for (const CommandDef& def : Commands())
        if (args[0] == def.Name) {
            // The command's name is dropped, so the positional arguments start with what follows
            // it and the bounds in the table do not count it.
            const int status = RunCommand(def, std::vector<std::string>(args.begin() + 1, args.end()));
            // Results still in the stdio buffer are written out before the status goes back to the
            // caller.
            std::fflush(stdout);
            return status;
        }
    // Reached when no row matched the whole name. A translation of this format must keep its
    // single %s for the name as typed.
    std::fprintf(stderr, TrText("dtuctl: 未知命令 %s（见 dtuctl --help）\n").c_str(), args[0].c_str());
    return ExitBadInput;
}
