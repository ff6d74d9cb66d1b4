#pragma once
#include "GbkBytes.h"

// Fixed texts of the variable list, the table file and the exported sheet, in GBK.
namespace GbkText {
inline const Gbk On{"\xC6\xF4\xD3\xC3"};                  // 启用
inline const Gbk Off{"\xB2\xBB\xC6\xF4\xD3\xC3"};        // 不启用
inline const Gbk Stored{"\xB4\xE6\xB4\xA2"};             // 存储
inline const Gbk NotStored{"\xB2\xBB\xB4\xE6\xB4\xA2"};  // 不存储
inline const Gbk Minutes{"\xB7\xD6\xD6\xD3"};            // 分钟
inline const Gbk Float{"\xB8\xA1\xB5\xE3\xCA\xFD"};      // 浮点数
inline const Gbk Integer{"\xD5\xFB\xCA\xFD"};            // 整数
inline const Gbk ReadOnly{"\xD6\xBB\xB6\xC1"};           // 只读
inline const Gbk ReadWrite{"\xB6\xC1\xD0\xB4"};          // 读写
inline const Gbk CloudReadWrite{"\xBF\xC9\xB6\xC1\xBF\xC9\xD0\xB4"};  // 可读可写
inline const Gbk Undefined{"\xCE\xB4\xB6\xA8\xD2\xE5"};  // 未定义
inline const Gbk Null{"NULL"};
} // namespace GbkText
