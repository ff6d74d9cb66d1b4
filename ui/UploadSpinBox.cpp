/*
 * Reads the typed text as a limited number and stores it when focus leaves.
 */
#include "UploadSpinBox.h"

#include <QLineEdit>

UploadSpinBox::UploadSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(Minimum, Maximum);
    setValue(Minimum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int UploadSpinBox::CurrentValue() const
{
    bool ok = false;
    const int typed = cleanText().toInt(&ok);
    // A number too large for int fails to parse, so it gives Minimum, not Maximum.
    return ok ? LimitUploadTime(typed) : Minimum;
}

void UploadSpinBox::focusOutEvent(QFocusEvent* event)
{
    setValue(CurrentValue());
    lineEdit()->setText(textFromValue(value()));
    QSpinBox::focusOutEvent(event);
}
