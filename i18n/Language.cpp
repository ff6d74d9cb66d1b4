/*
 * Chooses the language of the program's texts, from the command line, the settings file or the
 * system locale, and installs it. English goes in at two places that must agree: a QTranslator in
 * the application, and a function pointer for the core's texts that leads back to that translator
 * through Tr. The language in force is kept in one variable, set to English only once the
 * translation has loaded. The settings file is read and edited as lines of text, with one shared
 * test for what counts as a key's line.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <cstring>
#include <mutex>

#include "TrText.h"
#include "Tr.h"

namespace {

Language current = Language::Chinese;
// The translation InstallLanguage put in, taken out by the next call.
QPointer<QTranslator> installed;

// A trimmed line "key = …" of the settings file.
bool IsKeyLine(const QByteArray& trimmed, const QByteArray& key)
{
    // Requiring "=" after the key keeps "language" from matching "language2=en", while "language =
    // en" still matches.
    return trimmed.startsWith(key) && trimmed.mid(key.size()).trimmed().startsWith('=');
}

} // namespace

QString SettingsPath()
{
    // The QSettings object serves only to work out the path; no value is read or written through
    // it.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dtuconfig"), QStringLiteral("dtuconfig"))
        .fileName();
}

QString LanguageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

Language LanguageOfLocale(const QString& localeName)
{
    return localeName == QLatin1String("en") || localeName.startsWith(QLatin1String("en_")) ? Language::English
                                                                                             : Language::Chinese;
}

std::optional<QByteArray> SavedUiSetting(const QByteArray& key)
{
    // Read as it is written (SettingsWithUiSetting): QSettings keeps a cache of the file that a
    // save within the same second does not renew.
    QFile file(SettingsPath());
    // A settings file that is missing or can't be opened counts as no saved choice.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inUi = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // Each section header switches the flag, so the same key in another section is passed
        // over.
        if (trimmed.startsWith('['))
            inUi = trimmed == "[ui]";
        else if (inUi && IsKeyLine(trimmed, key))
            return trimmed.mid(trimmed.indexOf('=') + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<Language> SavedLanguage()
{
    const std::optional<QByteArray> saved = SavedUiSetting("language");
    if (!saved)
        return std::nullopt;
    // A value other than zh or en also gives none, so ChooseLanguage goes on to the locale.
    return ParseLanguage(saved->toStdString());
}

QByteArray SettingsWithLanguage(const QByteArray& settings, Language language)
{
    return SettingsWithUiSetting(settings, "language", LanguageCode(language).toLatin1());
}

QByteArray SettingsWithUiSetting(const QByteArray& settings, const QByteArray& key, const QByteArray& value)
{
    const QByteArray line = key + '=' + value;
    QList<QByteArray> lines = settings.split('\n');
    // Text ending in a newline splits into a last empty piece. It is dropped because the join
    // below adds the final newline back; otherwise each save would add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype section = -1;  // the line of [ui]
    qsizetype end = lines.size();  // where [ui] ends
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            // The next header ends [ui], and its index is where a new key goes. For "[ui]", "a=1",
            // "[cloud]", section is 0 and end is 2, so the key lands just before "[cloud]".
            if (section >= 0) {
                end = i;
                break;
            }
            if (trimmed == "[ui]")
                section = i;
        } else if (section >= 0 && IsKeyLine(trimmed, key)) {
            lines[i] = line;
            return lines.join('\n') + '\n';
        }
    }
    if (section >= 0) {
        lines.insert(end, line);
    } else {
        // A new section is set off by one blank line, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << "[ui]" << line;
    }
    return lines.join('\n') + '\n';
}

Language ChooseLanguage(std::optional<Language> fromCommandLine)
{
    if (fromCommandLine)
        return *fromCommandLine;
    if (const std::optional<Language> saved = SavedLanguage())
        return *saved;
    return LanguageOfLocale(QLocale::system().name());
}

Result<std::optional<Language>> TakeLanguageOption(int& argc, char** argv)
{
    // Needs argc of at least 1, since the program's name is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    Result<std::optional<Language>> language = TakeLanguageOption(args);
    // The arguments left are the same strings in the same order: close up.
    int out = 1;
    size_t next = 0;
    // Each kept argument is matched to the first equal string in argv. For "prog --lang en x" the
    // kept list is "x", so argv becomes "prog x" and argc 2. If an option's value equals a kept
    // argument, the earlier pointer may be taken, but the resulting text is the same.
    for (int i = 1; i < argc; ++i)
        if (next < args.size() && args[next] == argv[i]) {
            argv[out++] = argv[i];
            ++next;
        }
    argc = out;
    // Keeps the null pointer that ends argv by convention.
    argv[argc] = nullptr;
    return language;
}

bool InstallLanguage(QCoreApplication& app, Language language)
{
    // Everything goes back to Chinese first, so a failed load below leaves a consistent state.
    current = Language::Chinese;
    SetCoreTranslation(nullptr);
    delete installed;  // its destructor takes it out of the application
    if (language == Language::Chinese)
        return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/dtuconfig_en.qm"))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    installed = translator;
    // A lambda without captures converts to the plain function pointer the core takes.
    SetCoreTranslation([](const char* chinese) { return Tr(chinese).toStdString(); });
    current = Language::English;
    return true;
}

namespace {

// Puts off the choice of language until one of the program's own texts is asked for. Qt calls
// translate as a const method, so the members that the first call changes are mutable.
class LanguageAtFirstText : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A null string tells Qt that this translator has no text, and Qt then falls back to other
    // translators or the source.
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        // Qt's own texts (a library's load error) are not ours and decide nothing.
        if (!context || std::strcmp(context, "dtuconfig") != 0)
            return QString();
        // Texts may be asked for from several threads (the station's slots).
        std::call_once(decided_, [this] {
            // Other threads wait in call_once until this is done, so they read the language only
            // after it is settled. If the load fails, the language stays Chinese.
            if (ChooseLanguage(std::nullopt) == Language::English &&
                english_.load(QStringLiteral(":/i18n/dtuconfig_en.qm")))
                current = Language::English;
        });
        return current == Language::English ? english_.translate(context, source, disambiguation, n) : QString();
    }
    // The texts are loaded into english_ and not into this object, which the base class would
    // therefore report as empty.
    bool isEmpty() const override { return false; }

private:
    mutable std::once_flag decided_;
    mutable QTranslator english_;
};

} // namespace

void InstallLanguageAtFirstText(QCoreApplication& app)
{
    current = Language::Chinese;
    app.installTranslator(new LanguageAtFirstText(&app));
    SetCoreTranslation([](const char* chinese) { return Tr(chinese).toStdString(); });
}

Language CurrentLanguage()
{
    // After InstallLanguageAtFirstText this stays Chinese until the first text has been
    // translated.
    return current;
}

QString EnglishText(const char* chinese)
{
    // Loaded once, at the first call, and never installed in the application, so the language in
    // force is not affected.
    static QTranslator english;
    static const bool loaded = english.load(QStringLiteral(":/i18n/dtuconfig_en.qm"));
    const QString text = loaded ? english.translate("dtuconfig", chinese) : QString();
    return text.isEmpty() ? QString::fromUtf8(chinese) : text;
}
