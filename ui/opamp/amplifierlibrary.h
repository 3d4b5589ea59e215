// The amplifier library as the windows see it: the shipped file found
// beside the program (the build tree's share/vorquel, or PREFIX/share/vorquel
// once installed, or Qt's data folders), the user's own file in the
// configuration folder, read and merged once by io/amplifiers.h, and the
// one message for each file refused, after which the shipped list stays in
// use. The Bode window fills its "Amplificatore" box from it; the limits
// view checks each entry.
#pragma once

#include "opamp.h"
#include "session.h"

#include <QString>

#include <vector>

class QWidget;

namespace vorquel::ui {

// The shipped file's path: the first that exists, else where an installed
// program keeps it.
QString shippedLibraryPath();
// QStandardPaths::AppConfigLocation/amplifiers.json.
QString userLibraryPath();

// The merged list, read on the first call; the messages of refused files
// are shown then, over parent.
const std::vector<OpAmp>& amplifierLibrary(QWidget* parent);
// An entry's name as the windows show it: the shipped entries' and
// "Personalizzato" in the language in use, a user's own as written.
QString amplifierName(const std::string& name);
// Forgets the list read, so the next call reads the files again (tests).
void forgetAmplifierLibrary();

// The op-amp the Bode window's settings choose: the ideal one while
// "Amplificatore reale" is off; the library entry of that name; else
// ("Personalizzato", or a name this library lacks) the typed GBW and A0
// with the ideal amplifier's other figures, or the ideal one when they do
// not read.
OpAmp chosenOpAmp(const AmplifierSettings& settings, const std::vector<OpAmp>& library);
// The supply the settings give, +-V; the default when its text does not read.
double chosenSupply(const AmplifierSettings& settings);

} // namespace vorquel::ui
