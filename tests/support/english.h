// Checks of a window in English: every text a person can read in it (labels,
// buttons, group and tab titles, list and table items and headers, field
// placeholders, tooltips, window titles, menus and their actions), and those
// of them still in Italian.
#pragma once

#include <QStringList>

class QWidget;

namespace vorquel::test {

// The readable texts of window and of everything it owns, shown or not,
// each with where it was found: "Label7: Frequenza …".
QStringList readableTexts(const QWidget* window);

// The texts among texts that are still Italian: an Italian source text of
// the translations whose English differs from it (the mnemonic "&" left
// out), or one with an Italian word or letter in it. allowed lists texts
// meant to stay as they are (a language's own name, "Italiano").
QStringList italianAmong(const QStringList& texts, const QStringList& allowed = {});

// Every Italian source text of the translations, as written in the .ts
// files of the source tree.
const QStringList& italianSourceTexts();

// The program in English from the guard's making to its end, whatever
// happens between; Italian again after it.
struct InEnglish {
    InEnglish();
    ~InEnglish();
    InEnglish(const InEnglish&) = delete;
    InEnglish& operator=(const InEnglish&) = delete;
    const bool installed;
};

} // namespace vorquel::test
