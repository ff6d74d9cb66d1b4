#pragma once

#include <QFont>

class QApplication;
class QTranslator;

// Chinese for Qt's own texts (确定/取消), a CJK font with Simplified Chinese glyph
// shapes, and the look the windows were laid out for. Returns the translator it
// installed (owned by the application), or nullptr when none was found.
QTranslator* SetupApplication(QApplication& app);

// The font of every window: a CJK font with Simplified Chinese shapes, 9 points.
QFont ChineseFont(QFont font);
