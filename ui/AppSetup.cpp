#include "AppSetup.h"

#include "DeferredIconStyle.h"
#include "PlatformFonts.h"
#include "SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace {

// Qt's Chinese texts name the arrow keys "上方向" and so on, which no desktop
// shows in a menu: the arrows themselves, as GNOME and Windows write them.
class QtChineseTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (context && std::strcmp(context, "QShortcut") == 0 && source) {
            static const std::pair<const char*, const char*> arrows[] = {
                {"Up", "↑"}, {"Down", "↓"}, {"Left", "←"}, {"Right", "→"}};
            for (const auto& [key, arrow] : arrows)
                if (std::strcmp(source, key) == 0)
                    return QString::fromUtf8(arrow);
        }
        return QTranslator::translate(context, source, disambiguation, n);
    }
};

} // namespace

QTranslator* InstallQtTexts(QApplication& app, Language language)
{
    // Qt's own texts are English already.
    if (language != Language::Chinese)
        return nullptr;
    auto* translator = new QtChineseTexts(&app);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}

QTranslator* SetupApplication(QApplication& app, Language language)
{
    app.setApplicationName(QStringLiteral("dtuconfig"));
    app.setApplicationDisplayName(QString());
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    InstallLanguage(app, language);
    QTranslator* translator = InstallQtTexts(app, language);

    // The same style (whichever the platform or the command line chose), with the
    // menu bar's overflow icon read when first drawn.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    // After the style: setting one takes back the platform's fonts of menus and
    // lists (Windows has its own), and the font set here replaces them all.
    app.setFont(ChineseFont(app.font()));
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

Message SaveLanguage(Language language)
{
    return SaveUiSetting("language", LanguageCode(language).toLatin1());
}

Message SaveUiSetting(const QByteArray& key, const QByteArray& value)
{
    const QString path = SettingsPath();
    QByteArray text;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return Verbatim(file.errorString().toStdString());
        text = file.readAll();
        file.close();
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return Verbatim("cannot create " + QFileInfo(path).absolutePath().toStdString());
    }
    return ReplaceFileContents(path.toStdString(), SettingsWithUiSetting(text, key, value).toStdString()).Error();
}
