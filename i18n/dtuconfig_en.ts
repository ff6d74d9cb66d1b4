<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
  <context>
    <name>dtuconfig</name>
    <message>
      <source>需要用 --port 指定串口</source>
      <translation>give the serial port with --port</translation>
    </message>
    <message>
      <source>设备没有应答</source>
      <translation>the device did not answer</translation>
    </message>
    <message>
      <source>--gap 只能与 --fast 一起使用</source>
      <translation>--gap goes only with --fast</translation>
    </message>
    <message>
      <source>已停止</source>
      <translation>Stopped</translation>
    </message>
    <message>
      <source>第 %1 条命令未被设备接受：%2</source>
      <translation>Command %1 was not accepted by the device: %2</translation>
    </message>
    <message>
      <source>原因：%1</source>
      <translation>Cause: %1</translation>
    </message>
    <message>
      <source>--info 只和 --report 一起使用</source>
      <translation>--info goes only with --report</translation>
    </message>
    <message>
      <source>：</source>
      <translation>: </translation>
    </message>
    <message>
      <source>成功</source>
      <translation>succeeded</translation>
    </message>
    <message>
      <source>失败</source>
      <translation>failed</translation>
    </message>
    <message>
      <source>时间</source>
      <translation>Time</translation>
    </message>
    <message>
      <source>串口</source>
      <translation>Port</translation>
    </message>
    <message>
      <source>结果</source>
      <translation>Result</translation>
    </message>
    <message>
      <source>失败命令序号</source>
      <translation>Failed command number</translation>
    </message>
    <message>
      <source>失败命令</source>
      <translation>Failed command</translation>
    </message>
    <message>
      <source>用时(秒)</source>
      <translation>Duration (s)</translation>
    </message>
    <message>
      <source>设备信息</source>
      <translation>Device information</translation>
    </message>
    <message numerus="yes">
      <source>		另有 %1 处错误未列出
</source>
      <translation>
        <numerusform>		%1 more error not listed
</numerusform>
        <numerusform>		%1 more errors not listed
</numerusform>
      </translation>
    </message>
    <message>
      <source>变量表有错误，项目文件没有改动</source>
      <translation>the variable table has errors; the project file is unchanged</translation>
    </message>
    <message>
      <source>显示设备密钥（默认显示为 ***）</source>
      <translation>show the device key (shown as *** by default)</translation>
    </message>
    <message>
      <source>串口名，例如 ttyUSB0、/dev/ttyUSB0 或 COM3</source>
      <translation>serial port, for example ttyUSB0, /dev/ttyUSB0 or COM3</translation>
    </message>
    <message>
      <source>串口参数 波特率,校验位,数据位,停止位，例如 115200,E,8,1（默认 9600,N,8,1）</source>
      <translation>port parameters baud,parity,data bits,stop bits, for example 115200,E,8,1 (default 9600,N,8,1)</translation>
    </message>
    <message>
      <source>把收发的每段字节追加到日志文件（文本形式，设备密钥显示为 ***）</source>
      <translation>append every piece sent or received to the log file (as text, the device key as ***)</translation>
    </message>
    <message>
      <source>只为这一次改用的设备参数，可重复</source>
      <translation>a device parameter for this run only; may be repeated</translation>
    </message>
    <message>
      <source>参数名：PLCAddr PLCVar PLCBVar UploadTime CloudAddr CloudPort DeviceID DeviceKey。
数值按通讯设置页的规则换算：必须是整数，取低 16 位；上传时间限制在 6～3000；
文本以 GBK 保存，超过 49 字节的部分被截去；随后检查每个变量的地址窗口。
保存前，结果还要通过下载的检查：按保存的起始地址检查地址窗口，文本中不能有逗号、
回车或换行；不通过时什么也不写（退出状态 2）。
运行期间项目文件被锁住：同一文件上的另一个 set 等它结束，最多等 5 秒，
之后放弃，文件不变（退出状态 1）。只读的命令不受影响。
</source>
      <translation>Parameters: PLCAddr PLCVar PLCBVar UploadTime CloudAddr CloudPort DeviceID DeviceKey.
Numbers follow the communication page's rules: whole numbers, the low 16 bits kept; the
upload time is limited to 6-3000. Texts are stored in GBK, cut after 49 bytes; then every
variable's address window is checked.
Before saving, the result must also pass the download's checks: address windows by the
saved start addresses, no comma, carriage return or line feed in a text; otherwise
nothing is written (exit status 2).
While it runs the project file is locked: another set on the same file waits for it, at
most 5 seconds, then gives up with the file unchanged (exit status 1). Commands that only
read are not held up.
</translation>
    </message>
    <message>
      <source>列出项目的设备参数和变量表</source>
      <translation>list the project's device parameters and variable table</translation>
    </message>
    <message>
      <source>每个设备参数一行“名称&lt;TAB&gt;值”，空一行，然后是变量表：一行 16 个列标题，
每个变量一行，以 TAB 分隔。
</source>
      <translation>One line "NAME&lt;TAB&gt;VALUE" per device parameter, an empty line, then the variable table:
a line of the 16 column headers and one line per variable, TAB-separated.
</translation>
    </message>
    <message>
      <source>修改项目的设备参数并保存</source>
      <translation>change the project's device parameters and save it</translation>
    </message>
    <message>
      <source>输出下载配置将发送的命令</source>
      <translation>print the commands a download would send</translation>
    </message>
    <message>
      <source>原样输出每条命令的 GBK 字节和 CR LF；设备密钥显示为 ***，除非给出 --show-secrets。
--set 只改变这次输出，不改文件；参数名和换算规则见 dtuctl set --help。
</source>
      <translation>Prints every command's GBK bytes and CR LF as they are; the device key as *** unless
--show-secrets is given. --set changes this output only, not the file; for the
parameter names and rules see dtuctl set --help.
</translation>
    </message>
    <message>
      <source>导出云平台变量文件（xlsx）</source>
      <translation>export the cloud platform's variable file (xlsx)</translation>
    </message>
    <message>
      <source>有变量超出地址窗口时不导出。
</source>
      <translation>Nothing is exported while a variable lies outside its address window.
</translation>
    </message>
    <message>
      <source>导出整个变量表（xlsx 或 csv，可再导入）</source>
      <translation>export the whole variable table (xlsx or csv, to import again)</translation>
    </message>
    <message>
      <source>一行列标题（与变量列表相同的 16 列），然后每个变量一行；按扩展名写 xlsx 或 csv
（UTF-8 带 BOM，逗号分隔）。线圈地址写全，如 0X(M)20000。
</source>
      <translation>A line of column headers (the 16 columns of the variable list), then one line per
variable; xlsx or csv by the extension (UTF-8 with a BOM, comma-separated). Coil
addresses are written in full, such as 0X(M)20000.
</translation>
    </message>
    <message>
      <source>从 xlsx 或 csv 导入变量表</source>
      <translation>import the variable table from xlsx or csv</translation>
    </message>
    <message>
      <source>列按标题查找，顺序不限；必须有 变量地址、本地数据类型、变量名称 三列。每一行按新建变量
的规则检查（地址窗口取项目的设置）。有一行不通过就什么也不改：在 stderr 每个错误一行
“行号&lt;TAB&gt;列标题&lt;TAB&gt;原因”，退出状态 2。全部通过时替换变量表（--append 时追加在后面）
并保存 FILE；FILE 不存在时新建一个默认设备参数的项目。运行期间项目文件被锁住，
与 set 相同（见 dtuctl set --help）。
</source>
      <translation>Columns are found by their headers, in any order; 变量地址, 本地数据类型 and 变量名称 are
required. Every row is checked as a new variable is (address windows from the project).
If one row fails nothing changes: one line "ROW&lt;TAB&gt;HEADER&lt;TAB&gt;reason" per error on
stderr, exit status 2. When all pass the table is replaced (with --append, added to) and
FILE is saved; a FILE that does not exist becomes a new project with the default device
parameters. The project file is locked while it runs, as for set (see dtuctl set --help).
</translation>
    </message>
    <message>
      <source>追加到现有变量之后，而不是替换</source>
      <translation>add after the existing variables instead of replacing them</translation>
    </message>
    <message>
      <source>列出本机串口：串口名&lt;TAB&gt;设备名</source>
      <translation>list the machine's serial ports: NAME&lt;TAB&gt;DEVICE NAME</translation>
    </message>
    <message>
      <source>进入配置模式</source>
      <translation>enter configuration mode</translation>
    </message>
    <message>
      <source>设备没有确认时退出状态 1。
</source>
      <translation>Exit status 1 when the device does not confirm.
</translation>
    </message>
    <message>
      <source>查询设备信息</source>
      <translation>Device info</translation>
    </message>
    <message>
      <source>输出设备的回复；没有回复时退出状态 1。
</source>
      <translation>Prints the device's reply; exit status 1 without one.
</translation>
    </message>
    <message>
      <source>查询信号强度</source>
      <translation>Signal strength</translation>
    </message>
    <message>
      <source>重启设备</source>
      <translation>Reboot</translation>
    </message>
    <message>
      <source>输出设备的回复（如有）。
</source>
      <translation>Prints the device's reply, if any.
</translation>
    </message>
    <message>
      <source>把项目的配置下载到设备</source>
      <translation>download the project's configuration into the device</translation>
    </message>
    <message>
      <source>先进入配置模式</source>
      <translation>enter configuration mode first</translation>
    </message>
    <message>
      <source>下载成功后重启设备</source>
      <translation>reboot the device after a successful download</translation>
    </message>
    <message>
      <source>给报告文件追加这次下载的一行</source>
      <translation>append this download's row to the report file</translation>
    </message>
    <message>
      <source>下载后查询设备信息，写入报告</source>
      <translation>query the device information after the download, for the report</translation>
    </message>
    <message>
      <source>快速下载：读到应答即判定</source>
      <translation>fast download: decide as soon as the answer is read</translation>
    </message>
    <message>
      <source>快速下载中每条命令被接受后至少等 MS 毫秒再发下一条（默认 0）</source>
      <translation>in the fast download, wait at least MS milliseconds after each acceptance (default 0)</translation>
    </message>
    <message>
      <source>用法：dtuctl 命令 [参数]
4G 云网关（DTU）与云 PLC 的配置工具：项目文件、云平台变量文件和串口下载。

命令：
</source>
      <translation>Usage: dtuctl COMMAND [ARGUMENTS]
Configuration tool for 4G cloud gateways (DTUs) and cloud PLCs: project files, the cloud
platform's variable file and the download over a serial port.

Commands:
</translation>
    </message>
    <message>
      <source>
每个命令都有 --help。退出状态：0 成功；1 设备失败或拒绝、串口打不开或被占用、
文件写不进去（原因见 stderr）或项目文件一直被另一个 dtuctl 锁着；2 用法或输入错误
（此时不写任何文件，不向设备发送任何内容）。
</source>
      <translation>
Every command has --help. Exit status: 0 success; 1 the device failed or refused, the port
cannot be opened or is busy, a file cannot be written (see stderr) or the project file
stays locked by another dtuctl; 2 wrong usage or input (then no file is written and
nothing is sent to the device).
</translation>
    </message>
    <message>
      <source>用法：dtuctl %s
%s。

%s</source>
      <translation>Usage: dtuctl %s
%s.

%s</translation>
    </message>
    <message>
      <source>
选项：
</source>
      <translation>
Options:
</translation>
    </message>
    <message>
      <source>dtuctl: 未知命令 %s（见 dtuctl --help）
</source>
      <translation>dtuctl: unknown command %s (see dtuctl --help)
</translation>
    </message>
    <message>
      <source>请先打开串口！</source>
      <translation>Open the serial port first!</translation>
    </message>
    <message>
      <source>请先选择串口！</source>
      <translation>Choose a serial port first!</translation>
    </message>
    <message>
      <source>成功进入配置模式！</source>
      <translation>Configuration mode entered!</translation>
    </message>
    <message>
      <source>进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！</source>
      <translation>Could not enter configuration mode! The device may already be in it; or reboot it and try again!</translation>
    </message>
    <message>
      <source>下载成功！</source>
      <translation>Download succeeded!</translation>
    </message>
    <message>
      <source>下载失败！</source>
      <translation>Download failed!</translation>
    </message>
    <message>
      <source>下载已停止</source>
      <translation>Download stopped</translation>
    </message>
    <message>
      <source>停止下载</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>快速下载</source>
      <translation>Fast download</translation>
    </message>
    <message>
      <source>保存</source>
      <translation>Save</translation>
    </message>
    <message>
      <source>不保存</source>
      <translation>Don't save</translation>
    </message>
    <message>
      <source>取消</source>
      <translation>Cancel</translation>
    </message>
    <message>
      <source>是</source>
      <translation>Yes</translation>
    </message>
    <message>
      <source>否</source>
      <translation>No</translation>
    </message>
    <message>
      <source>替换</source>
      <translation>Replace</translation>
    </message>
    <message>
      <source>追加</source>
      <translation>Append</translation>
    </message>
    <message>
      <source>通讯日志</source>
      <translation>Comm log</translation>
    </message>
    <message>
      <source>十六进制</source>
      <translation>Hex</translation>
    </message>
    <message>
      <source>清空</source>
      <translation>Clear</translation>
    </message>
    <message>
      <source>保存日志…</source>
      <translation>Save log…</translation>
    </message>
    <message>
      <source>保存日志</source>
      <translation>Save log</translation>
    </message>
    <message>
      <source>文本文件 (*.txt)</source>
      <translation>Text files (*.txt)</translation>
    </message>
    <message>
      <source>无法保存日志：%1</source>
      <translation>Cannot save the log: %1</translation>
    </message>
    <message>
      <source>变量管理</source>
      <translation>Variables</translation>
    </message>
    <message>
      <source>通讯设置及下载</source>
      <translation>Communication and download</translation>
    </message>
    <message>
      <source>打开串口</source>
      <translation>Open port</translation>
    </message>
    <message>
      <source>QLM K70-4GX&amp;Y云网关&amp;QLM PX&amp;PY&amp;PZ系列云PLC 配置</source>
      <translation>QLM K70-4GX&amp;Y cloud gateway &amp; QLM PX&amp;PY&amp;PZ cloud PLC configuration</translation>
    </message>
    <message>
      <source>新建</source>
      <translation>New</translation>
    </message>
    <message>
      <source>导出云文件</source>
      <translation>Export cloud file</translation>
    </message>
    <message>
      <source>导出云平台变量文件(excel)</source>
      <translation>Export cloud variable file (excel)</translation>
    </message>
    <message>
      <source>筛选变量（任一列的文字）</source>
      <translation>Filter variables (text of any column)</translation>
    </message>
    <message>
      <source>新建变量</source>
      <translation>New variable</translation>
    </message>
    <message>
      <source>编辑变量</source>
      <translation>Edit variable</translation>
    </message>
    <message>
      <source>删除变量</source>
      <translation>Delete variable</translation>
    </message>
    <message>
      <source>PLC端参数设置</source>
      <translation>PLC side</translation>
    </message>
    <message>
      <source>波特率：</source>
      <translation>Baud:</translation>
    </message>
    <message>
      <source>数据位：</source>
      <translation>Data:</translation>
    </message>
    <message>
      <source>校验位：</source>
      <translation>Parity:</translation>
    </message>
    <message>
      <source>停止位：</source>
      <translation>Stop:</translation>
    </message>
    <message>
      <source>PLC MODBUS-RTU站号：</source>
      <translation>PLC RTU station:</translation>
    </message>
    <message>
      <source>PLC寄存器起始地址(4X)：</source>
      <translation>Register start (4X):</translation>
    </message>
    <message>
      <source>PLC线圈起始地址(0X)：</source>
      <translation>Coil start (0X):</translation>
    </message>
    <message>
      <source>云端参数设置</source>
      <translation>Cloud side</translation>
    </message>
    <message>
      <source>域名：</source>
      <translation>Server:</translation>
    </message>
    <message>
      <source>端口号：</source>
      <translation>Port:</translation>
    </message>
    <message>
      <source>设备ID：</source>
      <translation>Device ID:</translation>
    </message>
    <message>
      <source>设备密钥：</source>
      <translation>Device key:</translation>
    </message>
    <message>
      <source>设备定时上传时间：</source>
      <translation>Upload interval:</translation>
    </message>
    <message>
      <source>显示密钥</source>
      <translation>Show key</translation>
    </message>
    <message>
      <source>进入配置</source>
      <translation>Enter config</translation>
    </message>
    <message>
      <source>下载配置</source>
      <translation>Download</translation>
    </message>
    <message>
      <source>读到应答即判定，适用于应答及时的设备；设备拒绝命令时请改用普通下载</source>
      <translation>Decides as soon as the answer is read, for devices that answer promptly; if the device refuses commands, use the normal download</translation>
    </message>
    <message>
      <source>第一步</source>
      <translation>Step 1</translation>
    </message>
    <message>
      <source>第二步</source>
      <translation>Step 2</translation>
    </message>
    <message>
      <source>第三步</source>
      <translation>Step 3</translation>
    </message>
    <message>
      <source>设备返回信息</source>
      <translation>Device reply</translation>
    </message>
    <message>
      <source>数据变量个数已达到最大！</source>
      <translation>The variable table is full!</translation>
    </message>
    <message>
      <source>新建变量 %1</source>
      <translation>New variable %1</translation>
    </message>
    <message>
      <source>编辑变量 %1</source>
      <translation>Edit variable %1</translation>
    </message>
    <message>
      <source>确定删除选中的 %1 个变量？</source>
      <translation>Delete the %1 selected variables?</translation>
    </message>
    <message>
      <source>删除变量 %1</source>
      <translation>Delete variable %1</translation>
    </message>
    <message numerus="yes">
      <source>删除 %1 个变量</source>
      <translation>
        <numerusform>Delete %1 variable</numerusform>
        <numerusform>Delete %1 variables</numerusform>
      </translation>
    </message>
    <message>
      <source>版本V1.1 20210727</source>
      <translation>Version V1.1 20210727</translation>
    </message>
    <message>
      <source>关闭串口</source>
      <translation>Close port</translation>
    </message>
    <message>
      <source>串口已断开：%1</source>
      <translation>Serial port disconnected: %1</translation>
    </message>
    <message>
      <source>编辑</source>
      <translation>Edit</translation>
    </message>
    <message>
      <source>撤销</source>
      <translation>Undo</translation>
    </message>
    <message>
      <source>重做</source>
      <translation>Redo</translation>
    </message>
    <message>
      <source>批量添加…</source>
      <translation>Add a series…</translation>
    </message>
    <message numerus="yes">
      <source>移动 %1 个变量</source>
      <translation>
        <numerusform>Move %1 variable</numerusform>
        <numerusform>Move %1 variables</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>显示 %1 / %2 个变量</source>
      <translation>
        <numerusform>Showing %1 / %2 variable</numerusform>
        <numerusform>Showing %1 / %2 variables</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>上移 %1 个变量</source>
      <translation>
        <numerusform>Move up %1 variable</numerusform>
        <numerusform>Move up %1 variables</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>下移 %1 个变量</source>
      <translation>
        <numerusform>Move down %1 variable</numerusform>
        <numerusform>Move down %1 variables</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>剪切 %1 个变量</source>
      <translation>
        <numerusform>Cut %1 variable</numerusform>
        <numerusform>Cut %1 variables</numerusform>
      </translation>
    </message>
    <message>
      <source>粘贴失败，没有变量被粘贴：</source>
      <translation>Paste failed; no variable was pasted:</translation>
    </message>
    <message numerus="yes">
      <source>粘贴 %1 个变量</source>
      <translation>
        <numerusform>Paste %1 variable</numerusform>
        <numerusform>Paste %1 variables</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>批量添加 %1 个变量</source>
      <translation>
        <numerusform>Add %1 variable in a series</numerusform>
        <numerusform>Add %1 variables in a series</numerusform>
      </translation>
    </message>
    <message>
      <source>项目已修改，是否保存？</source>
      <translation>The project has changed. Save it?</translation>
    </message>
    <message>
      <source>新建文件</source>
      <translation>New file</translation>
    </message>
    <message>
      <source>打开文件</source>
      <translation>Open file</translation>
    </message>
    <message>
      <source>无法打开项目文件“%1”：
%2</source>
      <translation>Cannot open the project file “%1”:
%2</translation>
    </message>
    <message>
      <source>保存项目文件“%1”失败：
%2</source>
      <translation>Saving the project file “%1” failed:
%2</translation>
    </message>
    <message>
      <source>保存文件为</source>
      <translation>Save file as</translation>
    </message>
    <message>
      <source>另存文件为</source>
      <translation>Save file as</translation>
    </message>
    <message>
      <source>文件已存在，是否覆盖？</source>
      <translation>The file exists. Replace it?</translation>
    </message>
    <message>
      <source>启动 Excel 出错, 可能是没有安装Excel.</source>
      <translation>Error starting Excel; Excel may not be installed.</translation>
    </message>
    <message>
      <source>导出云文件“%1”失败：
%2</source>
      <translation>Exporting the cloud file “%1” failed:
%2</translation>
    </message>
    <message>
      <source>云文件导出成功！</source>
      <translation>Cloud file exported!</translation>
    </message>
    <message>
      <source>变量表 (*.xlsx *.csv);;Excel 工作簿 (*.xlsx);;CSV 文件 (*.csv)</source>
      <translation>Variable tables (*.xlsx *.csv);;Excel workbooks (*.xlsx);;CSV files (*.csv)</translation>
    </message>
    <message>
      <source>Excel 工作簿 (*.xlsx);;CSV 文件（UTF-8） (*.csv)</source>
      <translation>Excel workbooks (*.xlsx);;CSV files (UTF-8) (*.csv)</translation>
    </message>
    <message>
      <source>导入变量表</source>
      <translation>Import variable table</translation>
    </message>
    <message>
      <source>无法读取变量表“%1”：
%2</source>
      <translation>Cannot read the variable table “%1”:
%2</translation>
    </message>
    <message numerus="yes">
      <source>变量表中已有 %1 个变量。导入的变量是替换它们，还是追加在后面？</source>
      <translation>
        <numerusform>The table holds %1 variable. Do the imported ones replace it or follow it?</numerusform>
        <numerusform>The table holds %1 variables. Do the imported ones replace them or follow them?</numerusform>
      </translation>
    </message>
    <message>
      <source>变量表“%1”有错误，没有导入任何变量：</source>
      <translation>The variable table “%1” has errors; nothing was imported:</translation>
    </message>
    <message numerus="yes">
      <source>导入 %1 个变量（追加）</source>
      <translation>
        <numerusform>Import %1 variable (append)</numerusform>
        <numerusform>Import %1 variables (append)</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>导入 %1 个变量（替换）</source>
      <translation>
        <numerusform>Import %1 variable (replace)</numerusform>
        <numerusform>Import %1 variables (replace)</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>已导入 %1 个变量。</source>
      <translation>
        <numerusform>Imported %1 variable.</numerusform>
        <numerusform>Imported %1 variables.</numerusform>
      </translation>
    </message>
    <message>
      <source>
忽略了不认识的列：%1</source>
      <translation>
Ignored unknown columns: %1</translation>
    </message>
    <message>
      <source>、</source>
      <translation>, </translation>
    </message>
    <message>
      <source>导出变量表</source>
      <translation>Export variable table</translation>
    </message>
    <message>
      <source>导出变量表“%1”失败：
%2</source>
      <translation>Exporting the variable table “%1” failed:
%2</translation>
    </message>
    <message numerus="yes">
      <source>已导出 %1 个变量到“%2”。</source>
      <translation>
        <numerusform>Exported %1 variable to “%2”.</numerusform>
        <numerusform>Exported %1 variables to “%2”.</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>将创建 %1 个变量</source>
      <translation>
        <numerusform>%1 variable will be created</numerusform>
        <numerusform>%1 variables will be created</numerusform>
      </translation>
    </message>
    <message>
      <source>无法创建：变量个数将超过 %1</source>
      <translation>Cannot create: there would be more than %1 variables</translation>
    </message>
    <message>
      <source>无法创建：第 %1 个变量（%2）</source>
      <translation>Cannot create: variable %1 (%2)</translation>
    </message>
    <message>
      <source>的地址 %1 超过范围 %2~%3</source>
      <translation> has the address %1 outside %2~%3</translation>
    </message>
    <message>
      <source>的变量名称为空</source>
      <translation> has an empty name</translation>
    </message>
    <message>
      <source>的变量名称超过 %1 字节</source>
      <translation> has a name longer than %1 bytes</translation>
    </message>
    <message>
      <source>的对接名称 %1 超过 %2 字节</source>
      <translation> has the link name %1 longer than %2 bytes</translation>
    </message>
    <message>
      <source>的变量名称已经存在</source>
      <translation> has a name that exists already</translation>
    </message>
    <message>
      <source>批量添加变量</source>
      <translation>Add a series of variables</translation>
    </message>
    <message>
      <source>数量：</source>
      <translation>Count:</translation>
    </message>
    <message>
      <source>地址步长：</source>
      <translation>Address step:</translation>
    </message>
    <message>
      <source>确定</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>第一个变量：</source>
      <translation>First variable: </translation>
    </message>
    <message>
      <source>接在此变量之后：</source>
      <translation>After this variable: </translation>
    </message>
    <message>
      <source>%1　%2　对接名称 %3</source>
      <translation>%1  %2  link name %3</translation>
    </message>
    <message>
      <source>4X（D)  无符号32位</source>
      <translation>4X(D)  unsigned 32</translation>
    </message>
    <message>
      <source>4X（D)  有符号32位</source>
      <translation>4X(D)  signed 32</translation>
    </message>
    <message>
      <source>未定义(%1)</source>
      <translation>undefined (%1)</translation>
    </message>
    <message>
      <source>修改变量</source>
      <translation>Edit variable</translation>
    </message>
    <message>
      <source>数据类型</source>
      <translation>Data type</translation>
    </message>
    <message>
      <source>0X（M)         位变量</source>
      <translation>0X(M)         bit</translation>
    </message>
    <message>
      <source>4X（D)  无符号16位</source>
      <translation>4X(D)  unsigned 16</translation>
    </message>
    <message>
      <source>4X（D)  有符号16位</source>
      <translation>4X(D)  signed 16</translation>
    </message>
    <message>
      <source>变量地址</source>
      <translation>Address</translation>
    </message>
    <message>
      <source>数据格式</source>
      <translation>Format</translation>
    </message>
    <message>
      <source>无小数</source>
      <translation>none</translation>
    </message>
    <message>
      <source>1位小数</source>
      <translation>1 place</translation>
    </message>
    <message>
      <source>2位小数</source>
      <translation>2 places</translation>
    </message>
    <message>
      <source>3位小数</source>
      <translation>3 places</translation>
    </message>
    <message>
      <source>4位小数</source>
      <translation>4 places</translation>
    </message>
    <message>
      <source>对接名称</source>
      <translation>Link name</translation>
    </message>
    <message>
      <source>变量名称</source>
      <translation>Name</translation>
    </message>
    <message>
      <source>读写类型</source>
      <translation>Access</translation>
    </message>
    <message>
      <source>只读</source>
      <translation>R</translation>
    </message>
    <message>
      <source>读写</source>
      <translation>R/W</translation>
    </message>
    <message>
      <source>存储方式</source>
      <translation>Storage</translation>
    </message>
    <message>
      <source>不存储</source>
      <translation>no</translation>
    </message>
    <message>
      <source>存储</source>
      <translation>yes</translation>
    </message>
    <message>
      <source>安全配置</source>
      <translation>Safety</translation>
    </message>
    <message>
      <source>不启用</source>
      <translation>off</translation>
    </message>
    <message>
      <source>启用</source>
      <translation>on</translation>
    </message>
    <message>
      <source>单位</source>
      <translation>Unit</translation>
    </message>
    <message>
      <source>线性换算</source>
      <translation>Scaling</translation>
    </message>
    <message>
      <source>采集周期</source>
      <translation>Period</translation>
    </message>
    <message>
      <source>分钟</source>
      <translation>min</translation>
    </message>
    <message>
      <source>输入最小值</source>
      <translation>In min</translation>
    </message>
    <message>
      <source>输入最大值</source>
      <translation>In max</translation>
    </message>
    <message>
      <source>输出最小值</source>
      <translation>Out min</translation>
    </message>
    <message>
      <source>输出最大值</source>
      <translation>Out max</translation>
    </message>
    <message>
      <source>输出数据类型</source>
      <translation>Out type</translation>
    </message>
    <message>
      <source>整数</source>
      <translation>integer</translation>
    </message>
    <message>
      <source>浮点数</source>
      <translation>float</translation>
    </message>
    <message>
      <source>%1位小数</source>
      <translation>%1 places</translation>
    </message>
    <message>
      <source>读写(%1)</source>
      <translation>R/W (%1)</translation>
    </message>
    <message>
      <source>启用(%1)</source>
      <translation>on (%1)</translation>
    </message>
    <message>
      <source>存储(%1)</source>
      <translation>yes (%1)</translation>
    </message>
    <message>
      <source>浮点数(%1)</source>
      <translation>float (%1)</translation>
    </message>
    <message>
      <source>变量地址超过范围，请修改！</source>
      <translation>The address is out of range; please change it!</translation>
    </message>
    <message>
      <source>变量地址错误！</source>
      <translation>Address error!</translation>
    </message>
    <message>
      <source>变量名称不允许为空，请修改！</source>
      <translation>The name must not be empty; please change it!</translation>
    </message>
    <message>
      <source>变量名称错误！</source>
      <translation>Name error!</translation>
    </message>
    <message>
      <source>变量名称已经存在，请修改！</source>
      <translation>The name exists already; please change it!</translation>
    </message>
    <message>
      <source>必须是数字，请修改！</source>
      <translation> must be a number; please change it!</translation>
    </message>
    <message>
      <source>线性换算错误！</source>
      <translation>Scaling error!</translation>
    </message>
    <message>
      <source>本地数据类型</source>
      <translation>Type</translation>
    </message>
    <message>
      <source>小数位数</source>
      <translation>Decimals</translation>
    </message>
    <message>
      <source>变量单位</source>
      <translation>Unit</translation>
    </message>
    <message>
      <source>启用安全配置</source>
      <translation>Safety</translation>
    </message>
    <message>
      <source>启用线性换算</source>
      <translation>Scaling</translation>
    </message>
    <message>
      <source>中文</source>
      <translation>中文</translation>
    </message>
    <message>
      <source>无法保存语言设置：%1</source>
      <translation>Cannot keep the language choice: %1</translation>
    </message>
    <message>
      <source>所选的语言在程序重新启动后使用。现在重新启动吗？</source>
      <translation>The chosen language is used once the program starts again. Restart now?</translation>
    </message>
    <message>
      <source>连接变量（地址范围：%1~%2）</source>
      <translation>Address (range: %1~%2)</translation>
    </message>
    <message>
      <source>位变量</source>
      <translation>bit</translation>
    </message>
    <message>
      <source>无符号16位</source>
      <translation>unsigned 16</translation>
    </message>
    <message>
      <source>有符号16位</source>
      <translation>signed 16</translation>
    </message>
    <message>
      <source>无符号32位</source>
      <translation>unsigned 32</translation>
    </message>
    <message>
      <source>有符号32位</source>
      <translation>signed 32</translation>
    </message>
    <message>
      <source>线圈</source>
      <translation>coil</translation>
    </message>
    <message>
      <source>无符号16位整数</source>
      <translation>unsigned 16-bit</translation>
    </message>
    <message>
      <source>有符号16位整数</source>
      <translation>signed 16-bit</translation>
    </message>
    <message>
      <source>无符号32位整数</source>
      <translation>unsigned 32-bit</translation>
    </message>
    <message>
      <source>有符号32位整数</source>
      <translation>signed 32-bit</translation>
    </message>
    <message>
      <source>%1分钟</source>
      <translation>%1 min</translation>
    </message>
    <message>
      <source>原因</source>
      <translation>Reason</translation>
    </message>
    <message>
      <source>确定重启设备？</source>
      <translation>Reboot the device?</translation>
    </message>
    <message>
      <source>-变量表.xlsx</source>
      <translation>-variables.xlsx</translation>
    </message>
    <message>
      <source>的变量单位超过 %1 字节</source>
      <translation> has a unit longer than %1 bytes</translation>
    </message>
    <message>
      <source>的采集周期超过 %1 字节</source>
      <translation> has a period longer than %1 bytes</translation>
    </message>
    <message>
      <source>按变量表从 PLC 读取每个变量（MODBUS-RTU）</source>
      <translation>read every variable of the table from the PLC (MODBUS-RTU)</translation>
    </message>
    <message>
      <source>像网关一样读取：位变量用功能码 01 读线圈，其余用功能码 03 读保持寄存器，32 位类型占两个
寄存器；地址连续的变量合并为一次请求（最多 125 个寄存器或 2000 个线圈）。每次请求等待
应答 --timeout 毫秒（默认 500），无应答或校验错误时重发一次。每个变量输出一行：
变量名称&lt;TAB&gt;变量地址&lt;TAB&gt;原始值&lt;TAB&gt;值&lt;TAB&gt;状态（正常，或 02 非法数据地址、无应答、校验错误…）；
值按小数位数换算，启用线性换算时再按输入/输出范围换算。站号默认取项目的 PLC 站号，
串口参数默认取项目的 PLC 端串口设置。全部读到时退出状态 0，有变量读取失败时 1
（stderr 给出个数），输入错误时 2。
</source>
      <translation>Reads as the gateway does: bit variables with function 01 (coils), the others with
function 03 (holding registers), a 32-bit type taking two registers; variables at
consecutive addresses go into one request (at most 125 registers or 2000 coils). Each
request waits --timeout milliseconds for its answer (default 500) and is sent once more
after no answer or a checksum error. One line per variable:
NAME&lt;TAB&gt;ADDRESS&lt;TAB&gt;RAW&lt;TAB&gt;VALUE&lt;TAB&gt;STATUS (正常, or 02 非法数据地址, 无应答, 校验错误…);
the value is scaled by the decimals, and by the input/output ranges when scaling is on.
The station defaults to the project's PLC station, the port parameters to the project's
PLC-side serial settings. Exit status 0 when all were read, 1 when some could not be
(stderr gives the count), 2 on an input error.
</translation>
    </message>
    <message>
      <source>PLC 的 MODBUS 站号 1～247（默认取项目的站号）</source>
      <translation>the PLC's MODBUS station 1–247 (default: the project's)</translation>
    </message>
    <message>
      <source>32 位值的字序：high-first 高字在前（默认）或 low-first 低字在前</source>
      <translation>word order of 32-bit values: high-first (default) or low-first</translation>
    </message>
    <message>
      <source>每次请求等待应答的毫秒数（默认 500）</source>
      <translation>milliseconds each request waits for its answer (default 500)</translation>
    </message>
    <message>
      <source>第 %1/%2 条</source>
      <translation>command %1/%2</translation>
    </message>
    <message>
      <source>，剩余约 %1 分 %2 秒</source>
      <translation>, about %1 min %2 s left</translation>
    </message>
    <message>
      <source>，剩余约 %1 秒</source>
      <translation>, about %1 s left</translation>
    </message>
    <message>
      <source>变量地址不是整数</source>
      <translation>the address is not a whole number</translation>
    </message>
    <message>
      <source>变量地址超过范围</source>
      <translation>the address is out of range</translation>
    </message>
    <message>
      <source>变量名称为空</source>
      <translation>the name is empty</translation>
    </message>
    <message>
      <source>变量名称已经存在</source>
      <translation>the name exists already</translation>
    </message>
    <message>
      <source>必须是数字</source>
      <translation> must be a number</translation>
    </message>
    <message>
      <source>第 %1 行（%2）：</source>
      <translation>Row %1 (%2): </translation>
    </message>
    <message>
      <source>，另有未列出的</source>
      <translation>, more not listed</translation>
    </message>
    <message numerus="yes">
      <source>（共 %1 行有误%2）：</source>
      <translation>
        <numerusform> (%1 row with errors%2):</numerusform>
        <numerusform> (%1 rows with errors%2):</numerusform>
      </translation>
    </message>
    <message>
      <source>本地数据类型可以是：%1
</source>
      <translation>本地数据类型 (Type) may be: %1
</translation>
    </message>
    <message>
      <source>文件(&amp;F)</source>
      <translation>&amp;File</translation>
    </message>
    <message>
      <source>新建(&amp;N)…</source>
      <translation>&amp;New…</translation>
    </message>
    <message>
      <source>打开(&amp;O)…</source>
      <translation>&amp;Open…</translation>
    </message>
    <message>
      <source>保存(&amp;S)</source>
      <translation>&amp;Save</translation>
    </message>
    <message>
      <source>另存为(&amp;A)…</source>
      <translation>Save &amp;As…</translation>
    </message>
    <message>
      <source>导出云文件(&amp;X)…</source>
      <translation>E&amp;xport cloud file…</translation>
    </message>
    <message>
      <source>导入变量表(&amp;I)…</source>
      <translation>&amp;Import variable table…</translation>
    </message>
    <message>
      <source>导出变量表(&amp;T)…</source>
      <translation>Export variable &amp;table…</translation>
    </message>
    <message>
      <source>最近打开的文件(&amp;R)</source>
      <translation>&amp;Recent files</translation>
    </message>
    <message>
      <source>退出(&amp;Q)</source>
      <translation>&amp;Quit</translation>
    </message>
    <message>
      <source>关于(&amp;A)</source>
      <translation>&amp;About</translation>
    </message>
    <message>
      <source>版本信息(&amp;V)</source>
      <translation>&amp;Version</translation>
    </message>
    <message>
      <source>语言(&amp;L)</source>
      <translation>&amp;Language</translation>
    </message>
    <message>
      <source>正在读取PLC，请先停止读取！</source>
      <translation>Reading the PLC; stop the reading first!</translation>
    </message>
    <message>
      <source>编辑(&amp;E)</source>
      <translation>&amp;Edit</translation>
    </message>
    <message>
      <source>剪切(&amp;T)</source>
      <translation>Cu&amp;t</translation>
    </message>
    <message>
      <source>复制(&amp;C)</source>
      <translation>&amp;Copy</translation>
    </message>
    <message>
      <source>粘贴(&amp;P)</source>
      <translation>&amp;Paste</translation>
    </message>
    <message>
      <source>新建变量(&amp;N)…</source>
      <translation>&amp;New variable…</translation>
    </message>
    <message>
      <source>编辑变量(&amp;M)</source>
      <translation>&amp;Edit variable</translation>
    </message>
    <message>
      <source>批量添加(&amp;B)…</source>
      <translation>Add a &amp;series of variables…</translation>
    </message>
    <message>
      <source>删除变量(&amp;D)</source>
      <translation>&amp;Delete variable</translation>
    </message>
    <message>
      <source>上移(&amp;U)</source>
      <translation>Move &amp;up</translation>
    </message>
    <message>
      <source>下移(&amp;W)</source>
      <translation>Move do&amp;wn</translation>
    </message>
    <message>
      <source>全选(&amp;L)</source>
      <translation>Select a&amp;ll</translation>
    </message>
    <message>
      <source>筛选变量(&amp;F)</source>
      <translation>&amp;Filter variables</translation>
    </message>
    <message>
      <source>清空筛选后才能移动</source>
      <translation>Clear the filter to move rows</translation>
    </message>
    <message numerus="yes">
      <source>已添加 %1 个变量，其中 %2 个被筛选隐藏</source>
      <translation>
        <numerusform>Added %1 variable; hidden by the filter: %2</numerusform>
        <numerusform>Added %1 variables; hidden by the filter: %2</numerusform>
      </translation>
    </message>
    <message>
      <source>通讯日志（Ctrl+L）</source>
      <translation>Communication log (Ctrl+L)</translation>
    </message>
    <message>
      <source>域名</source>
      <translation>Server</translation>
    </message>
    <message>
      <source>端口号</source>
      <translation>Port</translation>
    </message>
    <message>
      <source>设备ID</source>
      <translation>Device ID</translation>
    </message>
    <message>
      <source>设备密钥</source>
      <translation>Device key</translation>
    </message>
    <message>
      <source>站号 0 为广播地址，PLC 不会应答</source>
      <translation>Station 0 is the broadcast address; no PLC answers</translation>
    </message>
    <message numerus="yes">
      <source>共 %1 行有误，没有修改任何变量：</source>
      <translation>
        <numerusform>%1 row has errors; no variable was changed:</numerusform>
        <numerusform>%1 rows have errors; no variable was changed:</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>修改 %1 个变量</source>
      <translation>
        <numerusform>Edit %1 variable</numerusform>
        <numerusform>Edit %1 variables</numerusform>
      </translation>
    </message>
    <message>
      <source>读取PLC(&amp;R)</source>
      <translation>&amp;Read PLC</translation>
    </message>
    <message>
      <source>停止读取PLC(&amp;R)</source>
      <translation>Stop &amp;reading PLC</translation>
    </message>
    <message>
      <source>工具(&amp;T)</source>
      <translation>&amp;Tools</translation>
    </message>
    <message>
      <source>32位数据低字在前(&amp;L)</source>
      <translation>32-bit data &amp;low word first</translation>
    </message>
    <message>
      <source>PLC MODBUS-RTU站号 %1 不在 1~247 之内，无法读取PLC！</source>
      <translation>PLC MODBUS-RTU station %1 is not within 1~247; cannot read the PLC!</translation>
    </message>
    <message>
      <source>读取已停止</source>
      <translation>Reading stopped</translation>
    </message>
    <message numerus="yes">
      <source>读取完成：%1 个变量中 %2 个读取失败</source>
      <translation>
        <numerusform>Read: %2 of %1 variable failed</numerusform>
        <numerusform>Read: %2 of %1 variables failed</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>读取完成：%1 个变量</source>
      <translation>
        <numerusform>Read: %1 variable</numerusform>
        <numerusform>Read: %1 variables</numerusform>
      </translation>
    </message>
    <message>
      <source>（无）</source>
      <translation>(none)</translation>
    </message>
    <message>
      <source>项目文件“%1”已不存在，已从最近打开的文件中移除。</source>
      <translation>The project file “%1” is gone; it was taken off the recent files.</translation>
    </message>
    <message>
      <source>（不修改）</source>
      <translation>(unchanged)</translation>
    </message>
    <message>
      <source>修改</source>
      <translation>Change</translation>
    </message>
    <message>
      <source>只修改选为新值的项；“（不修改）”的项各变量保持原值。</source>
      <translation>Only items given a new value change; items left “(unchanged)” keep each variable's value.</translation>
    </message>
    <message>
      <source>选中的变量中有位变量，位变量没有小数位数</source>
      <translation>The selection holds bit variables, which have no decimals</translation>
    </message>
    <message>
      <source>当前值</source>
      <translation>Current value</translation>
    </message>
    <message>
      <source>需要用 --db 指定数据库（SQLite 文件或 postgresql://…）</source>
      <translation>give the database with --db (an SQLite file or postgresql://…)</translation>
    </message>
    <message>
      <source>下载中</source>
      <translation>downloading</translation>
    </message>
    <message>
      <source>槽位</source>
      <translation>Slot</translation>
    </message>
    <message>
      <source>状态</source>
      <translation>State</translation>
    </message>
    <message>
      <source>工作清单行</source>
      <translation>Worklist row</translation>
    </message>
    <message>
      <source>上次结果</source>
      <translation>Last result</translation>
    </message>
    <message>
      <source>通过/失败</source>
      <translation>Passed/failed</translation>
    </message>
    <message>
      <source>已使用</source>
      <translation>used</translation>
    </message>
    <message>
      <source>已退回</source>
      <translation>returned</translation>
    </message>
    <message>
      <source>已作废</source>
      <translation>burnt</translation>
    </message>
    <message>
      <source>重新下载</source>
      <translation>downloaded again</translation>
    </message>
    <message>
      <source>工位</source>
      <translation>Station</translation>
    </message>
    <message>
      <source>行的去向</source>
      <translation>Row fate</translation>
    </message>
    <message>
      <source>项目SHA-256</source>
      <translation>Project SHA-256</translation>
    </message>
    <message>
      <source>项目文件</source>
      <translation>Project file</translation>
    </message>
    <message>
      <source>工具版本</source>
      <translation>Tool version</translation>
    </message>
    <message>
      <source>密钥SHA-256</source>
      <translation>Key SHA-256</translation>
    </message>
    <message>
      <source>--station 的名称不能为空，也不能含有 /</source>
      <translation>the --station name must not be empty or hold /</translation>
    </message>
    <message>
      <source>生产下载：多个串口同时下载，每台设备取工作清单的下一行</source>
      <translation>production download: several ports at once, each unit taking the worklist's next row</translation>
    </message>
    <message>
      <source>数据库：SQLite 文件路径或 postgresql://…</source>
      <translation>database: an SQLite file path or postgresql://…</translation>
    </message>
    <message>
      <source>槽位名称和它的串口，可重复</source>
      <translation>a slot's name and its serial port; may be repeated</translation>
    </message>
    <message>
      <source>工作清单来源：数据库（默认）或先导入的 CSV 文件</source>
      <translation>worklist source: the database (default) or a CSV file imported first</translation>
    </message>
    <message>
      <source>工位名称，写入记录（默认本机名）</source>
      <translation>station name, written into the record (default: the host name)</translation>
    </message>
    <message>
      <source>快速下载中每条命令被接受后至少等 MS 毫秒</source>
      <translation>in the fast download, wait at least MS milliseconds after each acceptance</translation>
    </message>
    <message>
      <source>已有成功记录的设备也取新的一行</source>
      <translation>units with a successful record take a new row too</translation>
    </message>
    <message>
      <source>N 台设备之后结束</source>
      <translation>end after N units</translation>
    </message>
    <message>
      <source>每个槽位的通讯日志追加到 DIR/槽位名.log（密钥显示为 ***）</source>
      <translation>append each slot's communication log to DIR/SLOT.log (the key as ***)</translation>
    </message>
    <message>
      <source>串口参数 波特率,校验位,数据位,停止位（默认取自项目的 PLC 端串口设置）</source>
      <translation>port parameters baud,parity,data bits,stop bits (default: the project's PLC-side serial settings)</translation>
    </message>
    <message>
      <source>把工作清单（CSV）导入数据库</source>
      <translation>import the worklist (CSV) into the database</translation>
    </message>
    <message>
      <source>CSV（UTF-8 带或不带 BOM，或 GBK）有 DeviceID 和 DeviceKey 两列，其他列可以是 dtuctl set 的
任一参数名。每个值按 set 的规则检查；DeviceID 在文件中或与数据库重复时什么也不导入，
每个问题一行“第 N 行，列：原因”，退出状态 2。
</source>
      <translation>A CSV (UTF-8 with or without a BOM, or GBK) with the columns DeviceID and DeviceKey; other
columns may be any parameter name of dtuctl set. Every value is checked by set's rules; a
DeviceID repeated in the file or found in the database imports nothing, with one line
"第 N 行，COLUMN：reason" per problem, exit status 2.
</translation>
    </message>
    <message>
      <source>生产下载(&amp;P)…</source>
      <translation>&amp;Production download…</translation>
    </message>
    <message>
      <source>请先保存项目：生产下载使用保存的项目文件。</source>
      <translation>Save the project first: the production download uses the saved project file.</translation>
    </message>
    <message>
      <source>通过 %1  失败 %2</source>
      <translation>passed %1  failed %2</translation>
    </message>
    <message>
      <source>生产下载 - </source>
      <translation>Production download - </translation>
    </message>
    <message>
      <source>SQLite 文件，或 postgresql://用户@主机/库名（多个工位共用）</source>
      <translation>an SQLite file, or postgresql://user@host/database (shared by several stations)</translation>
    </message>
    <message>
      <source>浏览…</source>
      <translation>Browse…</translation>
    </message>
    <message>
      <source>数据库：</source>
      <translation>Database:</translation>
    </message>
    <message>
      <source>devices.csv：DeviceID、DeviceKey 及其他参数列</source>
      <translation>devices.csv: DeviceID, DeviceKey and other parameter columns</translation>
    </message>
    <message>
      <source>导入工作清单</source>
      <translation>Import worklist</translation>
    </message>
    <message>
      <source>工作清单：</source>
      <translation>Worklist:</translation>
    </message>
    <message>
      <source>每行一个槽位：名称=串口，例如
A=/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.1:1.0-port0</source>
      <translation>One slot per line: NAME=PORT, for example
A=/dev/serial/by-path/pci-0000:00:14.0-usb-0:1.1:1.0-port0</translation>
    </message>
    <message>
      <source>槽位：</source>
      <translation>Slots:</translation>
    </message>
    <message>
      <source>工位名称：</source>
      <translation>Station:</translation>
    </message>
    <message>
      <source>下载后重启设备</source>
      <translation>Reboot after the download</translation>
    </message>
    <message>
      <source>已下载过的设备也取新的一行</source>
      <translation>A unit downloaded before also takes a new row</translation>
    </message>
    <message>
      <source>开始</source>
      <translation>Start</translation>
    </message>
    <message>
      <source>停止</source>
      <translation>Stop</translation>
    </message>
    <message>
      <source>数据库</source>
      <translation>Database</translation>
    </message>
    <message>
      <source>工作清单</source>
      <translation>Worklist</translation>
    </message>
    <message>
      <source>工作清单未导入：</source>
      <translation>The worklist was not imported:</translation>
    </message>
    <message numerus="yes">
      <source>已导入 %1 行；工作清单剩余 %2 行</source>
      <translation>
        <numerusform>Imported %1 row; worklist rows left: %2</numerusform>
        <numerusform>Imported %1 rows; worklist rows left: %2</numerusform>
      </translation>
    </message>
    <message>
      <source>工位名称不能为空，也不能含有 /</source>
      <translation>The station name must not be empty or hold /</translation>
    </message>
    <message>
      <source>正在停止…</source>
      <translation>Stopping…</translation>
    </message>
    <message>
      <source>工作清单剩余 %1 行（已使用 %2，作废 %3）</source>
      <translation>Worklist rows left: %1 (%2 used, %3 burnt)</translation>
    </message>
    <message>
      <source>PLC端参数设置无效（串口参数不在可选范围内），请检查！</source>
      <translation>The PLC serial settings are invalid (a serial parameter is not one of the choices); please check them!</translation>
    </message>
    <message>
      <source>变量“%1”的%2中含有逗号、回车、换行或零字节，设备无法接收，请修改！</source>
      <translation>The %2 of the variable “%1” holds a comma, CR, LF or zero byte, which the device cannot take; please change it!</translation>
    </message>
    <message>
      <source>%1中含有逗号、回车、换行或零字节，设备无法接收，请修改！</source>
      <translation>%1 holds a comma, CR, LF or zero byte, which the device cannot take; please change it!</translation>
    </message>
    <message>
      <source>第 %1/%2 条命令 %3：%4</source>
      <translation>Command %1/%2 %3: %4</translation>
    </message>
    <message>
      <source>设备拒绝（返回 ERROR）</source>
      <translation>refused by the device (it answered ERROR)</translation>
    </message>
    <message>
      <source>发送三次均无应答</source>
      <translation>no answer to three sendings</translation>
    </message>
    <message>
      <source>串口已断开</source>
      <translation>the serial port was disconnected</translation>
    </message>
    <message>
      <source>已取消</source>
      <translation>cancelled</translation>
    </message>
    <message>
      <source>设备已接受 %1 条命令（共 %2 条）</source>
      <translation>The device accepted %1 of %2 commands</translation>
    </message>
    <message>
      <source>串行口:“%1”- 不能打开串行口(%2)</source>
      <translation>Serial port “%1”: cannot open the serial port (%2)</translation>
    </message>
    <message>
      <source>拒绝访问，或端口已被占用</source>
      <translation>access denied, or the port is in use</translation>
    </message>
    <message>
      <source>端口不存在</source>
      <translation>no such port</translation>
    </message>
    <message>
      <source>参数错误：%1</source>
      <translation>bad parameters: %1</translation>
    </message>
    <message>
      <source>弱</source>
      <translation>weak</translation>
    </message>
    <message>
      <source>一般</source>
      <translation>fair</translation>
    </message>
    <message>
      <source>良好</source>
      <translation>good</translation>
    </message>
    <message>
      <source>极好</source>
      <translation>excellent</translation>
    </message>
    <message>
      <source>信号强度 %1（未知）</source>
      <translation>Signal %1 (unknown)</translation>
    </message>
    <message>
      <source>信号强度 %1（约 %2 dBm，%3）</source>
      <translation>Signal %1 (≈ %2 dBm, %3)</translation>
    </message>
    <message>
      <source>发送</source>
      <translation>TX</translation>
    </message>
    <message>
      <source>接收</source>
      <translation>RX</translation>
    </message>
    <message>
      <source>不是普通文件</source>
      <translation>not a regular file</translation>
    </message>
    <message>
      <source>没有指定文件名</source>
      <translation>No file name given</translation>
    </message>
    <message>
      <source>无法创建文件 %1：%2</source>
      <translation>Cannot create the file %1: %2</translation>
    </message>
    <message>
      <source>无法保存到 %1：%2</source>
      <translation>Cannot save to %1: %2</translation>
    </message>
    <message>
      <source>文件 %1 是只读的，它的权限表明它应保持原样，所以没有改动它。要保存，请先允许写入它，或另存为其他文件</source>
      <translation>The file %1 is read-only: its permissions say it is to stay as it is, so it was not changed. To save, allow writing to it first, or save as another file</translation>
    </message>
    <message>
      <source>写入文件 %1 失败：%2</source>
      <translation>Writing the file %1 failed: %2</translation>
    </message>
    <message>
      <source>无法保存文件 %1：%2</source>
      <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
      <source>没有可保存的临时文件</source>
      <translation>No temporary file to save</translation>
    </message>
    <message>
      <source>无法打开文件 %1：%2</source>
      <translation>Cannot open the file %1: %2</translation>
    </message>
    <message>
      <source>读取文件 %1 失败：%2</source>
      <translation>Reading the file %1 failed: %2</translation>
    </message>
    <message>
      <source>文件 %1 是只读的，它的属性表明它应保持原样，所以没有改动它。要保存，请先去掉只读属性，或另存为其他文件</source>
      <translation>The file %1 is read-only: its attributes say it is to stay as it is, so it was not changed. To save, clear its read-only attribute first, or save as another file</translation>
    </message>
    <message>
      <source>错误 %1</source>
      <translation>error %1</translation>
    </message>
    <message>
      <source>已结束</source>
      <translation>Ended</translation>
    </message>
    <message>
      <source>等待设备</source>
      <translation>Waiting for a unit</translation>
    </message>
    <message>
      <source>读取设备信息</source>
      <translation>Reading the device information</translation>
    </message>
    <message>
      <source>下载中 %1%</source>
      <translation>Downloading %1%</translation>
    </message>
    <message>
      <source>通过</source>
      <translation>Passed</translation>
    </message>
    <message>
      <source>失败：%1</source>
      <translation>Failed: %1</translation>
    </message>
    <message>
      <source>通过 %1，失败 %2，未完成 %3</source>
      <translation>Passed %1, failed %2, not finished %3</translation>
    </message>
    <message>
      <source>槽位“%1”不正确，应为 名称=串口，例如 %2</source>
      <translation>The slot “%1” is wrong: it should be NAME=PORT, for example %2</translation>
    </message>
    <message>
      <source>槽位 %1 与 %2 的名称或串口相同</source>
      <translation>The slots %1 and %2 have the same name or port</translation>
    </message>
    <message>
      <source>需要至少一个槽位 名称=串口</source>
      <translation>At least one slot NAME=PORT is needed</translation>
    </message>
    <message>
      <source>无法写入记录：%1</source>
      <translation>Cannot write the record: %1</translation>
    </message>
    <message>
      <source>进入配置模式失败</source>
      <translation>Entering configuration mode failed</translation>
    </message>
    <message>
      <source>设备信息中没有 IMEI</source>
      <translation>The device information holds no IMEI</translation>
    </message>
    <message>
      <source>查询设备信息失败</source>
      <translation>Querying the device information failed</translation>
    </message>
    <message>
      <source>工作清单已用完</source>
      <translation>The worklist is used up</translation>
    </message>
    <message>
      <source>无法写入数据库：%1</source>
      <translation>Cannot write to the database: %1</translation>
    </message>
    <message>
      <source>没有 %1 的 Qt SQL 驱动（%2）</source>
      <translation>No Qt SQL driver for %1 (%2)</translation>
    </message>
    <message>
      <source>无法打开数据库 %1：%2</source>
      <translation>Cannot open the database %1: %2</translation>
    </message>
    <message>
      <source>数据库的结构版本 %1 比本工具的 %2 新，请使用新版 dtuctl</source>
      <translation>The database's schema version %1 is newer than this tool's %2; use a newer dtuctl</translation>
    </message>
    <message>
      <source>%1 已在数据库的工作清单中，且密钥或参数不同</source>
      <translation>%1 is in the database's worklist already, with another key or other values</translation>
    </message>
    <message>
      <source>%1 已在数据库的工作清单中</source>
      <translation>%1 is in the database's worklist already</translation>
    </message>
    <message>
      <source>工作清单的行已被另一个工位取走</source>
      <translation>The worklist row was taken by another station</translation>
    </message>
    <message>
      <source>工作清单第 %1 行不再为本工位保留</source>
      <translation>Worklist row %1 is no longer reserved for this station</translation>
    </message>
    <message>
      <source>无法建立锁文件 %1</source>
      <translation>Cannot create the lock file %1</translation>
    </message>
    <message>
      <source>工位和槽位 %1 已在另一个 dtuctl station 中运行</source>
      <translation>Station and slot %1 run in another dtuctl station already</translation>
    </message>
    <message>
      <source>工作清单是空的</source>
      <translation>The worklist is empty</translation>
    </message>
    <message>
      <source>工作清单需要 DeviceID 和 DeviceKey 两列</source>
      <translation>The worklist needs the two columns DeviceID and DeviceKey</translation>
    </message>
    <message>
      <source>不能为空</source>
      <translation>must not be empty</translation>
    </message>
    <message>
      <source>%1 与第 %2 行重复</source>
      <translation>%1 is the same as in row %2</translation>
    </message>
    <message>
      <source>工作清单中没有设备</source>
      <translation>The worklist holds no device</translation>
    </message>
    <message>
      <source>工作清单应为 CSV 文件：%1</source>
      <translation>The worklist should be a CSV file: %1</translation>
    </message>
    <message>
      <source>工作清单文件过大：%1</source>
      <translation>The worklist file is too large: %1</translation>
    </message>
    <message>
      <source>工作清单超过 %1 行，请分成几个文件导入</source>
      <translation>The worklist has more than %1 rows; import it in several files</translation>
    </message>
    <message>
      <source>文件是只读的</source>
      <translation>the file is read-only</translation>
    </message>
    <message>
      <source>没有写入任何字节</source>
      <translation>nothing was written</translation>
    </message>
    <message>
      <source>应答长度不对</source>
      <translation>the answer has the wrong length</translation>
    </message>
    <message>
      <source>线性换算的输入最小值等于输入最大值</source>
      <translation>the linear scaling's input minimum equals its input maximum</translation>
    </message>
    <message>
      <source>正常</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>非法功能</source>
      <translation>illegal function</translation>
    </message>
    <message>
      <source>非法数据地址</source>
      <translation>illegal data address</translation>
    </message>
    <message>
      <source>非法数据值</source>
      <translation>illegal data value</translation>
    </message>
    <message>
      <source>从站设备故障</source>
      <translation>slave device failure</translation>
    </message>
    <message>
      <source>确认</source>
      <translation>acknowledge</translation>
    </message>
    <message>
      <source>从站设备忙</source>
      <translation>slave device busy</translation>
    </message>
    <message>
      <source>存储奇偶性差错</source>
      <translation>memory parity error</translation>
    </message>
    <message>
      <source>不可用网关路径</source>
      <translation>gateway path unavailable</translation>
    </message>
    <message>
      <source>网关目标设备响应失败</source>
      <translation>gateway target device failed to respond</translation>
    </message>
    <message>
      <source>无应答</source>
      <translation>no answer</translation>
    </message>
    <message>
      <source>校验错误</source>
      <translation>CRC error</translation>
    </message>
    <message>
      <source>通讯错误：%1</source>
      <translation>communication error: %1</translation>
    </message>
    <message>
      <source>未读取</source>
      <translation>not read</translation>
    </message>
    <message numerus="yes">
      <source>%1 个变量读取失败（共 %2 个）</source>
      <translation>
        <numerusform>%1 of %2 variable could not be read</numerusform>
        <numerusform>%1 of %2 variables could not be read</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>已导入 %1 个变量，共 %2 个</source>
      <translation>
        <numerusform>imported %1 variable; the table holds %2 in all</numerusform>
        <numerusform>imported %1 variables; the table holds %2 in all</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>已导出 %1 条记录</source>
      <translation>
        <numerusform>exported %1 record</numerusform>
        <numerusform>exported %1 records</numerusform>
      </translation>
    </message>
    <message>
      <source>工作清单剩余 %1 行</source>
      <translation>worklist rows left: %1</translation>
    </message>
    <message>
      <source>"%1"变量地址超过范围，请修改！</source>
      <translation>The address of "%1" is out of range; please change it!</translation>
    </message>
    <message>
      <source>文件长度为 %1 字节，不是有效的项目文件（至少应为 %2 字节）</source>
      <translation>The file is %1 bytes long and is no valid project file (it needs at least %2 bytes)</translation>
    </message>
    <message>
      <source>变量个数 %1 超过 %2</source>
      <translation>The variable count %1 is above %2</translation>
    </message>
    <message>
      <source>文件长度为 %1 字节，不是有效的项目文件（应为 %2 字节）</source>
      <translation>The file is %1 bytes long and is no valid project file (it should be %2 bytes)</translation>
    </message>
    <message>
      <source>文件在最后一个变量之后还有 %1 字节，已忽略。文件本身不变，保存时不再写入这些字节。</source>
      <translation>The file has %1 more bytes after its last variable; they were ignored. The file itself is unchanged; saving does not write these bytes again.</translation>
    </message>
    <message>
      <source>不能导出到项目文件本身：%1</source>
      <translation>Cannot export onto the project file itself: %1</translation>
    </message>
    <message>
      <source>没有指定项目文件名</source>
      <translation>No project file name given</translation>
    </message>
    <message>
      <source>含有 GBK 无法表示的字符“%1”</source>
      <translation>holds the character “%1”, which GBK cannot represent</translation>
    </message>
    <message>
      <source>%1超过 %2 字节（一个汉字占 2 字节）</source>
      <translation>%1 is longer than %2 bytes (a Chinese character takes 2 bytes)</translation>
    </message>
    <message>
      <source>无法识别%1</source>
      <translation>%1 is not recognised</translation>
    </message>
    <message>
      <source>不允许为空</source>
      <translation>must not be empty</translation>
    </message>
    <message>
      <source>%1不是整数地址</source>
      <translation>%1 is no whole-number address</translation>
    </message>
    <message>
      <source>%1 不在 %2~%3 之内</source>
      <translation>%1 is not within %2~%3</translation>
    </message>
    <message>
      <source>%1 与本地数据类型不符（0X 为位变量，4X 为寄存器）</source>
      <translation>%1 does not match the data type (0X is a bit variable, 4X a register)</translation>
    </message>
    <message>
      <source>%1不是 0~15 的整数</source>
      <translation>%1 is no whole number from 0 to 15</translation>
    </message>
    <message>
      <source>%1已经存在</source>
      <translation>%1 exists already</translation>
    </message>
    <message>
      <source>%1与第 %2 行重名</source>
      <translation>%1 has the same name as row %2</translation>
    </message>
    <message>
      <source>%1只能由字母和数字组成</source>
      <translation>%1 may hold letters and digits only</translation>
    </message>
    <message>
      <source>%1不是数字（已启用线性换算）</source>
      <translation>%1 is no number (scaling is on)</translation>
    </message>
    <message>
      <source>缺少此列</source>
      <translation>this column is missing</translation>
    </message>
    <message>
      <source>此列出现了不止一次</source>
      <translation>this column appears more than once</translation>
    </message>
    <message>
      <source>%1共 %2 字节，过长</source>
      <translation>%1 has %2 bytes, too long</translation>
    </message>
    <message>
      <source>%1含有控制字符（第 %2 个字节为 %3）</source>
      <translation>%1 holds a control character (byte %2 is %3)</translation>
    </message>
    <message>
      <source>表中没有变量行</source>
      <translation>The table has no variable rows</translation>
    </message>
    <message>
      <source>导入后共有 %1 个变量，超过 1000 个</source>
      <translation>After the import there would be %1 variables, more than 1000</translation>
    </message>
    <message>
      <source>表头超过 %1 列，其后的列没有读取，请删去不用的列</source>
      <translation>The header has more than %1 columns; the columns after them were not read. Please delete the columns not used</translation>
    </message>
    <message>
      <source>第 %1 行，%2：%3</source>
      <translation>Row %1, %2: %3</translation>
    </message>
    <message>
      <source>第 %1 行：%2</source>
      <translation>Row %1: %2</translation>
    </message>
    <message>
      <source>另有 %1 处错误未列出</source>
      <translation>%1 more errors not listed</translation>
    </message>
    <message>
      <source>无法启动 CSV 读取</source>
      <translation>Cannot start reading the CSV</translation>
    </message>
    <message>
      <source>第 %1 行：表中的变量行超过 1000 个</source>
      <translation>Row %1: the table has more than 1000 variable rows</translation>
    </message>
    <message>
      <source>第 %1 行有超过 4 MB 的单元格</source>
      <translation>Row %1 has a cell of more than 4 MB</translation>
    </message>
    <message>
      <source>CSV 文件已损坏：第 %1 行的引号不成对</source>
      <translation>The CSV file is damaged: the quotes of row %1 do not pair up</translation>
    </message>
    <message>
      <source>第 %1 行的引号不成对</source>
      <translation>The quotes of row %1 do not pair up</translation>
    </message>
    <message>
      <source>无法启动 xlsx 写入</source>
      <translation>Cannot start writing the xlsx</translation>
    </message>
    <message>
      <source>变量表文件必须是 .xlsx 或 .csv 文件</source>
      <translation>A variable table file must be an .xlsx or .csv file</translation>
    </message>
    <message>
      <source>不支持 UTF-16 编码，请另存为 UTF-8</source>
      <translation>UTF-16 is not supported; please save it as UTF-8</translation>
    </message>
    <message>
      <source>文件过大，不是变量表：%1</source>
      <translation>The file is too large to be a variable table: %1</translation>
    </message>
    <message>
      <source>工作簿没有开始</source>
      <translation>The workbook was not started</translation>
    </message>
    <message>
      <source>单元格写不进工作簿：%1</source>
      <translation>A cell could not be written into the workbook: %1</translation>
    </message>
    <message>
      <source>含有文档类型定义</source>
      <translation>holds a document type definition</translation>
    </message>
    <message>
      <source>缺少 %1</source>
      <translation>%1 is missing</translation>
    </message>
    <message>
      <source>%1 过大</source>
      <translation>%1 is too large</translation>
    </message>
    <message>
      <source>%1：%2</source>
      <translation>%1: %2</translation>
    </message>
    <message>
      <source>%1 第 %2 行：%3</source>
      <translation>%1 line %2: %3</translation>
    </message>
    <message>
      <source>行号 %1 不对</source>
      <translation>the row number %1 is wrong</translation>
    </message>
    <message>
      <source>行号 %1 顺序不对</source>
      <translation>the row number %1 is out of order</translation>
    </message>
    <message>
      <source>行数超过 %1</source>
      <translation>more than %1 rows</translation>
    </message>
    <message>
      <source>共享字符串 %1 不存在</source>
      <translation>the shared string %1 does not exist</translation>
    </message>
    <message>
      <source>%1：共享字符串 %2 不存在</source>
      <translation>%1: the shared string %2 does not exist</translation>
    </message>
    <message>
      <source>xlsx 文件已损坏：%1</source>
      <translation>The xlsx file is damaged: %1</translation>
    </message>
    <message>
      <source>不是有效的 xlsx 文件（%1）</source>
      <translation>Not a valid xlsx file (%1)</translation>
    </message>
    <message numerus="yes">
      <source>输入最小值“%1”不是数字（%2 行）</source>
      <translation>
        <numerusform>Input minimum “%1” is not a number (%2 row)</numerusform>
        <numerusform>Input minimum “%1” is not a number (%2 rows)</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>输入最大值“%1”不是数字（%2 行）</source>
      <translation>
        <numerusform>Input maximum “%1” is not a number (%2 row)</numerusform>
        <numerusform>Input maximum “%1” is not a number (%2 rows)</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>输出最小值“%1”不是数字（%2 行）</source>
      <translation>
        <numerusform>Output minimum “%1” is not a number (%2 row)</numerusform>
        <numerusform>Output minimum “%1” is not a number (%2 rows)</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>输出最大值“%1”不是数字（%2 行）</source>
      <translation>
        <numerusform>Output maximum “%1” is not a number (%2 row)</numerusform>
        <numerusform>Output maximum “%1” is not a number (%2 rows)</numerusform>
      </translation>
    </message>
    <message>
      <source>无法保存快速下载的设置：%1</source>
      <translation>Cannot save the fast download setting: %1</translation>
    </message>
    <message numerus="yes">
      <source>%1 个新变量与 32 位变量占用同一寄存器，仍然添加吗？</source>
      <translation>
        <numerusform>%1 new variable shares a register with a 32-bit variable. Add anyway?</numerusform>
        <numerusform>%1 new variables share a register with a 32-bit variable. Add anyway?</numerusform>
      </translation>
    </message>
    <message numerus="yes">
      <source>将创建 %1 个变量；其中 %2 个与 32 位变量占用同一寄存器（已标出）</source>
      <translation>
        <numerusform>%1 variable will be created; %2 of them share a register with a 32-bit variable (marked)</numerusform>
        <numerusform>%1 variables will be created; %2 of them share a register with a 32-bit variable (marked)</numerusform>
      </translation>
    </message>
    <message>
      <source>与 32 位变量占用同一寄存器</source>
      <translation>Shares a register with a 32-bit variable</translation>
    </message>
    <message>
      <source>%1（线圈 %2）不在 %3~%4 之内</source>
      <translation>%1 (coil %2) is not within %3~%4</translation>
    </message>
    <message>
      <source>%1（寄存器 %2）不在 %3~%4 之内</source>
      <translation>%1 (register %2) is not within %3~%4</translation>
    </message>
    <message>
      <source>Modicon：%1　IEC：%2</source>
      <translation>Modicon: %1  IEC: %2</translation>
    </message>
    <message numerus="yes">
      <source>已停止：读取了 %1 个变量（共 %2 个）</source>
      <translation>
        <numerusform>Stopped: read %1 variable (of %2)</numerusform>
        <numerusform>Stopped: read %1 variables (of %2)</numerusform>
      </translation>
    </message>
    <message>
      <source>未知异常码 %1</source>
      <translation>Unknown exception code %1</translation>
    </message>
    <message>
      <source>应答站号不符</source>
      <translation>Answer from another station</translation>
    </message>
    <message>
      <source>应答格式错误</source>
      <translation>Malformed answer</translation>
    </message>
    <message>
      <source>未知异常码</source>
      <translation>Unknown exception code</translation>
    </message>
    <message>
      <source>重新下载 %1%</source>
      <translation>Re-flashing %1%</translation>
    </message>
    <message>
      <source>通过（重新下载）</source>
      <translation>Passed (re-flash)</translation>
    </message>
    <message>
      <source>通过 %1，重新下载 %2，失败 %3，未完成 %4</source>
      <translation>Passed %1, re-flashed %2, failed %3, unfinished %4</translation>
    </message>
    <message>
      <source>数据库文件已被删除或替换：%1</source>
      <translation>The database file was deleted or replaced: %1</translation>
    </message>
    <message>
      <source>IMEI %1 正在槽位 %2 下载</source>
      <translation>IMEI %1 is being downloaded on slot %2</translation>
    </message>
    <message>
      <source>数据库只读：%1（%2）</source>
      <translation>The database is read-only: %1 (%2)</translation>
    </message>
    <message>
      <source>磁盘已满：%1（%2）</source>
      <translation>The disk is full: %1 (%2)</translation>
    </message>
    <message>
      <source>工位和槽位 %1 已在另一个 dtuctl station 中运行（锁文件 %2）</source>
      <translation>Station and slot %1 are already running in another dtuctl station (lock file %2)</translation>
    </message>
    <message>
      <source>含有控制字符 %1</source>
      <translation>contains the control character %1</translation>
    </message>
    <message>
      <source>“%1”不是有效的整数</source>
      <translation>"%1" is not a valid integer</translation>
    </message>
    <message>
      <source>有 %1 个单元格，表头只有 %2 列</source>
      <translation>has %1 cells, the header only %2 columns</translation>
    </message>
    <message>
      <source>每个槽位等待自己的串口出现（插上设备），进入配置模式，查询设备信息取得 IMEI，从数据库的
工作清单取下一行（DeviceID、DeviceKey 及其他参数），下载，按需重启，记录这次下载，显示
通过或失败及原因，等设备拔下后再等下一台。已成功下载过的 IMEI 再次得到它原来的行，
除非给出 --new-identity。失败或停止时行退回工作清单；设备可能已收到 AT+DSCADDR（密钥）
时该行作废，不再分配。--db 为 SQLite 文件（不存在时创建）或 postgresql://用户@主机/库名
（多个工位共用一个工作清单）。--worklist-from FILE.csv 先把文件中数据库还没有的行导入。
Ctrl+C 在进行中的命令结束后停止，这些下载记为“已停止”；最后一行是 通过 N，失败 M，未完成 K。
--count N 在 N 台设备之后结束。退出状态：0 全部通过；1 有失败；128+信号编号 被停止。
--labels、--label-printer：记录写入之后为每台通过的设备做一张标签（二维码，旁边是 DeviceID、
IMEI 和日期）；标签做不成时设备仍算通过，状态显示“标签未打印”和原因，记录的原因一栏也记下。
--scan：每个槽位的设备读到 IMEI 后等待为该槽位扫描的标签（标准输入的一行“槽位 IMEI”）；
两者不同时在取工作清单的行之前判定失败。校验位不对的 IMEI 在读入时就被拒绝。
</source>
      <translation>Each slot waits for its serial port to appear (a unit plugged in), enters configuration
mode, queries the device information for the IMEI, takes the next row of the database's
worklist (DeviceID, DeviceKey and other parameters), downloads, reboots if asked, records
the download, shows passed or failed with the reason, and waits for the unit to be
unplugged before the next. An IMEI downloaded successfully before gets its row again
unless --new-identity is given. On a failure or a stop the row goes back to the worklist;
when the device may have received AT+DSCADDR (the key) the row is burnt and not handed out
again. --db is an SQLite file (created when missing) or postgresql://user@host/database
(one worklist shared by several stations). --worklist-from FILE.csv first imports the
file's rows the database does not hold yet.
Ctrl+C stops after the commands in flight, those downloads recorded as 已停止; the last line
is 通过 N，失败 M，未完成 K. --count N ends after N units. Exit status: 0 all passed;
1 some failed; 128+signal when stopped.
--labels, --label-printer: after its record is written, a label for each unit that passed
(a QR code with the DeviceID, IMEI and date beside it); a label that cannot be made leaves
the unit passed, the state says 标签未打印 and why, and the record's reason column notes it.
--scan: once a slot's unit has given its IMEI it waits for the label scanned for that slot
(a line "SLOT IMEI" on standard input); when the two differ the unit fails before a worklist
row is taken. An IMEI whose check digit is wrong is refused as it is read.
</translation>
    </message>
    <message>
      <source>把下载记录导出为 CSV，或按记录重新打印一台设备的标签</source>
      <translation>export the download record as CSV, or print a unit's label again from the record</translation>
    </message>
    <message>
      <source>export：与 download --report 的列相同（UTF-8 带 BOM），另有 IMEI、工位、槽位、工作清单行、行的去向、
原因、项目 SHA-256、项目文件、工具版本和密钥的 SHA-256；密钥本身从不写入记录。
label：按 DEVICEID 最近一次成功下载的记录再做一张标签，写入 --labels 的文件夹或送到 --label-printer。
</source>
      <translation>export: the columns of download --report (UTF-8 with a BOM), plus IMEI, station, slot, worklist
row, the row's fate, reason, project SHA-256, project file, tool version and the key's
SHA-256; the key itself is never written into the record.
label: a label again from DEVICEID's last successful download, into the --labels folder or to --label-printer.
</translation>
    </message>
    <message>
      <source>每台通过的设备写一张标签 DIR/DeviceID.pdf</source>
      <translation>a label for each unit that passed, as DIR/DeviceID.pdf</translation>
    </message>
    <message>
      <source>每台通过的设备的标签送到打印机 NAME</source>
      <translation>each passed unit's label to the printer NAME</translation>
    </message>
    <message>
      <source>标签的宽和高，毫米（默认 50x30）</source>
      <translation>the label's width and height in millimetres (default 50x30)</translation>
    </message>
    <message>
      <source>二维码的内容（默认 {DeviceID}；字段 {DeviceID} {IMEI} {Station} {Slot} {Time} {Project}）</source>
      <translation>the QR code's text (default {DeviceID}; fields {DeviceID} {IMEI} {Station} {Slot} {Time} {Project})</translation>
    </message>
    <message>
      <source>扫描核对 IMEI：从标准输入读“槽位 IMEI”行，设备的 IMEI 必须与为它的槽位扫描的相同</source>
      <translation>check scanned IMEIs: reads "SLOT IMEI" lines from standard input; a unit's IMEI must equal the one scanned for its slot</translation>
    </message>
    <message>
      <source>需要 --labels DIR 或 --label-printer NAME</source>
      <translation>needs --labels DIR or --label-printer NAME</translation>
    </message>
    <message>
      <source>记录中没有 %1 的成功下载</source>
      <translation>the record has no successful download of %1</translation>
    </message>
    <message>
      <source>已扫描 %1</source>
      <translation>scanned %1</translation>
    </message>
    <message>
      <source>扫描核对 IMEI</source>
      <translation>Check scanned IMEI</translation>
    </message>
    <message>
      <source>每台设备的 IMEI 必须与为它的槽位扫描的标签相同，否则在取工作清单的行之前判定失败</source>
      <translation>Each unit's IMEI must equal the label scanned for its slot; otherwise it fails before a worklist row is taken</translation>
    </message>
    <message>
      <source>标签</source>
      <translation>Labels</translation>
    </message>
    <message>
      <source>不写 PDF 时留空</source>
      <translation>empty for no PDF</translation>
    </message>
    <message>
      <source>PDF 文件夹：</source>
      <translation>PDF folder:</translation>
    </message>
    <message>
      <source>（不打印）</source>
      <translation>(not printed)</translation>
    </message>
    <message>
      <source>打印机：</source>
      <translation>Printer:</translation>
    </message>
    <message>
      <source>二维码的内容；字段 {DeviceID} {IMEI} {Station} {Slot} {Time} {Project}</source>
      <translation>The QR code's text; fields {DeviceID} {IMEI} {Station} {Slot} {Time} {Project}</translation>
    </message>
    <message>
      <source>二维码：</source>
      <translation>QR code:</translation>
    </message>
    <message>
      <source>宽x高，毫米</source>
      <translation>width x height, millimetres</translation>
    </message>
    <message>
      <source>尺寸：</source>
      <translation>Size:</translation>
    </message>
    <message>
      <source>筛选记录：IMEI、DeviceID、槽位、结果或原因中的文字</source>
      <translation>Filter the records: text of the IMEI, DeviceID, slot, result or reason</translation>
    </message>
    <message>
      <source>导出记录…</source>
      <translation>Export records…</translation>
    </message>
    <message>
      <source>记录</source>
      <translation>Records</translation>
    </message>
    <message>
      <source>标签尺寸“%1”不正确，应为 宽x高（毫米，10～300），例如 50x30</source>
      <translation>The label size "%1" is wrong: it should be WIDTHxHEIGHT (millimetres, 10 to 300), for example 50x30</translation>
    </message>
    <message>
      <source>二维码的内容太长</source>
      <translation>The QR code's text is too long</translation>
    </message>
    <message>
      <source>导出记录</source>
      <translation>Export records</translation>
    </message>
    <message>
      <source>扫描 %1 的标签</source>
      <translation>Scan %1's label</translation>
    </message>
    <message>
      <source>等待扫描标签</source>
      <translation>waiting for the label scan</translation>
    </message>
    <message>
      <source>%1，标签未打印：%2</source>
      <translation>%1, label not printed: %2</translation>
    </message>
    <message>
      <source>扫描的 IMEI %1 校验位不对，请重新扫描</source>
      <translation>the scanned IMEI %1 has a wrong check digit; scan it again</translation>
    </message>
    <message>
      <source>扫描的“%1”不是 15 位数字的 IMEI</source>
      <translation>the scanned "%1" is not an IMEI of 15 digits</translation>
    </message>
    <message>
      <source>没有名为 %1 的槽位</source>
      <translation>there is no slot named %1</translation>
    </message>
    <message>
      <source>标签未打印：%1</source>
      <translation>label not printed: %1</translation>
    </message>
    <message>
      <source>等待扫描标签时设备被拔出</source>
      <translation>the unit was unplugged while waiting for its label scan</translation>
    </message>
    <message>
      <source>标签 IMEI 与设备不符：扫描 %1 设备 %2</source>
      <translation>label IMEI does not match the unit: scanned %1, unit %2</translation>
    </message>
    <message>
      <source>二维码模板中的 %1 不是可用的字段（{DeviceID} {IMEI} {Station} {Slot} {Time} {Project}）</source>
      <translation>%1 in the QR code template is not a field ({DeviceID} {IMEI} {Station} {Slot} {Time} {Project})</translation>
    </message>
    <message>
      <source>二维码模板不能为空</source>
      <translation>the QR code template must not be empty</translation>
    </message>
    <message>
      <source>没有名为“%1”的打印机</source>
      <translation>there is no printer named "%1"</translation>
    </message>
    <message>
      <source>打印机“%1”不能打印</source>
      <translation>the printer "%1" cannot print</translation>
    </message>
    <message>
      <source>二维码的内容“%1”太长</source>
      <translation>the QR code's text "%1" is too long</translation>
    </message>
    <message>
      <source>打印机“%1”没有接受打印任务</source>
      <translation>the printer "%1" did not accept the job</translation>
    </message>
    <message>
      <source>无法建立文件夹 %1</source>
      <translation>cannot create the folder %1</translation>
    </message>
    <message>
      <source>写入 %1 失败：%2</source>
      <translation>writing %1 failed: %2</translation>
    </message>
    <message>
      <source>%1；%2</source>
      <translation>%1; %2</translation>
    </message>
    <message>
      <source>错误：</source>
      <translation>Error: </translation>
    </message>
    <message>
      <source>警告：</source>
      <translation>Warning: </translation>
    </message>
    <message>
      <source>第 %1 行变量“%2”的%3</source>
      <translation>row %1, variable “%2”, %3</translation>
    </message>
    <message>
      <source>警告：%1：%2</source>
      <translation>Warning: %1: %2</translation>
    </message>
    <message>
      <source>项目有警告，--strict 时不下载</source>
      <translation>the project has warnings; with --strict nothing is downloaded</translation>
    </message>
    <message>
      <source>有警告时也拒绝（退出状态 2）</source>
      <translation>refuse on warnings too (exit status 2)</translation>
    </message>
    <message>
      <source>检查整个项目：下载会拒绝的错误和可能出错的警告</source>
      <translation>check the whole project: errors the download refuses, warnings of likely faults</translation>
    </message>
    <message>
      <source>没有问题时输出 OK；否则每个问题一行“行号&lt;TAB&gt;变量名称&lt;TAB&gt;列&lt;TAB&gt;问题”，错误在前，
问题以“错误：”或“警告：”开头；设备参数的行号和变量名称为 -，列为参数名（见 dtuctl set --help）。
错误是 download 会拒绝的：变量超出地址窗口、文本中有逗号、回车或换行、串口参数无效。
警告：对接名称为空或重复、变量地址相同或与 32 位变量的寄存器重叠、线性换算的范围
为空或不是数字、启用存储而采集周期为空、站号 0 或超出 1～247、域名为空、端口号无效、
设备ID为空。有错误时退出状态 2；只有警告时 0，--strict 时 2。文件损坏时在 stderr 说明原因，退出状态 2。
</source>
      <translation>Prints OK when there is no problem; otherwise one line per problem, “row&lt;TAB&gt;name&lt;TAB&gt;column&lt;TAB&gt;problem”,
errors first, each problem starting with “Error: ” or “Warning: ”; a device parameter has - for the row
and the name, and its name (see dtuctl set --help) as the column; the columns keep their Chinese names.
Errors are what download refuses: a variable outside its address window, a comma, CR or LF in a text,
invalid serial settings. Warnings: an empty or repeated link name, two variables at one address or on a
32-bit variable's register, a scaling range of nothing or a limit that is no number, storage without a
period, station 0 or outside 1–247, an empty server address, an invalid port, an empty device ID.
Exit status 2 with an error; 0 with warnings only, 2 with --strict. A damaged file is told on stderr, exit status 2.
</translation>
    </message>
    <message>
      <source>项目有错误，下载会拒绝它</source>
      <translation>the project has errors; the download refuses it</translation>
    </message>
    <message>
      <source>项目有警告（--strict）</source>
      <translation>the project has warnings (--strict)</translation>
    </message>
    <message>
      <source>级别</source>
      <translation>Level</translation>
    </message>
    <message>
      <source>行号</source>
      <translation>Row</translation>
    </message>
    <message>
      <source>列</source>
      <translation>Column</translation>
    </message>
    <message>
      <source>问题</source>
      <translation>Problem</translation>
    </message>
    <message>
      <source>错误</source>
      <translation>Error</translation>
    </message>
    <message>
      <source>警告</source>
      <translation>Warning</translation>
    </message>
    <message>
      <source>关闭</source>
      <translation>Close</translation>
    </message>
    <message>
      <source>检查项目(&amp;K)</source>
      <translation>Chec&amp;k project</translation>
    </message>
    <message>
      <source>项目有错误，请先修改：</source>
      <translation>The project has errors; mend them first:</translation>
    </message>
    <message>
      <source>检查完毕，没有发现问题。</source>
      <translation>Check done: no problem found.</translation>
    </message>
    <message>
      <source>检查完毕：%1 个错误，%2 个警告。双击一行转到该处。</source>
      <translation>Check done: %1 errors, %2 warnings. Double-click a line to go there.</translation>
    </message>
    <message>
      <source>项目有警告，仍然下载吗？</source>
      <translation>The project has warnings. Download anyway?</translation>
    </message>
    <message>
      <source>仍然下载</source>
      <translation>Download anyway</translation>
    </message>
    <message>
      <source>对接名称有问题，仍然导出吗？</source>
      <translation>Some link names are wrong. Export anyway?</translation>
    </message>
    <message>
      <source>仍然导出</source>
      <translation>Export anyway</translation>
    </message>
    <message>
      <source>项目有警告，仍然开始吗？</source>
      <translation>The project has warnings. Start anyway?</translation>
    </message>
    <message>
      <source>仍然开始</source>
      <translation>Start anyway</translation>
    </message>
    <message>
      <source>站号 %1 不在 1～247 之内，PLC 不会应答</source>
      <translation>Station %1 is not within 1–247: no PLC will answer</translation>
    </message>
    <message>
      <source>域名为空，设备无法连接云平台</source>
      <translation>The server address is empty: the device cannot reach the cloud platform</translation>
    </message>
    <message>
      <source>端口号为空，设备无法连接云平台</source>
      <translation>The port is empty: the device cannot reach the cloud platform</translation>
    </message>
    <message>
      <source>端口号“%1”不是 1～65535 的数字，设备无法连接云平台</source>
      <translation>The port “%1” is no number from 1 to 65535: the device cannot reach the cloud platform</translation>
    </message>
    <message>
      <source>设备ID为空，云平台无法识别设备</source>
      <translation>The device ID is empty: the cloud platform cannot tell the device</translation>
    </message>
    <message>
      <source>启用了线性换算，但%1“%2”不是数字</source>
      <translation>Scaling is on, but %1 “%2” is no number</translation>
    </message>
    <message>
      <source>%1与%2相同（%3），线性换算无法进行</source>
      <translation>%1 and %2 are the same (%3): the scaling cannot work</translation>
    </message>
    <message>
      <source>与第 %1 行变量“%2”的地址相同</source>
      <translation>The same address as variable “%2” of row %1</translation>
    </message>
    <message>
      <source>与第 %1 行变量“%2”占用同一个寄存器（32 位变量占两个寄存器）</source>
      <translation>Shares a register with variable “%2” of row %1 (a 32-bit variable takes two registers)</translation>
    </message>
    <message>
      <source>对接名称为空，设备和云平台无法识别这个变量</source>
      <translation>The link name is empty: neither the device nor the cloud platform can tell this variable</translation>
    </message>
    <message>
      <source>对接名称“%1”与第 %2 行变量“%3”的相同，云平台无法区分这两个变量</source>
      <translation>The link name “%1” is that of variable “%3” of row %2 too: the cloud platform cannot tell the two apart</translation>
    </message>
    <message>
      <source>启用了存储，但采集周期为空</source>
      <translation>Storage is on, but the period is empty</translation>
    </message>
    <message>
      <source>第 %1/%2 条命令 %3（%4）：%5</source>
      <translation>Command %1/%2 %3 (%4): %5</translation>
    </message>
    <message>
      <source>第 %1 行变量“%2”，对接名称为空</source>
      <translation>row %1, variable “%2”, empty link name</translation>
    </message>
    <message>
      <source>第 %1 行变量“%2”，对接名称“%3”</source>
      <translation>row %1, variable “%2”, link name “%3”</translation>
    </message>
    <message>
      <source>先检查变量地址和命令文本，有问题时什么也不发送（退出状态 2）；dtuctl check 的警告
在 stderr 列出后照常下载，--strict 时有警告也不下载（退出状态 2）。串口参数默认取自
项目的 PLC 端串口设置。stderr 是终端时显示进度条，否则每条被接受的命令一行。
失败时说明是第几条命令，退出状态 1。--set 只为这次下载改用参数，不改文件，
例如一个项目文件给每台设备不同的 DeviceID 和 DeviceKey；参数名见 dtuctl set --help。
--report 给报告文件（CSV，UTF-8）追加一行：时间、串口、DeviceID、结果（成功、失败、已停止）、
失败命令序号、失败命令（密钥显示为 ***）、用时(秒)、设备信息（--info 时下载后查询）、
原因（失败的原因）；新文件先写标题行。被拒绝的下载（退出状态 2）也写一行，--log 也记下原因。
几个 dtuctl 同时写一个报告文件时各行完整、不会丢失。日志和报告文件在发送任何内容之前
检查：不是普通文件、只读或不能写入时退出状态 1；下载中日志写入失败时下载照常进行，
之后退出状态 1。
Ctrl+C 或 SIGTERM 停止下载（--gap 的等待立即结束）并写下“已停止”的一行，退出状态 128+信号编号。
--fast 读到应答即判定，不再每 200 ms 查看一次，适用于应答及时的设备；设备在快速
下载中拒绝命令时请改用普通下载。
</source>
      <translation>Checks the variable addresses and the command texts first and sends nothing on a
problem (exit status 2); the warnings of dtuctl check are listed on stderr and the
download goes on, with --strict a warning refuses it too (exit status 2). The port parameters default to the project's PLC-side serial
settings. With stderr on a terminal it shows a progress bar, otherwise one line per
accepted command. A failure names the command, exit status 1. --set changes parameters
for this download only, not the file, e.g. one project file with a different DeviceID
and DeviceKey per device; for the names see dtuctl set --help.
--report appends one row to a report file (CSV, UTF-8): time, port, DeviceID, result
(成功, 失败, 已停止), failed command number, failed command (key as ***), duration (s),
device information (queried after the download with --info), reason (why it failed); a
new file gets the header row first. A refused download (exit status 2) writes its row
too, and --log records the reason. Several dtuctl writing one report file keep every row
whole. The log and report files are checked before anything is sent: not a regular
file, read-only or not writable gives exit status 1; a log write failing during the
download lets the download go on, with exit status 1 afterwards.
Ctrl+C or SIGTERM stops the download (a --gap wait ends at once) and writes a row
已停止, exit status 128+signal.
--fast decides as soon as the answer is read instead of looking every 200 ms, for
devices that answer promptly; if a device refuses commands in the fast download, use
the normal one.
</translation>
    </message>
    <message>
      <source>每行一个槽位：名称=串口，例如
A=COM3</source>
      <translation>One slot per line: NAME=PORT, for example
A=COM3</translation>
    </message>
    <message>
      <source>未知选项 %1</source>
      <translation>unknown option %1</translation>
    </message>
    <message>
      <source>%1 不带值</source>
      <translation>%1 takes no value</translation>
    </message>
    <message>
      <source>%1 需要一个值（%2）</source>
      <translation>%1 needs a value (%2)</translation>
    </message>
    <message>
      <source>%1（见 dtuctl %2 --help）</source>
      <translation>%1 (see dtuctl %2 --help)</translation>
    </message>
    <message>
      <source>参数个数不对。用法：dtuctl %1</source>
      <translation>wrong number of arguments. Usage: dtuctl %1</translation>
    </message>
    <message>
      <source>“%1”不是 名称=值 的形式</source>
      <translation>“%1” is not of the form NAME=VALUE</translation>
    </message>
    <message>
      <source>未知参数 %1，可设置的参数：%2</source>
      <translation>unknown parameter %1; the parameters that can be set:%2</translation>
    </message>
    <message>
      <source>未知参数 %1</source>
      <translation>unknown parameter %1</translation>
    </message>
    <message>
      <source>%1 的值含有 GBK 编码无法表示的字符</source>
      <translation>the value of %1 has characters that GBK cannot hold</translation>
    </message>
    <message>
      <source>UploadTime %1 超出 %2～%3，取 %4</source>
      <translation>UploadTime %1 is outside %2–%3, taking %4</translation>
    </message>
    <message>
      <source>%1 超过 %2 字节，只取前 %3 字节</source>
      <translation>%1 is longer than %2 bytes; only the first %3 bytes are kept</translation>
    </message>
    <message>
      <source>%1（按保存的起始地址 %2 检查）</source>
      <translation>%1 (checked against the saved start address %2)</translation>
    </message>
    <message>
      <source>无法写入日志文件 %1：%2</source>
      <translation>cannot write the log file %1: %2</translation>
    </message>
    <message>
      <source>写入日志文件 %1 失败：%2</source>
      <translation>writing the log file %1 failed: %2</translation>
    </message>
    <message>
      <source>项目文件 %1 正被另一个命令修改，等了 %2 秒仍未结束，没有做任何改动，请稍后再试</source>
      <translation>the project file %1 is being changed by another command; after waiting %2 seconds it still is, so nothing was changed; try again later</translation>
    </message>
    <message>
      <source>无法写入报告文件 %1：%2</source>
      <translation>cannot write the report file %1: %2</translation>
    </message>
    <message>
      <source>报告文件 %1 一直被另一个进程占用</source>
      <translation>the report file %1 stays held by another process</translation>
    </message>
    <message>
      <source>写入报告文件 %1 失败：%2</source>
      <translation>writing the report file %1 failed: %2</translation>
    </message>
    <message>
      <source>串口名“%1”中不能有逗号</source>
      <translation>the port name “%1” must not hold a comma</translation>
    </message>
    <message>
      <source>串口参数“%1”不正确，应为 波特率,校验位,数据位,停止位，例如 115200,E,8,1</source>
      <translation>the port parameters “%1” are wrong; give baud,parity,data bits,stop bits, for example 115200,E,8,1</translation>
    </message>
    <message>
      <source>--gap 的值“%1”不正确，应为 0 到 60000 的毫秒数</source>
      <translation>the value of --gap “%1” is wrong; give milliseconds from 0 to 60000</translation>
    </message>
    <message>
      <source>忽略不认识的列“%1”</source>
      <translation>ignoring the unknown column “%1”</translation>
    </message>
    <message>
      <source>%1 的值“%2”不正确，应为 %3 到 %4 的整数</source>
      <translation>the value of %1 “%2” is wrong; give a whole number from %3 to %4</translation>
    </message>
    <message>
      <source>--word-order 的值“%1”不正确，应为 high-first 或 low-first</source>
      <translation>the value of --word-order “%1” is wrong; give high-first or low-first</translation>
    </message>
    <message>
      <source>项目的 PLC 站号 %1 不在 1~247 之内（0 是广播，无法读取），请用 --station 指定</source>
      <translation>the project's PLC station %1 is not within 1~247 (0 is broadcast and cannot be read); give one with --station</translation>
    </message>
    <message>
      <source>UploadTime %1 不在 6–3000 之内，窗口和下载按 %2 处理</source>
      <translation>UploadTime %1 is not within 6–3000; the window and the download take %2 instead</translation>
    </message>
    <message>
      <source>导出失败：%1</source>
      <translation>export failed: %1</translation>
    </message>
    <message>
      <source>读取数据库失败：%1</source>
      <translation>reading the database failed: %1</translation>
    </message>
    <message>
      <source>写入数据库失败：%1</source>
      <translation>writing the database failed: %1</translation>
    </message>
    <message>
      <source>--count 的值“%1”不正确，应为正整数</source>
      <translation>the value of --count “%1” is wrong; give a positive whole number</translation>
    </message>
    <message>
      <source>--label-size 的值“%1”不正确，应为 宽x高（毫米，10～300），例如 50x30</source>
      <translation>the value of --label-size “%1” is wrong: it should be WIDTHxHEIGHT (millimetres, 10 to 300), for example 50x30</translation>
    </message>
    <message>
      <source>扫描的行应为“槽位 IMEI”：%1</source>
      <translation>a scanned line should be “SLOT IMEI”: %1</translation>
    </message>
    <message>
      <source>未知的子命令 %1，用法：dtuctl worklist import FILE.csv --db DB</source>
      <translation>unknown subcommand %1; usage: dtuctl worklist import FILE.csv --db DB</translation>
    </message>
    <message>
      <source>未知的子命令 %1，用法：dtuctl record export FILE.csv --db DB 或 dtuctl record label DEVICEID --db DB</source>
      <translation>unknown subcommand %1; usage: dtuctl record export FILE.csv --db DB or dtuctl record label DEVICEID --db DB</translation>
    </message>
  </context>
</TS>