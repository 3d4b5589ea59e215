// The typed settings of the trimming plan (the tolerance window's
// "Taratura" and `vorquel-cli trim`): the figure to bring back, the setting
// resolution and the trimmer's tolerance, each with its default, range and
// the one message that names it. Plain C++: texts in (name -> text), values
// or the first refused setting's message out.
#pragma once

#include "translate.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorquel {

struct TrimTexts {
    bool fo = false;              // trimTarget: "B" (false) or "fo"
    double resolution = 0.5;      // trimResolution, per cent of the trimmer
    double trimmerTolerance = 20; // trimTrimmerTolerance, per cent
};

struct TrimField {
    const char* name;        // object name of the field and key in the design file
    const char* caption;     // shown beside the field
    const char* defaultText; // the field's text at start
    double min, max;         // accepted range, both ends included
    const char* message;     // shown for a missing, bad or out-of-range text
};

// trimResolution, trimTrimmerTolerance. Captions and messages are marked for
// translation (context "vorquel") and stay Italian here.
inline constexpr TrimField TrimFields[] = {
    {"trimResolution", QT_TRANSLATE_NOOP("vorquel", "Risoluzione della regolazione [% del trimmer]"), "0.5", 0.01, 50,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la risoluzione della taratura: scrivi un numero da "
                                  "0.01 a 50 (per cento del trimmer), con il punto come separatore decimale.")},
    {"trimTrimmerTolerance", QT_TRANSLATE_NOOP("vorquel", "Tolleranza del trimmer [%]"), "20", 0, 50,
     QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la tolleranza del trimmer: scrivi un numero da 0 a "
                                  "50 (per cento), con il punto come separatore decimale.")},
};

inline constexpr std::string_view TrimTargetName = "trimTarget";
inline constexpr std::string_view TrimTargetMessage =
    QT_TRANSLATE_NOOP("vorquel", "Errore di inserimento dati per la grandezza da tarare: scrivi B oppure fo.");

// Reads the texts (a missing one takes its default) into `out`; the first
// refused setting's message otherwise, `out` unchanged. `refused` names it.
std::optional<std::string_view> ReadTrimTexts(const std::map<std::string, std::string>& texts, TrimTexts& out,
                                              std::string* refused = nullptr);

} // namespace vorquel
