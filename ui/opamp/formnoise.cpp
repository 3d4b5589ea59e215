/*
 * Shows the output noise density against frequency, with text lines for the density, the
 * input-referred noise, the integrated noise and each source's share. setInputs() stores a circuit
 * and an op-amp, and follow() calls it again whenever the Session's circuit or amplifier changes.
 * refresh() settles the band, has m_scene compute everything and copies its texts into the labels.
 */
#include "formnoise.h"

#include "amplifierlibrary.h"
#include "bode.h"
#include "engineering.h"
#include "session.h"
#include "uitext.h"

#include <QLabel>

#include <cmath>

namespace vorquel::ui {

namespace {

// Indexes for label(), in the order of the label names passed to setUp().
enum Line { AmplifierLine, DensityLine, InputLine, IntegratedLine, SharesLine, ReadoutLine };

} // namespace

FormNoise::FormNoise(QWidget* parent) : OpAmpWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormNoise"));
    setWindowTitle(tr("Rumore"));
    setUp(m_scene.picture(), "noisePlot",
          {"noiseAmplifier", "noiseDensity", "noiseInput", "noiseIntegrated", "noiseShares", "noiseReadout"},
          NoiseFields(), "noiseClose");
    resize(900, 680);
    refresh();
}

void FormNoise::setInputs(const Circuit& circuit, const OpAmp& amplifier)
{
    m_circuit = circuit;
    m_opAmp = amplifier;
    refresh();
}

void FormNoise::follow(Session& session)
{
    const auto show = [this, &session] {
        if (session.circuit())
            setInputs(*session.circuit(), chosenOpAmp(session.amplifier(), amplifierLibrary(this)));
    };
    show();
    connect(&session, &Session::circuitChanged, this, show);
    connect(&session, &Session::amplifierChanged, this, show);
}

void FormNoise::refresh()
{
    // The old readout belongs to the previous curve, so it goes even when there is no circuit to
    // draw.
    label(ReadoutLine)->clear();
    plot()->clearCursor();
    if (!m_circuit)
        return;
    // An empty end takes the design's.
    const BandMarkers design = IdealMarkers(m_circuit->R, m_circuit->C, m_circuit->K());
    // An empty field reads as NaN, and each end is replaced on its own. With a design band of 900
    // to 1100 Hz and only f1 typed as 2000, the band becomes 2000 to 1100, the wrong order that
    // the BadBand text below explains.
    const double f1 = std::isnan(values()[0]) ? design.f1 : values()[0];
    const double f2 = std::isnan(values()[1]) ? design.f2 : values()[1];
    m_scene.set(*m_circuit, m_opAmp, f1, f2, values()[2]);
    const QString amplifier = m_opAmp.name.empty() ? tr("ideale, senza rumore") : amplifierName(m_opAmp.name);
    label(AmplifierLine)->setText(tr("Amplificatore: %1").arg(amplifier));
    label(DensityLine)->setText(m_scene.densityText());
    label(InputLine)->setText(m_scene.inputText());
    label(IntegratedLine)->setText(m_scene.band().status == NoiseStatus::BadBand
                                       ? tr("La banda va da una frequenza più bassa a una più alta.")
                                       : m_scene.integratedText());
    // The shares as a table: a source's name over its share of the power.
    QString names, shares;
    for (const QString& share : m_scene.shareTexts()) {
        // Each share text must have the form "name: value". For "R: 42 %" the colon is at 1, so
        // left(1) gives "R" and mid(3) skips the colon and the space to give "42 %".
        const qsizetype colon = share.indexOf(QLatin1Char(':'));
        names += QStringLiteral("<th>%1</th>").arg(share.left(colon));
        shares += QStringLiteral("<td align=\"right\">%1</td>").arg(share.mid(colon + 2));
    }
    // The three texts go into one arg() call, which fills the markers in a single pass, so percent
    // signs inside the inserted shares are not taken for markers.
    label(SharesLine)->setText(names.isEmpty() ? QString()
                                               : QStringLiteral("<table cellspacing=\"6\"><tr><td>%1</td>%2</tr>"
                                                                "<tr><td></td>%3</tr></table>")
                                                     .arg(tr("Quote della potenza di rumore"), names, shares));
    plot()->update();
}

void FormNoise::showReadout(double f)
{
    const std::string& sep = m_scene.picture().separator;
    // Uses the cursor's own frequency, not the nearest swept one, since densityAt() takes any f.
    label(ReadoutLine)->setText(QStringLiteral("f = %1: %2")
                                    .arg(fromStd(EngineeringText(f, "Hz", 4, sep)),
                                         fromStd(EngineeringText(m_scene.densityAt(f), "V/√Hz", 3, sep))));
}

} // namespace vorquel::ui
