/*
 * Splits a command's arguments into positional ones and options, checked against the option table
 * the command passes in. ParseInvocation stops at the first error; Value and Values then look up
 * what it stored, and an option that was not given yields an empty string or an empty list.
 */
#include "Args.h"

std::string Invocation::Value(const std::string& name) const
{
    const auto it = Options.find(name);
    return it == Options.end() || it->second.empty() ? std::string() : it->second.back();
}

const std::vector<std::string>& Invocation::Values(const std::string& name) const
{
    static const std::vector<std::string> none;
    const auto it = Options.find(name);
    return it == Options.end() ? none : it->second;
}

Result<Invocation> ParseInvocation(const std::vector<std::string>& args, const std::vector<OptionDef>& options)
{
    Invocation out;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single "-", a "-5" or an empty argument counts as positional.
        if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            out.Positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            out.Help = true;
            continue;
        }
        const size_t equals = arg.find('=');
        // Without "=" equals is npos, and substr takes the whole argument.
        const std::string name = arg.substr(0, equals);
        const OptionDef* def = nullptr;
        for (const OptionDef& o : options)
            if (name == o.Name)
                def = &o;
        if (!def)
            return Fail(CoreText("未知选项 %1", {name}));
        std::string value;
        if (!def->Value) {
            if (equals != std::string::npos)
                return Fail(CoreText("%1 不带值", {name}));
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even when it starts with "--".
            value = args[++i];
        } else {
            return Fail(CoreText("%1 需要一个值（%2）", {name, def->Value}));
        }
        std::vector<std::string>& values = out.Options[name];
        // Unless the option is repeatable, a later value replaces the earlier one.
        if (!def->Repeatable)
            values.clear();
        values.push_back(std::move(value));
    }
    return out;
}
