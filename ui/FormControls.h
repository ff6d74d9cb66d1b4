#pragma once
#include <QPushButton>

#include "Tr.h"

// A button at its place on the form, never the default button of the page.
inline QPushButton* AddButton(QWidget* parent, const char* text, int x, int y, int w, int h)
{
    auto* button = new QPushButton(Tr(text), parent);
    button->setGeometry(x, y, w, h);
    button->setAutoDefault(false);
    return button;
}
