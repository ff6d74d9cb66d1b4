#pragma once
#include <QSpinBox>

#include "Params.h"

// The upload time spin edit: whole numbers from 6 to 3000; on losing the focus it
// reads its text again, taking 6 for a text that is not a number.
class UploadSpinBox : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int Minimum = UploadTimeMin;
    static constexpr int Maximum = UploadTimeMax;

    explicit UploadSpinBox(QWidget* parent = nullptr);

    // The number in its text (6 when there is none), limited to the range.
    int CurrentValue() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
