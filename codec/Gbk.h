#pragma once
#include <QString>
#include <string>
#include <string_view>

#include "GbkText.h"

// GBK, the encoding of every text of the model, to and from Qt's Unicode strings.

QString FromGbk(const Gbk& text);

// Characters that GBK cannot hold become '?'; use GbkEncodable to refuse them first.
Gbk ToGbk(const QString& text);

bool GbkEncodable(const QString& text);

// Bytes that text takes in GBK (a Chinese character counts two).
int GbkByteLength(const QString& text);
