/*
 * Drives a save through the steps of State in one order: Inspect, ClearLeftovers, Create, the
 * writing, Finish. Begin runs the first three and Commit the last, while ReplaceFileContents runs
 * them all and writes through the state's own open temporary.
 */
#include "PendingSteps.h"

#include "Message.h"

PendingFile::PendingFile() : state_(State::Make()) {}

PendingFile::~PendingFile()
{
    Abort();
}

Result<> PendingFile::Begin(const std::string& path)
{
    Abort();
    state_ = State::Make();
    state_->Shown = path;
    if (Result<> r = state_->Inspect(); !r.Ok())
        return r;
    state_->ClearLeftovers();
    return state_->Create();
}

const std::string& PendingFile::TempPath() const
{
    return state_->TempText;
}

Result<> PendingFile::Commit()
{
    // TempText is empty before Begin, after a failed one and after a finished or aborted save, so
    // Commit then fails here.
    if (state_->TempText.empty())
        return Fail(CoreText("没有可保存的临时文件"));
    return state_->Finish();
}

void PendingFile::Abort()
{
    state_->Abort();
}

std::string PathInFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + name;
    return folder + "/" + name;
}

Result<> ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    PendingFile pending;
    if (Result<> r = pending.Begin(path); !r.Ok())
        return r;
    if (const Message reason = pending.state_->Write(bytes); !reason.Empty()) {
        pending.Abort();
        return Fail(CoreText("写入文件 %1 失败：%2", {path, reason}));
    }
    return pending.state_->Finish();
}
