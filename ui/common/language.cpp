/*
 * Chooses the interface language and keeps the matching translators installed in the application.
 * chosenLanguage() takes the stored setting, or failing that asks systemLanguage(); useLanguage()
 * then replaces the installed translators and records the language in the shared State. The texts
 * of the plain C++ libraries reach the same translators through a callback. A QCoreApplication
 * must exist before useLanguage() can do anything.
 */
#include "language.h"

#include "translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <optional>
#include <vector>

namespace vorquel::ui {

namespace {

constexpr const char* LanguageKey = "language";

// inUse stays empty until useLanguage() gets past its application check, which is how
// useQtTranslations() tells that no choice was made. The translators in installed are kept so the
// next switch can remove and delete them.
struct State {
    std::optional<Language> inUse;
    std::vector<QTranslator*> installed;
};

State& state()
{
    static State s;
    return s;
}

QSettings settings()
{
    return QSettings(QStringLiteral("Vorquel"), QStringLiteral("Vorquel"));
}

std::string translateForLibraries(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text).toStdString();
}

// Vorquel's own translations: those installed beside the program, else the
// ones built into it.
QStringList translationFolders()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vorquel/translations"),
            QStringLiteral(":/i18n")};
}

bool install(const QString& file)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    state().installed.push_back(translator);
    return true;
}

} // namespace

Language systemLanguage(const QStringList& uiLanguages, const QString& localeName)
{
    // Tested before the language list, so a C locale gives Italian whatever that list holds.
    if (localeName == QLatin1String("C") || localeName.startsWith(QLatin1String("C.")) ||
        localeName == QLatin1String("POSIX"))
        return Language::Italian;
    // The order of the list decides: de-DE, en-US, it-IT gives English, since German is passed
    // over and en-US comes before it-IT.
    for (const QString& name : uiLanguages) {
        if (name.startsWith(QLatin1String("it"), Qt::CaseInsensitive))
            return Language::Italian;
        if (name.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
            return Language::English;
    }
    return Language::English;
}

Language chosenLanguage()
{
    const QString stored = settings().value(QLatin1String(LanguageKey)).toString();
    if (stored == QLatin1String("it"))
        return Language::Italian;
    if (stored == QLatin1String("en"))
        return Language::English;
    // The setting of the messages, as the C library reads it.
    QString messages;
    // The first variable that is not empty wins, so LC_ALL overrides LC_MESSAGES, which overrides
    // LANG. With none set, "C" is passed on and the result is Italian.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qEnvironmentVariable(variable);
        if (!messages.isEmpty())
            break;
    }
    return systemLanguage(QLocale::system().uiLanguages(), messages.isEmpty() ? QStringLiteral("C") : messages);
}

void storeLanguageChoice(Language language)
{
    QSettings s = settings();
    s.setValue(QLatin1String(LanguageKey), language == Language::English ? QStringLiteral("en") : QStringLiteral("it"));
    s.sync();
}

bool useLanguage(Language language)
{
    // Returns before the state is touched, so a later call can still make the first choice.
    if (!QCoreApplication::instance())
        return false;
    State& s = state();
    for (QTranslator* translator : s.installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    s.installed.clear();
    // Recorded before loading: the language counts as in use even when a translation turns out to
    // be missing and false is returned.
    s.inUse = language;

    bool complete = true;
    if (language == Language::Italian) {
        numtext::SetTranslator(nullptr);
        complete = install(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm"));
    } else {
        numtext::SetTranslator(&translateForLibraries);
        for (const QString& folder : translationFolders()) {
            const QDir dir(folder);
            const QStringList files = dir.entryList({QStringLiteral("vorquel_*_en.qm")}, QDir::Files, QDir::Name);
            if (files.isEmpty())
                continue;
            // install() stands first in the condition, so one file that fails does not keep the
            // remaining ones from being loaded.
            for (const QString& file : files)
                complete = install(dir.filePath(file)) && complete;
            // The first folder holding any matching file is used alone, so installed and built-in
            // translations are not mixed.
            break;
        }
        // Finding no file in either folder leaves complete true, hence the check that something
        // was installed.
        complete = complete && !s.installed.empty();
    }
    return complete;
}

Language currentLanguage()
{
    return state().inUse.value_or(Language::Italian);
}

void useQtTranslations()
{
    if (!state().inUse)
        useLanguage(Language::Italian);
}

QString translated(std::string_view utf8)
{
    // translate() needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    return QCoreApplication::translate("vorquel", text.c_str());
}

} // namespace vorquel::ui
