#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "VarEditor.h"

// An editor dialog made at its first showing and kept from then on, so that its
// values persist between showings as if it had been made at start.
class LazyVarEditor : public VarEditor {
public:
    using Factory = std::function<std::unique_ptr<VarEditor>()>;

    explicit LazyVarEditor(Factory make) : make_(std::move(make)) {}

    std::optional<VarRecord> Edit(const VarRecord& record, int row) override
    {
        if (!editor_)
            editor_ = make_();
        return editor_->Edit(record, row);
    }

    bool Made() const { return editor_ != nullptr; }

private:
    Factory make_;
    std::unique_ptr<VarEditor> editor_;
};
