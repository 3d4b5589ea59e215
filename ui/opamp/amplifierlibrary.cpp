/*
 * Finds the shipped and the user's op-amp files, loads them into one list, and turns the amplifier
 * settings into the op-amp and supply the windows calculate with. The list sits in a single static
 * behind loaded(): amplifierLibrary() fills it on first use and forgetAmplifierLibrary() empties
 * it. chosenOpAmp() and chosenSupply() show no message when a text does not read; they fall back
 * on the ideal op-amp and the default supply.
 */
#include "amplifierlibrary.h"

#include "amplifiermessages.h"
#include "amplifiers.h"
#include "fields.h"
#include "language.h"
#include "message.h"
#include "opampfields.h"
#include "signallimits.h"
#include "uitext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace vorquel::ui {

namespace {

// The names of the entries shipped in share/vorquel/amplifiers.json and of
// the typed figures' choice, which are shown translated; the files and the
// design keep them as they are.
constexpr const char* ShippedNames[] = {
    QT_TRANSLATE_NOOP("vorquel", "Bipolare d'uso generale (tipico)"),
    QT_TRANSLATE_NOOP("vorquel", "JFET a basso rumore (tipico)"),
    QT_TRANSLATE_NOOP("vorquel", "CMOS rail-to-rail (tipico)"),
    QT_TRANSLATE_NOOP("vorquel", "Bipolare veloce (tipico)"),
    QT_TRANSLATE_NOOP("vorquel", "Personalizzato"),
};

std::optional<std::vector<OpAmp>>& loaded()
{
    static std::optional<std::vector<OpAmp>> list;
    return list;
}

} // namespace

QString shippedLibraryPath()
{
    const QString name = QStringLiteral("vorquel/amplifiers.json");
    const QDir program(QCoreApplication::applicationDirPath());
    // cleanPath() works on the text alone, so the path need not exist: a program in /opt/x/bin
    // gives /opt/x/share/vorquel/amplifiers.json.
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/") + name));
    for (const QString& path : {program.filePath(QStringLiteral("share/") + name), installed})
        if (QFileInfo::exists(path))
            return path;
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, name);
    return found.isEmpty() ? installed : found;
}

QString userLibraryPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("amplifiers.json"));
}

const std::vector<OpAmp>& amplifierLibrary(QWidget* parent)
{
    auto& list = loaded();
    if (!list) {
        AmplifierLibrary library = LoadAmplifierLibrary(toStd(QDir::toNativeSeparators(shippedLibraryPath())),
                                                        ShippedAmplifiersText(),
                                                        toStd(QDir::toNativeSeparators(userLibraryPath())));
        // Stored before the messages are shown, so a call made while one is open finds the list
        // and does not read the files again.
        list = std::move(library.amplifiers);
        for (const std::string& message : library.messages)
            showMessage(parent, QCoreApplication::translate("vorquel::ui::AmplifierLibrary",
                                                            "%1 Restano disponibili gli amplificatori forniti con "
                                                            "Vorquel.")
                                    .arg(fromStd(message)));
    }
    return *list;
}

QString amplifierName(const std::string& name)
{
    // A user's entry keeps its name, even one that is also a text of Vorquel.
    for (const char* shipped : ShippedNames)
        if (name == shipped)
            return translated(name);
    return fromStd(name);
}

// References returned earlier by amplifierLibrary() dangle after this; a caller that keeps the
// entries needs a copy.
void forgetAmplifierLibrary()
{
    loaded().reset();
}

OpAmp chosenOpAmp(const AmplifierSettings& settings, const std::vector<OpAmp>& library)
{
    if (!settings.on)
        return IdealOpAmp();
    // The first entry of that name wins, and it comes back as a copy, independent of the list.
    for (const OpAmp& entry : library)
        if (entry.name == settings.model)
            return entry;
    const std::optional<double> gbw = ReadField(settings.gbw, GbwField);
    const std::optional<double> a0 = ReadField(settings.a0, A0Field);
    // Both figures are needed: a readable GBW with an unreadable A0 gives the ideal op-amp, not a
    // half-typed one.
    if (!gbw || !a0)
        return IdealOpAmp();
    OpAmp custom = IdealOpAmp();
    // The windows show an op-amp with an empty name as "ideale", so the typed one must carry a
    // name.
    custom.name = std::string(CustomAmplifierName);
    custom.gbw = *gbw;
    custom.a0 = *a0;
    return custom;
}

double chosenSupply(const AmplifierSettings& settings)
{
    std::vector<double> values;
    // ReadRangeTexts() returns a message on refusal, so a true result here means failure;
    // values[0] is read only after success.
    if (ReadRangeTexts(SupplyFields(), {{SupplyFields()[0].name, settings.supply}}, values))
        return DefaultSupply;
    return values[0];
}

} // namespace vorquel::ui
