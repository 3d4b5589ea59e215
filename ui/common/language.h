// The language of Qt's own texts in Vorquel's windows: the file dialogs,
// the standard buttons of the message boxes and the fields' context menus
// speak the program's Italian, from Qt's translations where the system has
// them (QLibraryInfo::TranslationsPath). Every described window asks for
// them as it is set up; the first one loads them for the whole program.
#pragma once

namespace vorquel::ui {

// Loads Qt's translations once; false when the system has none for Italian.
bool useQtTranslations();

} // namespace vorquel::ui
