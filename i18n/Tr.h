#pragma once
#include <QCoreApplication>
#include <QString>

#include <string>

// A text of the window or of dtuctl in the language installed (Language.h): the
// Chinese source text itself, or its English translation from dtuconfig_en.ts.
inline QString Tr(const char* chinese)
{
    return QCoreApplication::translate("dtuconfig", chinese);
}

// The same as UTF-8 bytes, for dtuctl's messages.
inline std::string TrText(const char* chinese)
{
    return Tr(chinese).toStdString();
}
