// amplifiers: the merged amplifier library, each entry with its figures in
// the file's units, as the Bode window's "Amplificatore" box lists them.
#include "cli.h"

#include "amplifiers.h"
#include "opampchoice.h"

namespace vorquel::cli {

namespace {

int run(Invocation& in)
{
    // The library's own writer gives the keys and the figures as typed.
    return in.emit(Json::parse(WriteAmplifiers(CliAmplifierLibrary())));
}

} // namespace

extern const Command AmplifiersCommand;
const Command AmplifiersCommand{"amplifiers", "la libreria degli amplificatori (fornita e dell'utente)", Output::Json,
                                {}, run};

} // namespace vorquel::cli
