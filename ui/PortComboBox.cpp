#include "PortComboBox.h"

void PortComboBox::showPopup()
{
    emit DropDown();
    QComboBox::showPopup();
}
