#include "formnoise.h"

#include "bode.h"
#include "amplifierlibrary.h"
#include "engineering.h"
#include "session.h"
#include "uitext.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vorquel::ui {

namespace {

QLabel* lineLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

FormNoise::FormNoise(QWidget* parent) : ToolWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormNoise"));
    setWindowTitle(QStringLiteral("Rumore"));
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));

    m_plot = new LogLogPlot(m_scene.picture(), QStringLiteral("noisePlot"), this);
    m_amplifier = lineLabel("noiseAmplifier");
    m_density = lineLabel("noiseDensity");
    m_input = lineLabel("noiseInput");
    m_integrated = lineLabel("noiseIntegrated");
    m_shares = lineLabel("noiseShares");
    m_readout = lineLabel("noiseReadout");

    auto* row = new QHBoxLayout;
    m_fields = new FieldRow(NoiseFields(), row, this);
    row->addStretch(1);
    row->addWidget(closeButton("noiseClose", nullptr));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    for (QLabel* label : {m_amplifier, m_density, m_input, m_integrated, m_shares, m_readout})
        layout->addWidget(label);
    layout->addLayout(row);

    connect(m_fields, &FieldRow::entered, this, &FormNoise::fieldsEntered);
    connect(m_plot, &LogLogPlot::cursorMoved, this, &FormNoise::showReadout);
    m_values = *m_fields->values();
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

void FormNoise::setSettings(const Settings& texts)
{
    m_fields->setTexts(texts);
    if (const auto values = m_fields->values())
        m_values = *values;
    refresh();
}

void FormNoise::fieldsEntered()
{
    std::vector<double> values;
    if (!m_fields->read(this, values))
        return;
    m_values = values;
    refresh();
    emit settingsChanged();
}

void FormNoise::refresh()
{
    m_readout->clear();
    m_plot->clearCursor();
    if (!m_circuit) {
        m_plot->update();
        return;
    }
    // An empty end takes the design's.
    const BandMarkers design = IdealMarkers(m_circuit->R, m_circuit->C, m_circuit->K());
    const double f1 = std::isnan(m_values[0]) ? design.f1 : m_values[0];
    const double f2 = std::isnan(m_values[1]) ? design.f2 : m_values[1];
    m_scene.set(*m_circuit, m_opAmp, f1, f2, m_values[2]);
    m_amplifier->setText(QStringLiteral("Amplificatore: ") +
                         (m_opAmp.name.empty() ? QStringLiteral("ideale, senza rumore") : fromStd(m_opAmp.name)));
    m_density->setText(m_scene.densityText());
    m_input->setText(m_scene.inputText());
    m_integrated->setText(m_scene.band().status == NoiseStatus::BadBand
                              ? QStringLiteral("La banda va da una frequenza più bassa a una più alta.")
                              : m_scene.integratedText());
    m_shares->setText(m_scene.shareTexts().isEmpty()
                          ? QString()
                          : QStringLiteral("Quote della potenza di rumore: ") + m_scene.shareTexts().join(QStringLiteral(", ")));
    m_plot->update();
}

void FormNoise::showReadout(double f)
{
    const double d = m_scene.densityAt(f);
    const std::string& sep = m_scene.picture().separator;
    m_readout->setText(QStringLiteral("f = %1: %2")
                           .arg(fromStd(EngineeringText(f, "Hz", 4, sep)), fromStd(EngineeringText(d, "V/√Hz", 3, sep))));
}

} // namespace vorquel::ui
