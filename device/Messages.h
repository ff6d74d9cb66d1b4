/*
 * Holds the fixed user messages of the device commands together with the command strings sent to
 * the device and the reply text that marks config mode as entered.
 */
#pragma once

// Texts the device commands show, shared by the window and the command-line tool (UTF-8).
namespace DeviceText {
inline constexpr const char* PortClosed = "请先打开串口！";
inline constexpr const char* NoPortSelected = "请先选择串口！";
inline constexpr const char* EnterOk = "成功进入配置模式！";
inline constexpr const char* EnterFailed = "进入配置模式失败！可能设备已经进入配置模式，或重启设备再试！";
inline constexpr const char* DownloadOk = "下载成功！";
inline constexpr const char* DownloadFailed = "下载失败！";
inline constexpr const char* DownloadStopped = "下载已停止";
inline constexpr const char* StopDownload = "停止下载";
inline constexpr const char* FastDownload = "快速下载";
// Line endings are part of the commands: this one ends in a bare LF, the AT commands below in CR
// LF.
inline constexpr const char* EnterCommand = "+++++\n";
inline constexpr const char* EnterAcceptance = "4G DTU Enter Config Mode OK";
inline constexpr const char* InfoCommand = "AT+MINFO\r\n";
inline constexpr const char* SignalCommand = "AT+CSQ?\r\n";
inline constexpr const char* RebootCommand = "AT+REBOOT\r\n";
} // namespace DeviceText
