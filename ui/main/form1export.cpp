// Form1's commands that take results out of the program: the ngspice
// netlist of the verified circuit (with the session's real amplifier when
// it is on), its check in ngspice and the PDF report. They read the session,
// the window's labels and the workbench's report sections, call the writers
// of export/ and ui/export/, and tell the user through showMessage().
#include "form1.h"

#include "amplifier.h"
#include "bode.h"
#include "engineering.h"
#include "filter.h"
#include "formbode.h"
#include "graphwindow.h"
#include "longwork.h"
#include "netlist.h"
#include "savedialog.h"
#include "savefile.h"
#include "session.h"
#include "spicecheck.h"
#include "uitext.h"
#include "workbench.h"

#include <QDate>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace vorquel::ui {

bool Form1::circuitForExport()
{
    if (m_session->verified())
        return true;
    showMessage(this, QStringLiteral("Prima verifica il circuito con \"Calcola Vo/Vi \" (o disegnane il grafico): "
                                     "la netlist usa i valori di R, C, RA e RB verificati."));
    return false;
}

bool Form1::netlistAmplifier(std::optional<Amplifier>& amplifier)
{
    if (FormBode* bode = m_workbench->madeWindow<FormBode>())
        return bode->amplifierForNetlist(amplifier);
    if (const std::optional<std::string_view> refusal = ReadNetlistAmplifier(m_session->amplifier(), amplifier)) {
        showMessage(this, *refusal);
        return false;
    }
    return true;
}

void Form1::exportSpice()
{
    std::optional<Amplifier> amplifier;
    if (!circuitForExport() || !netlistAmplifier(amplifier))
        return;
    const QString path = chooseSaveFile(this, QStringLiteral("Esporta netlist SPICE"), QStringLiteral("vorquel.cir"),
                                        QStringLiteral("Netlist SPICE (*.cir *.sp *.net)"), {QStringLiteral("cir")});
    if (path.isEmpty())
        return;
    const Circuit& circuit = *m_session->verified();
    const std::string netlist = SpiceNetlist(circuit, CentreFrequency(circuit.R, circuit.C), amplifier);
    QString reason;
    const bool saved = saveFile(path,
                                [&](QIODevice& device) {
                                    return device.write(netlist.data(), qint64(netlist.size())) == qint64(netlist.size());
                                },
                                reason);
    if (!saved)
        showMessage(this, saveFailedMessage(path, reason.isEmpty() ? QStringLiteral("errore di scrittura") : reason));
}

void Form1::checkSpice()
{
    std::optional<Amplifier> amplifier;
    if (!circuitForExport() || !netlistAmplifier(amplifier))
        return;
    SpiceRun run;
    if (ngspiceProgram().isEmpty()) {
        run.status = SpiceRun::NotInstalled;
        showMessage(this, spiceRunMessage(run));
        return;
    }
    const Circuit circuit = *m_session->verified();
    const std::string netlist = SpiceNetlist(circuit, CentreFrequency(circuit.R, circuit.C), amplifier);
    runWithProgress(this, QStringLiteral("Simulazione con ngspice…"), [&](const std::atomic<bool>& cancel) {
        run = runNgspice(netlist, cancel);
        return run.status == SpiceRun::Done;
    });
    if (run.status != SpiceRun::Done) {
        if (run.status != SpiceRun::Cancelled)
            showMessage(this, spiceRunMessage(run));
        return;
    }

    // The worst difference from the response the program computes for the
    // amplifier simulated, as the Bode view works it out for its curve.
    SimulatedResponse points;
    for (const SpicePoint& p : run.points) {
        points.f.push_back(p.f);
        points.magnitude.push_back(p.magnitude);
        points.phaseDegrees.push_back(p.phaseDegrees);
    }
    const Deviation worst = LargestDeviation(points.f, points.magnitude, points.phaseDegrees, circuit.R, circuit.C,
                                             circuit.K(), amplifier.value_or(IdealAmplifier));
    // ngspice's points go over the view of the circuit they simulate.
    if (enoughCompared(worst)) {
        m_session->setCircuit(circuit);
        m_session->setSimulated(std::move(points));
    }
    showMessage(this, spiceComparisonMessage(worst, run.points.size(), m_separator));
}

std::vector<ReportSection> Form1::reportSections() const
{
    const auto shown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; };
    const auto row = [&](const char* name, const QString& text) {
        return QPair<QString, QString>(QString::fromUtf8(name), shown(text));
    };
    std::vector<ReportSection> sections;
    sections.push_back({QStringLiteral("Progetto"),
                        {{ReportBlock::Paragraph,
                          QStringLiteral("Dati: fo, B, R, RA. Risultati: C, A (amplificazione a centro banda), RB."),
                          {},
                          nullptr},
                         {ReportBlock::Rows,
                          {},
                          {row("fo [Hz]", m_text[2]->text()), row("B [Hz]", m_text[3]->text()),
                           row("R [Ω]", m_text[4]->text()), row("RA [Ω]", m_text[1]->text()),
                           row("C [F]", m_label9->text()), row("A [dB]", m_label11->text()),
                           row("RB [Ω]", m_label16->text())},
                          nullptr}}});
    if (!m_label12->text().isEmpty())
        sections.back().blocks.push_back(
            {ReportBlock::Rows, {}, {row("R suggerita [Ω]", m_label12->text())}, nullptr});
    sections.push_back({QStringLiteral("Schema"), {{ReportBlock::Svg, QStringLiteral(":/vorquel/schematic.svg"), {}, nullptr}}});
    sections.push_back({QStringLiteral("Verifica"),
                        {{ReportBlock::Rows,
                          {},
                          {row("f [Hz]", m_text[5]->text()), row("R [Ω]", m_text[9]->text()),
                           row("C [F]", m_text[6]->text()), row("RA [Ω]", m_text[7]->text()),
                           row("RB [Ω]", m_text[8]->text()), row("|Vo/Vi|", m_label17->text()),
                           row("fase [°]", m_label19->text())},
                          nullptr}}});
    const auto graph = [&](const GraphWindow* window, const char* heading, const char* what) {
        if (window && window->hasExportData())
            sections.push_back({QString::fromUtf8(heading),
                                {{ReportBlock::Paragraph, QString::fromUtf8(what), {}, nullptr},
                                 {ReportBlock::Plot, {}, {}, window}}});
    };
    graph(static_cast<const GraphWindow*>(form2()), "Grafico in 2fo",
          "Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 2fo.");
    graph(static_cast<const GraphWindow*>(form3()), "Grafico panoramico in 20fo",
          "Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 20fo.");
    for (ReportSection& section : m_workbench->reportSections())
        sections.push_back(std::move(section));
    return sections;
}

void Form1::saveReport()
{
    const QString path = chooseSaveFile(this, QStringLiteral("Relazione PDF"), QStringLiteral("relazione_vorquel.pdf"),
                                        QStringLiteral("Documento PDF (*.pdf)"), {QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    const std::vector<ReportSection> sections = reportSections();
    const QString title = QStringLiteral("Relazione: filtro attivo passa banda del secondo ordine a retroazione positiva");
    const QString date = QLocale(QLocale::Italian, QLocale::Italy).toString(QDate::currentDate(), QLocale::LongFormat);
    QString reason;
    if (!saveFile(path, [&](QIODevice& device) { return writeReport(device, title, date, sections); }, reason))
        showMessage(this, saveFailedMessage(path, reason.isEmpty() ? QStringLiteral("il documento non è riuscito") : reason));
}

} // namespace vorquel::ui
