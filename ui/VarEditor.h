#pragma once

// The variable editor as the main window uses it: shown modally, it stores into
// its mode's slot and sets DialogAccepted.
class VarEditor {
public:
    virtual ~VarEditor() = default;
    virtual void ShowModal() = 0;
};
