/*
 * Words the refusal after a lock wait, in whole seconds: 5000 ms is told as 5.
 */
#include "ProjectLock.h"

Message ProjectLockTimeoutText(const std::string& path, int waitMs)
{
    return CoreText("项目文件 %1 正被另一个命令修改，等了 %2 秒仍未结束，没有做任何改动，请稍后再试",
                    {path, std::to_string(waitMs / 1000)});
}
