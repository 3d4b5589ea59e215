#include "formlimits.h"

#include "amplifierlibrary.h"
#include "engineering.h"
#include "session.h"
#include "uitext.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorquel::ui {

namespace {

QLabel* lineLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

FormLimits::FormLimits(QWidget* parent) : ToolWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormLimits"));
    setWindowTitle(QStringLiteral("Segnale massimo"));
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));

    m_plot = new LogLogPlot(m_scene.picture(), QStringLiteral("limitsPlot"), this);
    m_amplifier = lineLabel("limitsAmplifier");
    m_verdict = lineLabel("limitsVerdict");
    m_atFo = lineLabel("limitsAtFo");
    m_requirement = lineLabel("limitsRequirement");
    m_library = lineLabel("limitsLibrary");
    m_readout = lineLabel("limitsReadout");
    QFont bold = m_verdict->font();
    bold.setBold(true);
    m_verdict->setFont(bold);

    auto* row = new QHBoxLayout;
    m_fields = new FieldRow(LimitsFields(), row, this);
    row->addStretch(1);
    row->addWidget(closeButton("limitsClose", nullptr));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    for (QLabel* label : {m_amplifier, m_verdict, m_atFo, m_requirement, m_library, m_readout})
        layout->addWidget(label);
    layout->addLayout(row);

    connect(m_fields, &FieldRow::entered, this, &FormLimits::fieldsEntered);
    connect(m_plot, &LogLogPlot::cursorMoved, this, &FormLimits::showReadout);
    m_values = *m_fields->values();
    resize(900, 720);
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
    show();
    connect(&session, &Session::circuitChanged, this, show);
    connect(&session, &Session::amplifierChanged, this, show);
}

void FormLimits::setSettings(const Settings& texts)
{
    m_fields->setTexts(texts);
    if (const auto values = m_fields->values())
        m_values = *values;
    refresh();
}

void FormLimits::fieldsEntered()
{
    std::vector<double> values;
    if (!m_fields->read(this, values))
        return;
    m_values = values;
    refresh();
    emit settingsChanged();
}

void FormLimits::refresh()
{
    m_readout->clear();
    m_plot->clearCursor();
    if (!m_circuit) {
        m_plot->update();
        return;
    }
    LimitsSettings settings;
    settings.supply = m_supply;
    settings.amplitude = m_values[0];
    settings.load = m_values[1];
    m_scene.set(*m_circuit, m_opAmp, settings, m_entries);
    const std::string& sep = m_scene.picture().separator;
    m_amplifier->setText(QStringLiteral("Amplificatore: %1, alimentazione ±%2, carico %3")
                             .arg(m_opAmp.name.empty() ? QStringLiteral("ideale") : fromStd(m_opAmp.name),
                                  fromStd(EngineeringText(m_supply, "V", 3, sep)),
                                  fromStd(EngineeringText(settings.load, "Ω", 3, sep))));
    m_verdict->setText(m_scene.verdictText());
    m_atFo->setText(m_scene.limitsText());
    m_requirement->setText(m_scene.requirementText());
    m_library->setText(m_scene.libraryTexts().isEmpty()
                           ? QString()
                           : QStringLiteral("Libreria: ") + m_scene.libraryTexts().join(QStringLiteral("; ")));
    m_plot->update();
}

void FormLimits::showReadout(double f)
{
    const auto& f_ = m_scene.frequencies();
    if (f_.empty())
        return;
    // The nearest swept frequency on the log axis.
    std::size_t best = 0;
    for (std::size_t i = 1; i < f_.size(); ++i)
        if (std::abs(std::log(f_[i] / f)) < std::abs(std::log(f_[best] / f)))
            best = i;
    const InputLimits& l = m_scene.limits()[best];
    const std::string& sep = m_scene.picture().separator;
    m_readout->setText(QStringLiteral("f = %1: ingresso massimo %2 (%3)")
                           .arg(fromStd(EngineeringText(f_[best], "Hz", 4, sep)),
                                fromStd(EngineeringText(l.largest(), "V", 3, sep)), LimitsScene::causeName(l.cause())));
}

} // namespace vorquel::ui
