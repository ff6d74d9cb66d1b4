#include "AppSetup.h"

#include "DeferredIconStyle.h"
#include "PlatformFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* SetupApplication(QApplication& app, Language language, QtTexts qtTexts)
{
    app.setApplicationName(QStringLiteral("dtuconfig"));
    app.setApplicationDisplayName(QString());
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    InstallLanguage(app, language);
    QTranslator* translator = qtTexts == QtTexts::Now ? InstallQtTexts(app, language) : nullptr;

    // The same style (whichever the platform or the command line chose), with the
    // menu bar's overflow icon read when first drawn.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    // After the style: setting one takes back the platform's fonts of menus and
    // lists (Windows has its own), and the font set here replaces them all.
    app.setFont(ChineseFont(app.font()));
    return translator;
}

QTranslator* InstallQtTexts(QApplication& app, Language language)
{
    // Qt's own texts are English already.
    if (language != Language::Chinese)
        return nullptr;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}

QFont ChineseFont(QFont font)
{
    const QStringList families = QFontDatabase::families();
    for (const char* name : ChineseFontFamilies()) {
        if (families.contains(QString::fromLatin1(name))) {
            font.setFamilies({QString::fromLatin1(name)});
            break;
        }
    }
    font.setPointSize(9);
    return font;
}
