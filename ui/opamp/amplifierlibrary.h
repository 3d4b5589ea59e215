// The amplifier library as the windows see it: the shipped file found
// beside the program (the build tree's share/vorquel, or PREFIX/share/vorquel
// once installed, or Qt's data folders), the user's own file in the
// configuration folder, read and merged once by io/amplifiers.h, and the
// one message for each file refused, after which the shipped list stays in
// use. The Bode window fills its "Amplificatore" box from it; the limits
// view checks each entry.
#pragma once

#include "opamp.h"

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
// Forgets the list read, so the next call reads the files again (tests).
void forgetAmplifierLibrary();

} // namespace vorquel::ui
