// Form1's commands that take results out of the program: the ngspice
// netlist of the verified circuit (with the session's real amplifier when
// it is on), its check in ngspice and the PDF report. They read the session,
// the window's labels and the workbench's report sections, call the writers
// of export/ and ui/export/, and tell the user through showMessage().
#include "form1.h"

#include "amplifier.h"
#include "numtext.h"
#include "messages.h"
#include "ladder.h"
#include "graphcommand.h"
#include "fields.h"
#include "circuittext.h"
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
#include <memory>

namespace vorquel::ui {

// Both ngspice commands call this first, so that they can dereference m_session->verified()
// afterwards without testing it again.
bool Form1::circuitForExport()
{
    if (m_session->verified())
        return true;
    showMessage(this, tr("Prima verifica il circuito con \"Calcola Vo/Vi \" (o disegnane il grafico): "
                         "la netlist usa i valori di R, C, RA e RB verificati."));
    return false;
}

// True with amplifier left empty is a valid outcome, not a failure: checkSpice then compares
// against IdealAmplifier.
bool Form1::netlistAmplifier(std::optional<Amplifier>& amplifier)
{
    // An existing Bode window takes precedence over the session, because it may hold an edit not
    // yet drawn; madeWindow gives null when there is none, and then the session's settings are
    // read.
    if (FormBode* bode = m_workbench->madeWindow<FormBode>())
        return bode->amplifierForNetlist(amplifier);
    // ReadNetlistAmplifier answers with the text of a refusal, or with nothing when amplifier has
    // been filled in as the settings ask.
    if (const std::optional<std::string_view> refusal = ReadNetlistAmplifier(m_session->amplifier(), amplifier)) {
        showMessage(this, *refusal);
        return false;
    }
    return true;
}

void Form1::exportSpice()
{
    std::optional<Amplifier> amplifier;
    // The circuit is tested before the amplifier and the test stops at the first false, so one
    // refused command shows one message. Both come before the file dialog: nobody picks a name for
    // a netlist that cannot be written.
    if (!circuitForExport() || !netlistAmplifier(amplifier))
        return;
    const QString path = chooseSaveFile(this, tr("Esporta netlist SPICE"), QStringLiteral("vorquel.cir"),
                                        tr("Netlist SPICE (*.cir *.sp *.net)"), {QStringLiteral("cir")});
    // An empty path means no file was chosen, and the command ends without a message.
    if (path.isEmpty())
        return;
    const Circuit& circuit = *m_session->verified();
    // The centre frequency is computed from the same R and C that go into the netlist, so the two
    // cannot disagree.
    const std::string netlist = SpiceNetlist(circuit, CentreFrequency(circuit.R, circuit.C), amplifier);
    QString reason;
    const bool saved = saveFile(path,
                                [&](QIODevice& device) {
                                    // QIODevice::write returns the number of bytes taken, or -1 on
                                    // error. Comparing it with the whole size makes a partial
                                    // write count as a failure too.
                                    return device.write(netlist.data(), qint64(netlist.size())) == qint64(netlist.size());
                                },
                                reason);
    if (!saved)
        showMessage(this, saveFailedMessage(path, reason.isEmpty() ? tr("errore di scrittura") : reason));
}

void Form1::checkSpice()
{
    std::optional<Amplifier> amplifier;
    if (!circuitForExport() || !netlistAmplifier(amplifier))
        return;
    SpiceRun run;
    // The program is looked for before any progress display starts. The status is set by hand so
    // that spiceRunMessage words this case like the outcomes of a real run.
    if (ngspiceProgram().isEmpty()) {
        run.status = SpiceRun::NotInstalled;
        showMessage(this, spiceRunMessage(run));
        return;
    }
    // A copy, where exportSpice keeps a reference: the circuit is needed after the run and is
    // handed to setCircuit below, which changes the session it came from.
    const Circuit circuit = *m_session->verified();
    const std::string netlist = SpiceNetlist(circuit, CentreFrequency(circuit.R, circuit.C), amplifier);
    // The lambda works on run and netlist by reference, so both must outlive this call. The
    // outcome is read from run.status afterwards, not from a return value here.
    runWithProgress(this, tr("Simulazione con ngspice…"), [&](const std::atomic<bool>& cancel) {
        run = runNgspice(netlist, cancel);
        return run.status == SpiceRun::Done;
    });
    if (run.status != SpiceRun::Done) {
        // A cancelled run ends silently, since the user asked for it; every other status but Done
        // is explained.
        if (run.status != SpiceRun::Cancelled)
            showMessage(this, spiceRunMessage(run));
        return;
    }

    // The worst difference from the response the program computes for the
    // amplifier simulated, as the Bode view works it out for its curve.
    SimulatedResponse points;
    // The points are split into three parallel lists: index i is the same frequency in each, and
    // they must stay of equal length.
    for (const SpicePoint& p : run.points) {
        points.f.push_back(p.f);
        points.magnitude.push_back(p.magnitude);
        points.phaseDegrees.push_back(p.phaseDegrees);
    }
    // The program's own response is computed with the amplifier that went into the netlist; an
    // empty one stands for the ideal amplifier.
    const Deviation worst = LargestDeviation(points.f, points.magnitude, points.phaseDegrees, circuit.R, circuit.C,
                                             circuit.K(), amplifier.value_or(IdealAmplifier));
    // ngspice's points go over the view of the circuit they simulate.
    if (enoughCompared(worst)) {
        // The circuit is set before its points, so that the session already shows the simulated
        // circuit when they arrive. With too few points compared, neither is touched and only the
        // message follows.
        m_session->setCircuit(circuit);
        m_session->setSimulated(std::move(points));
    }
    // The count comes from run.points, which is still whole; the lists in points may have been
    // moved into the session by now.
    showMessage(this, spiceComparisonMessage(worst, run.points.size(), m_separator));
}

// There are three outcomes: nothing, when a verification field was refused with its message; a
// subject with a design; or a subject whose noDesign says why there is none. A bad design field
// therefore never stops the report.
std::optional<ReportSubject> Form1::reportSubject()
{
    const std::optional<Circuit> circuit = checkedVerificationCircuit();
    if (!circuit)
        return std::nullopt;
    ReportSubject subject;
    subject.circuit = *circuit;
    subject.amplifier = m_session->realAmplifier();
    subject.separator = m_separator;

    QLineEdit* const* t = m_text;
    // Texts and rules pair up by index, in the order RA, fo, B, R, and read.values comes back in
    // that order. A change to one list must be made in the other and in the line that unpacks the
    // values.
    const std::string texts[] = {toStd(t[1]->text()), toStd(t[2]->text()), toStd(t[3]->text()), toStd(t[4]->text())};
    const FieldRule rules[] = {{msg::RADesign}, {msg::Fo}, {msg::B}, {msg::RDesign}};
    const FieldsRead read = ReadFields(texts, rules);
    // ReadFields only returns the refusal's text, unlike the member readFields, which shows it;
    // the text ends up inside the report.
    if (!read.ok()) {
        subject.noDesign = std::string(read.message);
        return subject;
    }
    const double RA = read.values[0], fo = read.values[1], B = read.values[2], R = read.values[3];
    // DesignFilter wants fo, B, R, RA, not the order in which the fields were read. All four are
    // doubles, so a swap would still compile.
    const Design design = DesignFilter(fo, B, R, RA);
    if (design.status == DesignStatus::BandTooWide) {
        subject.noDesign = std::string(msg::BandLimit);
        return subject;
    }
    // The second group follows Circuit's order R, C, RA, RB: R and RA as typed, C and RB as
    // computed.
    subject.design = LastDesign{{fo, B, design.A}, {R, design.C, RA, design.RB}};
    return subject;
}

// The sections come out in reading order: design, schematic, verification, the two graphs, then
// those of the tool windows. The design rows take their inputs straight from the fields, so the
// fields must not change between reportSubject and this call.
std::vector<ReportSection> Form1::reportSections(const ReportSubject& subject, double f, double N)
{
    // An empty text becomes a dash, so that no row stands without a value.
    const auto shown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; };
    // Row names are units and symbols, or texts marked where they are written.
    const auto row = [&](const char* name, const QString& text) {
        // tr returns a name unchanged when it has no translation, so units and symbols can pass
        // through it like the marked texts.
        return QPair<QString, QString>(tr(name), shown(text));
    };
    const auto paragraph = [](const QString& text) { return ReportBlock{ReportBlock::Paragraph, text, {}, nullptr}; };
    const Circuit& circuit = subject.circuit;
    const QString circuitText = fromStd(CircuitText(circuit, m_separator));
    const QString warning = fromStd(OscillationWarning(circuit.K(), m_separator));
    std::vector<ReportSection> sections;

    // The design of the design fields, as "Calcola" would show it now.
    ReportSection design{tr("Progetto"), {}};
    if (const std::optional<LastDesign>& d = subject.design) {
        design.heading = tr("Progetto: fo = %1, B = %2")
                             .arg(fromStd(EngineeringText(d->targets.fo, "Hz", 4, m_separator)),
                                  fromStd(EngineeringText(d->targets.B, "Hz", 4, m_separator)));
        // C and RB are kept as texts because they serve twice: in the rows, and read back as
        // numbers for the comparison with the verified circuit.
        const QString C = designResultText(d->designed.C, true);
        const QString RB = designResultText(d->designed.RB, false);
        design.blocks.push_back(
            paragraph(tr("Dati: fo, B, R, RA. Risultati: C, A (amplificazione a centro banda), RB.")));
        design.blocks.push_back({ReportBlock::Rows,
                                 {},
                                 {row("fo [Hz]", m_text[2]->text()), row("B [Hz]", m_text[3]->text()),
                                  row("R [Ω]", m_text[4]->text()), row("RA [Ω]", m_text[1]->text()),
                                  row("C [F]", C), row("A [dB]", designResultText(d->targets.A, false)),
                                  row("RB [Ω]", RB)},
                                 nullptr});
        // The row appears only while Label12 holds a text, which showDesign clears. The value is
        // worked out again from the fo just read, not copied from a label.
        if (!m_label12->text().isEmpty())
            if (const std::optional<double> suggested = SuggestedResistor(d->targets.fo))
                design.blocks.push_back(
                    {ReportBlock::Rows,
                     {},
                     {row(QT_TR_NOOP("R suggerita [Ω]"), format(*suggested, "00E+00"))},
                     nullptr});
        // The verification fields hold the design's parts as "Calcola" writes them, or other parts.
        const Circuit asWritten{d->designed.R, NumberValue(toStd(C)), d->designed.RA, NumberValue(toStd(RB))};
        // The equality is exact, which works only because C and RB were first read back from their
        // displayed texts. The unrounded results would differ from the fields in their last
        // digits, and an untouched design would be reported as another circuit.
        const bool same = asWritten.R == circuit.R && asWritten.C == circuit.C && asWritten.RA == circuit.RA &&
                          asWritten.RB == circuit.RB;
        design.blocks.push_back(paragraph(
            same ? tr("Il circuito verificato qui sotto è quello del progetto: %1.").arg(circuitText)
                 : tr("Il circuito verificato qui sotto (%1) non è quello del progetto: i valori "
                      "commerciali sono del progetto, le altre sezioni del circuito verificato.")
                       .arg(circuitText)));
    } else {
        design.blocks.push_back(paragraph(
            tr("Non compreso: i campi del progetto non danno un progetto (%1).").arg(translated(subject.noDesign))));
    }
    sections.push_back(std::move(design));
    sections.push_back({tr("Schema"), {{ReportBlock::Svg, QStringLiteral(":/vorquel/schematic.svg"), {}, nullptr}}});

    // responseTexts takes C before R, the reverse of Circuit's order, and the compiler would not
    // notice a swap.
    const auto [magnitude, phase] = responseTexts(f, circuit.C, circuit.R, circuit.K());
    ReportSection verification{tr("Verifica: %1").arg(circuitText),
                               {{ReportBlock::Rows,
                                 {},
                                 {row("f [Hz]", m_text[5]->text()), row("R [Ω]", m_text[9]->text()),
                                  row("C [F]", m_text[6]->text()), row("RA [Ω]", m_text[7]->text()),
                                  row("RB [Ω]", m_text[8]->text()), row("|Vo/Vi|", magnitude),
                                  row(QT_TR_NOOP("fase [°]"), phase)},
                                 nullptr}}};
    // The warning is empty unless the circuit oscillates; the same text is repeated under each
    // graph below.
    if (!warning.isEmpty())
        verification.blocks.push_back(paragraph(warning));
    sections.push_back(std::move(verification));

    // Both views drawn afresh, each in a window of its own that is never shown.
    const auto graph = [&](std::shared_ptr<GraphWindow> window, const QString& heading, const QString& what) {
        // The samples go into local lists, so making a report leaves those in the window state as
        // the last graph command left them.
        std::vector<double> gain, phaseSamples;
        drawGraph(*window, circuit, CentreFrequency(circuit.R, circuit.C), N, gain, phaseSamples);
        ReportSection section{heading, {paragraph(what)}};
        if (!warning.isEmpty())
            section.blocks.push_back(paragraph(warning));
        // The plain pointer is taken before window is moved into the block, because afterwards
        // get() would give null. The block holds both: the pointer for drawing and the shared
        // ownership that keeps the window alive until the report is written.
        const ExportablePlot* plot = window.get();
        section.blocks.push_back({ReportBlock::Plot, {}, {}, plot, std::move(window)});
        sections.push_back(std::move(section));
    };
    // With a centre frequency of 1000 Hz this view spans 0 to 2000 Hz and the next 0 to 20000 Hz.
    // Both use the same N, so the points of the second lie ten times further apart.
    graph(std::make_shared<Form2>(), tr("Grafico in 2fo: %1").arg(circuitText),
          tr("Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 2fo, con %1 punti.").arg(format(N, "0")));
    graph(std::make_shared<Form3>(), tr("Grafico panoramico in 20fo: %1").arg(circuitText),
          tr("Modulo (nero) e fase (rosso) di G(f) = Vo/Vi da 0 a 20fo, con %1 punti.").arg(format(N, "0")));

    for (ReportSection& section : m_workbench->reportSections(subject))
        sections.push_back(std::move(section));
    return sections;
}

void Form1::saveReport()
{
    // What the report describes is checked first, as the verification and
    // graph commands check it: the circuit with f, then N.
    if (!readFields({{m_text[5], {msg::F}}}))
        return;
    // The reading order decides which message appears first when several fields are wrong: f, then
    // C, RA, RB and R, then N.
    const std::optional<ReportSubject> subject = reportSubject();
    if (!subject)
        return;
    const std::optional<double> N = checkedPoints();
    if (!N)
        return;
    // The field was accepted by its rule above, so its text can be converted without another
    // check.
    const double f = value(m_text[5]);
    const QString path = chooseSaveFile(this, tr("Relazione PDF"), tr("relazione_vorquel.pdf"),
                                        tr("Documento PDF (*.pdf)"), {QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    // The sections are built only once a path is chosen, so a cancelled dialog costs no drawing.
    const std::vector<ReportSection> sections = reportSections(*subject, f, *N);
    const QString title = tr("Relazione: filtro attivo passa banda del secondo ordine a retroazione positiva");
    // The date in words of the report's language.
    const QLocale dateLocale = currentLanguage() == Language::English
                                   ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                   : QLocale(QLocale::Italian, QLocale::Italy);
    const QString date = dateLocale.toString(QDate::currentDate(), QLocale::LongFormat);
    QString reason;
    // sections is captured by reference and owns the graph windows, so it must live until saveFile
    // returns. If the writer fails without a reason, a general text takes its place.
    if (!saveFile(path, [&](QIODevice& device) { return writeReport(device, title, date, sections); }, reason))
        showMessage(this, saveFailedMessage(path, reason.isEmpty() ? tr("il documento non è riuscito") : reason));
}

} // namespace vorquel::ui
