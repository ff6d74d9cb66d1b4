/*
 * Prepares and writes the commands' output: results go to stdout as given, complaints to stderr
 * after escaping. The helpers that load and lock a project report their own failures through
 * Complain, so a caller only has to return a status. The last complaint is kept in one shared
 * string, overwritten each time.
 */
#include "Output.h"

#include <cstdio>

#include "GbkText.h"
#include "ProjectFile.h"
#include "TrText.h"

std::string EscapeControls(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char escaped[8];
        if (c == '\t' || c == '\r' || c == '\n') {
            out += '\\';
            out += c == '\t' ? 't' : c == '\r' ? 'r' : 'n';
        } else if (c < 0x20 || c == 0x7F) {
            // Two hex digits, so ESC (0x1B) becomes \x1b.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0
                   && static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            // U+0080 to U+009F: the C1 controls, CSI among them.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(utf8[++i]));
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string FileText(const Gbk& text)
{
    return EscapeControls(GbkToUtf8(text));
}

void Print(std::string_view text)
{
    // Written by length, as a string_view need not end in a null.
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintLine(std::string_view line)
{
    Print(line);
    std::fputc('\n', stdout);
}

namespace {

std::string lastComplaint;

} // namespace

const std::string& LastComplaint()
{
    return lastComplaint;
}

void Complain(const std::string& command, std::string_view message)
{
    lastComplaint = message;
    // Results printed so far come out before the message about them.
    std::fflush(stdout);
    const std::string shown = EscapeControls(message);
    std::fprintf(stderr, "dtuctl %s: %s\n", command.c_str(), shown.c_str());
}

void Complain(const std::string& command, const Message& message)
{
    Complain(command, TrText(message));
    // Must follow the call above, which has just stored the translated text.
    lastComplaint = Chinese(message);
}

bool LoadProject(const std::string& command, const std::string& path, Project& project)
{
    uint64_t ignored = 0;
    const Result<> read = ReadProjectFile(project, path, &ignored);
    if (!read.Ok()) {
        Complain(command, read.Error());
        return false;
    }
    // Only a note: the project still counts as loaded.
    if (ignored > 0)
        Complain(command, TrailingBytesNote(ignored));
    project.ProjectPath = path;
    return true;
}

bool LockProject(const std::string& command, const std::string& path, ProjectLock& lock)
{
    const Result<> locked = lock.Acquire(path, ProjectLockWaitMs);
    if (!locked)
        Complain(command, locked.Error());
    return locked.Ok();
}
