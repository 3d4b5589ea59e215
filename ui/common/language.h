// The language of Vorquel's windows, messages and report: Italian, the
// language its texts are written in, or English from its translation; and
// Qt's own texts (file dialogs, standard buttons, context menus) in the same
// language from Qt's translations (QLibraryInfo::TranslationsPath).
//
// The program picks the language once at start (chosenLanguage, then
// useLanguage); the windows made afterwards speak it. A window set up before
// any choice asks for Italian, the described system.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace vorquel::ui {

enum class Language { Italian, English };

// The first of the user's interface languages that Vorquel has; English when
// neither is among them; Italian under the C or POSIX locale.
Language systemLanguage(const QStringList& uiLanguages, const QString& localeName);

// The language chosen under "Aiuto → Lingua", else the system's.
Language chosenLanguage();
// Stores the choice for the next start.
void storeLanguageChoice(Language language);

// Installs the translations of language for the whole program (and takes
// away those of an earlier call); false when a translation is missing.
bool useLanguage(Language language);
// The language in use; Italian before any useLanguage.
Language currentLanguage();

// Makes sure some language is in use: Italian when none was chosen yet.
void useQtTranslations();

// A text of the plain C++ libraries (context "vorquel") in the language in
// use.
QString translated(std::string_view utf8);

} // namespace vorquel::ui
