#include "AppSetup.h"

#include "DeferredIconStyle.h"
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

    app.setFont(ChineseFont(app.font()));
    // The same style (whichever the platform or the command line chose), with the
    // menu bar's overflow icon read when first drawn.
    QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
    return translator;
}

QFont ChineseFont(QFont font)
{
    // With only Noto CJK present Qt picks Japanese glyph shapes; prefer fonts made
    // for Simplified Chinese. Zen Hei first: Micro Hei draws units such as ℃ and
    // ㎡ as blanks, and Qt does not fall back from a blank glyph.
    const QStringList families = QFontDatabase::families();
    for (const char* name : {"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", "SimSun"}) {
        if (families.contains(QString::fromLatin1(name))) {
            font.setFamilies({QString::fromLatin1(name)});
            break;
        }
    }
    font.setPointSize(9);
    return font;
}

std::string SaveLanguage(Language language)
{
    return SaveUiSetting("language", LanguageCode(language).toLatin1());
}

std::string SaveUiSetting(const QByteArray& key, const QByteArray& value)
{
    const QString path = SettingsPath();
    QByteArray text;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString().toStdString();
        text = file.readAll();
        file.close();
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return "cannot create " + QFileInfo(path).absolutePath().toStdString();
    }
    return ReplaceFileContents(path.toStdString(), SettingsWithUiSetting(text, key, value).toStdString()).Reason;
}
