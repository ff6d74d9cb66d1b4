#pragma once

#include <QFont>
#include <string>

#include "Language.h"
#include "Message.h"

class QApplication;
class QTranslator;

// The window's texts in the language (Chinese also for Qt's own texts, 确定/取消),
// a CJK font with Simplified Chinese glyph shapes, and the look the windows were
// laid out for. Returns the translator of Qt's Chinese texts it installed (owned
// by the application), or nullptr when none was found or the language is English
// (Qt's are English).
QTranslator* SetupApplication(QApplication& app, Language language = Language::Chinese);

// Qt's own texts (确定, 取消, the key names) in Chinese; none for English, or
// when Qt's translations are not installed.
QTranslator* InstallQtTexts(QApplication& app, Language language);

// The font of every window: a CJK font with Simplified Chinese shapes, 9 points.
QFont ChineseFont(QFont font);

// Keeps the choice in the settings file's [ui] section, leaving the rest of the
// file as it was; empty, or why it could not be written.
Message SaveLanguage(Language language);
// Any value of [ui] kept the same way (快速下载's tick).
Message SaveUiSetting(const QByteArray& key, const QByteArray& value);
