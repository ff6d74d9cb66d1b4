#pragma once

// Fixed texts of the variable list, the table file and the exported sheet, in GBK.
namespace GbkText {
inline constexpr char On[] = "\xC6\xF4\xD3\xC3";                 // 启用
inline constexpr char Off[] = "\xB2\xBB\xC6\xF4\xD3\xC3";        // 不启用
inline constexpr char Stored[] = "\xB4\xE6\xB4\xA2";             // 存储
inline constexpr char NotStored[] = "\xB2\xBB\xB4\xE6\xB4\xA2";  // 不存储
inline constexpr char Minutes[] = "\xB7\xD6\xD6\xD3";            // 分钟
inline constexpr char Float[] = "\xB8\xA1\xB5\xE3\xCA\xFD";      // 浮点数
inline constexpr char Integer[] = "\xD5\xFB\xCA\xFD";            // 整数
inline constexpr char ReadOnly[] = "\xD6\xBB\xB6\xC1";           // 只读
inline constexpr char ReadWrite[] = "\xB6\xC1\xD0\xB4";          // 读写
inline constexpr char CloudReadWrite[] = "\xBF\xC9\xB6\xC1\xBF\xC9\xD0\xB4";  // 可读可写
inline constexpr char Undefined[] = "\xCE\xB4\xB6\xA8\xD2\xE5";  // 未定义
inline constexpr char Null[] = "NULL";
} // namespace GbkText
