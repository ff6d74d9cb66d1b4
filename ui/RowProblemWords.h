#pragma once
#include <QString>

struct SheetImport;

// The words of a refused table import or paste: the headline with how many rows
// are wrong ("…（共 7 行有误）："), and the list of problems followed, when a data
// type was not understood, by the types that are.
QString RowProblemHeadline(const QString& text, const SheetImport& import);
QString RowProblemDetails(const SheetImport& import);
