// The texts Vorquel shows are written in Italian, also in the plain C++
// libraries. A program that speaks another language sets a translator once
// at start; without one every text is its Italian self (vorquel-cli, tests).
//
// A text to translate is written as Tr("context", "testo"), or marked with
// QT_TRANSLATE_NOOP("vorquel", "testo") where it must stay a constant and is
// translated where it is shown; Qt's lupdate finds both. A text with numbers
// or names in it is translated whole, as a pattern: Fill(Tr("vorquel",
// "Il file %1 è vuoto."), {name}).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace vorquel::numtext {

// Returns the translation of text in context, or text itself; both UTF-8.
using Translator = std::string (*)(const char* context, const char* text);

// Sets the translator for every later Tr; nullptr takes it away.
void SetTranslator(Translator translator);

std::string Tr(const char* context, const char* text);

// The pattern with %1 .. %9 replaced by the arguments in order, as Qt's
// QString::arg does; a number without its argument stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace vorquel::numtext
