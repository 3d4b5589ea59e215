/*
 * Shows the largest undistorted input against frequency, with text lines for the verdict, the
 * op-amp needed and the library. Inputs come through setInputs(), called directly or by follow()
 * from the Session; it stores them and calls refresh(), which passes them with the typed fields to
 * m_scene and copies the scene's texts into the labels. showReadout() reads the sweep that the
 * last refresh() left in the scene.
 */
#include "formlimits.h"

#include "amplifierlibrary.h"
#include "engineering.h"
#include "session.h"
#include "uitext.h"

#include <QLabel>

#include <cmath>

namespace vorquel::ui {

namespace {

// Indexes for label(), in the same order as the label names given to setUp(); a new line must be
// added at the same place in both.
enum Line { AmplifierLine, VerdictLine, AtFoLine, RequirementLine, LibraryLine, ReadoutLine };

} // namespace

FormLimits::FormLimits(QWidget* parent) : OpAmpWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormLimits"));
    setWindowTitle(tr("Segnale massimo"));
    setUp(m_scene.picture(), "limitsPlot",
          {"limitsAmplifier", "limitsVerdict", "limitsAtFo", "limitsRequirement", "limitsLibrary", "limitsReadout"},
          LimitsFields(), "limitsClose");
    QFont bold = label(VerdictLine)->font();
    bold.setBold(true);
    label(VerdictLine)->setFont(bold);
    resize(900, 720);
    // There is no circuit yet, so this call goes no further than clearing the readout and the
    // cursor.
    refresh();
}

void FormLimits::setInputs(const Circuit& circuit, const OpAmp& amplifier, double supply,
                           const std::vector<OpAmp>& library)
{
    m_circuit = circuit;
    m_opAmp = amplifier;
    m_supply = supply;
    m_entries = library;
    refresh();
}

void FormLimits::follow(Session& session)
{
    const auto show = [this, &session] {
        if (!session.circuit())
            return;
        const std::vector<OpAmp>& library = amplifierLibrary(this);
        const AmplifierSettings amplifier = session.amplifier();
        setInputs(*session.circuit(), chosenOpAmp(amplifier, library), chosenSupply(amplifier), library);
    };
    // The signals report later changes only, so the present state is shown by hand first. Without
    // a circuit in the session the window keeps what it has.
    show();
    connect(&session, &Session::circuitChanged, this, show);
    connect(&session, &Session::amplifierChanged, this, show);
}

void FormLimits::refresh()
{
    label(ReadoutLine)->clear();
    plot()->clearCursor();
    if (!m_circuit)
        return;
    LimitsSettings settings;
    settings.supply = m_supply;
    // values() is in the order of LimitsFields(): amplitude, then load. The temperature, which the
    // scene uses for its noise requirement, is not set here and stays as LimitsSettings makes it.
    settings.amplitude = values()[0];
    settings.load = values()[1];
    m_scene.set(*m_circuit, m_opAmp, settings, m_entries);
    const std::string& sep = m_scene.picture().separator;
    label(AmplifierLine)->setText(tr("Amplificatore: %1, alimentazione ±%2, carico %3")
                                      .arg(m_opAmp.name.empty() ? tr("ideale") : amplifierName(m_opAmp.name),
                                           fromStd(EngineeringText(m_supply, "V", 3, sep)),
                                           fromStd(EngineeringText(settings.load, "Ω", 3, sep))));
    label(VerdictLine)->setText(m_scene.verdictText());
    label(AtFoLine)->setText(m_scene.limitsText());
    label(RequirementLine)->setText(m_scene.requirementText());
    const QStringList library = m_scene.libraryTexts();
    label(LibraryLine)->setText(library.isEmpty() ? QString()
                                                  : tr("Libreria: %1").arg(library.join(QStringLiteral("; "))));
    plot()->update();
}

void FormLimits::showReadout(double f)
{
    const std::vector<double>& swept = m_scene.frequencies();
    if (swept.empty())
        return;
    // The nearest swept frequency on the log axis.
    std::size_t best = 0;
    // Comparing logarithms compares ratios: for f = 400 between 100 and 1000 the ratios are 4 and
    // 2.5, so 1000 is chosen although 100 is closer in hertz. On a tie the lower index stays.
    for (std::size_t i = 1; i < swept.size(); ++i)
        if (std::abs(std::log(swept[i] / f)) < std::abs(std::log(swept[best] / f)))
            best = i;
    const InputLimits& l = m_scene.limits()[best];
    const std::string& sep = m_scene.picture().separator;
    label(ReadoutLine)->setText(tr("f = %1: ingresso massimo %2 (%3)")
                                    .arg(fromStd(EngineeringText(swept[best], "Hz", 4, sep)),
                                         fromStd(EngineeringText(l.largest(), "V", 3, sep)),
                                         LimitsScene::causeName(l.cause())));
}

} // namespace vorquel::ui
