#pragma once
// A label's PDF as a phone or a scanner sees it: pdftoppm makes a 300 dpi
// picture of its page and zbarimg reads the QR code on it.
#include <cstdlib>
#include <string>

#include "CommandOutput.h"

inline bool HaveQrReaders()
{
    return std::system("pdftoppm -v >/dev/null 2>&1") == 0 && std::system("zbarimg --version >/dev/null 2>&1") == 0;
}

// The texts of the QR codes on the PDF's first page, one a line; empty when it
// holds none.
inline std::string ReadQrCodes(const std::string& pdf)
{
    const std::string png = pdf + ".scan";
    if (std::system(("pdftoppm -r 300 -gray -png -singlefile '" + pdf + "' '" + png + "' 2>/dev/null").c_str()) != 0)
        return {};
    return CommandOutput("zbarimg -q --raw '" + png + ".png' 2>/dev/null");
}

// The page's text as pdftotext reads it.
inline std::string PdfText(const std::string& pdf)
{
    return CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
}
