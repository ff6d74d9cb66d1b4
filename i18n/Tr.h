#pragma once
#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <limits>
#include <string>

#include "TrText.h"

// A text of the window or of dtuctl in the language installed (Language.h): the
// Chinese source text itself, or its English translation from dtuconfig_en.ts.
inline QString Tr(const char* chinese)
{
    return QCoreApplication::translate("dtuconfig", chinese);
}

// A text with a count in it: the translation's form for that many (English has
// one for 1 and one for the rest); the count is put in by arg() as usual.
inline QString Tr(const char* chinese, long long count)
{
    return QCoreApplication::translate("dtuconfig", chinese, nullptr,
                                       static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max())));
}

// A message of the core in the language installed.
inline QString Tr(const Message& message)
{
    return QString::fromStdString(TrText(message));
}

