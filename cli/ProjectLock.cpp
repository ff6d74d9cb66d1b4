#include "ProjectLock.h"
#include "TrText.h"

std::string ProjectLockTimeoutText(const std::string& path, int waitMs)
{
    return TrText("项目文件 ") + path + TrText(" 正被另一个命令修改，等了 ") + std::to_string(waitMs / 1000)
        + TrText(" 秒仍未结束，没有做任何改动，请稍后再试");
}
