/*
 * Shows the time behaviour of one circuit in four tabs, all painted from a single TimeScene that
 * this window owns. Data comes in through follow(), which ties the session's signals to
 * setCircuit() and setBoards(), or from the two typed fields through apply() and setSettings().
 * Each of these changes the scene first and then calls refresh(), because the plots read the scene
 * afresh when they paint. The tabs, m_plots and the TimeInput values share one order, on which
 * plot() and currentPlot() rely.
 */
#include "formtime.h"

#include "message.h"
#include "messages.h"
#include "numtext.h"
#include "plotexport.h"
#include "session.h"
#include "timeplot.h"
#include "uitext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {


// The cycles as typed, when they are a whole number from 1 to MaxCycles.
std::optional<int> cyclesValue(const QString& typed)
{
    const std::string text = toStd(typed.trimmed());
    if (CheckNumber(text) != TextCheck::Ok)
        return std::nullopt;
    const double value = NumberValue(text);
    // The negated range test turns away a NaN as well. It comes before the cast below because
    // converting a double outside int's range is undefined. So 3 passes, while 0 and 2.5 do not.
    if (!(value >= 1 && value <= MaxCycles) || value != std::floor(value))
        return std::nullopt;
    return int(value);
}

// The span as typed: empty is automatic (nullopt inside), otherwise a
// positive finite number of seconds.
std::optional<std::optional<double>> spanValue(const QString& typed)
{
    const std::string text = toStd(typed.trimmed());
    // An empty field is a valid answer: the outer optional is set and holds an empty inner one. A
    // text that does not read leaves the outer one empty instead, so callers must test the outer
    // level before they use the inner.
    if (text.empty())
        return std::optional<double>();
    if (CheckNumber(text) != TextCheck::Ok)
        return std::nullopt;
    const double value = NumberValue(text);
    if (!(value > 0) || !std::isfinite(value))
        return std::nullopt;
    return std::optional<double>(value);
}

// What the menu and shortcuts save: the plot of the tab in view.
class CurrentPlot : public ExportablePlot {
public:
    // Keeps the window rather than a plot and asks it for currentPlot() at every call, so the one
    // object given to installPlotExport() follows the tabs without being told of a change.
    explicit CurrentPlot(const FormTime& window) : m_window(window) {}
    QString exportName() const override { return m_window.currentPlot().exportName(); }
    QString exportTitle() const override { return m_window.currentPlot().exportTitle(); }
    std::vector<LegendEntry> exportLegend() const override { return m_window.currentPlot().exportLegend(); }
    QSize exportSize() const override { return m_window.currentPlot().exportSize(); }
    qreal exportPixelRatio() const override { return m_window.currentPlot().exportPixelRatio(); }
    void paintExport(QPainter& painter) const override { m_window.currentPlot().paintExport(painter); }
    bool hasExportData() const override { return m_window.currentPlot().hasExportData(); }
    QString emptyExportMessage() const override { return m_window.currentPlot().emptyExportMessage(); }
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override
    {
        return m_window.currentPlot().writeCsv(writer, cancel);
    }

private:
    const FormTime& m_window;
};

} // namespace

FormTime::FormTime(QWidget* parent) : ToolWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormTime"));
    setWindowTitle(tr("Risposta nel tempo"));

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("timeTabs"));
    // The order of these rows is fixed by plot(), which uses the TimeInput value as an index and 3
    // for the poles. A new or moved row needs plot() changed with it.
    const struct {
        std::optional<TimeInput> input;
        const char* tab;
        const char* name;
    } plots[] = {{TimeInput::Step, QT_TR_NOOP("Gradino"), "timeStepPlot"},
                 {TimeInput::Impulse, QT_TR_NOOP("Impulso"), "timeImpulsePlot"},
                 {TimeInput::Burst, QT_TR_NOOP("Treno d'onda"), "timeBurstPlot"},
                 {std::nullopt, QT_TR_NOOP("Poli e zeri"), "timePolesPlot"}};
    for (const auto& p : plots) {
        auto* plot = new TimePlot(m_scene, p.input);
        plot->setObjectName(QString::fromLatin1(p.name));
        // Vector and tab widget grow together, so a tab's index is also its plot's index in
        // m_plots. addTab() makes the tab widget the plot's owner; the vector only points to it.
        m_plots.push_back(plot);
        m_tabs->addTab(plot, tr(p.tab));
    }
    m_marks = new QLabel;
    m_marks->setObjectName(QStringLiteral("timeMarks"));
    m_marks->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for five lines of text, so that the plots above keep their height when another tab has
    // fewer lines to show.
    m_marks->setMinimumHeight(5 * m_marks->fontMetrics().height());
    m_marks->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_cycles = new QLineEdit(QString::number(DefaultCycles));
    m_cycles->setObjectName(QStringLiteral("timeCycles"));
    m_cycles->setAccessibleName(tr("cicli del treno d'onda"));
    m_span = new QLineEdit;
    m_span->setObjectName(QStringLiteral("timeSpan"));
    m_span->setPlaceholderText(tr("automatico"));
    m_span->setAccessibleName(tr("intervallo di tempo in secondi"));
    for (QLineEdit* field : {m_cycles, m_span}) {
        field->setAlignment(Qt::AlignRight);
        field->setMaximumWidth(110);
        field->setMaxLength(1000);
    }
    auto* apply = new QPushButton(tr("Aggiorna"));
    apply->setObjectName(QStringLiteral("timeApply"));
    QPushButton* close = closeButton("timeClose", nullptr);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(tr("Cicli del treno d'onda")));
    fields->addWidget(m_cycles);
    fields->addSpacing(12);
    fields->addWidget(new QLabel(tr("Intervallo [s]")));
    fields->addWidget(m_span);
    fields->addStretch(1);
    fields->addWidget(apply);
    fields->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_marks);
    layout->addLayout(fields);

    connect(apply, &QPushButton::clicked, this, &FormTime::apply);
    for (QLineEdit* field : {m_cycles, m_span})
        connect(field, &QLineEdit::returnPressed, this, &FormTime::apply);
    // Connected only after the tabs are filled and m_marks exists: adding the first tab already
    // emits currentChanged, and refresh() would then write to a null label.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormTime::refresh);

    m_export = std::make_unique<CurrentPlot>(*this);
    installPlotExport(this, m_tabs, *m_export);
    resize(900, 640);
    refresh();
}

FormTime::~FormTime() = default;

TimePlot* FormTime::plot(std::optional<TimeInput> input) const
{
    // Needs step, impulse and burst to have the values 0, 1 and 2; no input means the pole-zero
    // plot, the fourth entry.
    return m_plots[input ? std::size_t(*input) : 3];
}

const TimePlot& FormTime::currentPlot() const
{
    // currentIndex() is -1 when there is no current tab; the first plot is used then, so the index
    // never wraps to a huge unsigned value.
    return *m_plots[std::size_t(std::max(0, m_tabs->currentIndex()))];
}

void FormTime::setCircuit(const Circuit& circuit, const std::optional<Amplifier>& amplifier)
{
    m_scene.setCircuit(circuit, amplifier);
    refresh();
}

void FormTime::setBoards(const std::vector<Parts>& boards)
{
    m_scene.setBoards(boards);
    refresh();
}

bool FormTime::readSettings(int& cycles, std::optional<double>& span)
{
    // The fields are read in their order on screen and the first bad one stops the reading, so one
    // message is shown at a time, with the faulty text selected for retyping.
    const auto c = cyclesValue(m_cycles->text());
    if (!c) {
        showMessage(this, msg::Cycles);
        m_cycles->setFocus();
        m_cycles->selectAll();
        return false;
    }
    const auto s = spanValue(m_span->text());
    if (!s) {
        showMessage(this, msg::Span);
        m_span->setFocus();
        m_span->selectAll();
        return false;
    }
    // Written only once both texts have read, so a failure leaves the caller's two values as they
    // were.
    cycles = *c;
    span = *s;
    return true;
}

void FormTime::apply()
{
    int cycles = DefaultCycles;
    std::optional<double> span;
    if (!readSettings(cycles, span))
        return;
    // Compared before setSettings() overwrites the old values. Pressing "Aggiorna" with the same
    // settings therefore redraws but does not emit settingsChanged().
    const bool changed = cycles != m_scene.cycles() || span != m_scene.spanSetting();
    m_scene.setSettings(cycles, span);
    refresh();
    if (changed)
        emit settingsChanged();
}

void FormTime::refresh()
{
    const TimePlot& current = currentPlot();
    // The text follows the tab in view, while the repaint below goes to all the plots, since they
    // share the scene that may have changed. A view without lines shows the scene's notice
    // instead.
    QStringList lines = current.input() ? m_scene.marks(*current.input()) : m_scene.poleLines();
    if (lines.isEmpty())
        lines << m_scene.notice();
    m_marks->setText(lines.join(QLatin1Char('\n')));
    for (TimePlot* plot : m_plots)
        plot->update();
}

ToolWindow::Settings FormTime::settings() const
{
    // Saves the texts in the fields, not the values the scene uses, so a text typed but not yet
    // applied is saved too.
    return {{"cicli", toStd(m_cycles->text())}, {"intervallo", toStd(m_span->text())}};
}

void FormTime::setSettings(const Settings& settings)
{
    const auto text = [&](const char* name, const char* fallback) {
        const auto it = settings.find(name);
        return it == settings.end() ? QString::fromLatin1(fallback) : fromStd(it->second);
    };
    const QString cycles = text("cicli", "10"), span = text("intervallo", "");
    const auto c = cyclesValue(cycles);
    const auto s = spanValue(span);
    // A text that does not read is replaced in the field as well, so that field and scene agree:
    // "2.5" cycles become DefaultCycles in both. Unlike apply(), this shows no message and does
    // not emit settingsChanged().
    m_cycles->setText(c ? cycles : QString::number(DefaultCycles));
    m_span->setText(s ? span : QString());
    // Two levels again: value_or() unwraps the outer optional, and an unreadable span becomes the
    // empty inner one, which is automatic.
    m_scene.setSettings(c.value_or(DefaultCycles), s.value_or(std::nullopt));
    refresh();
}

std::optional<ReportSection> FormTime::reportSection() const
{
    if (!m_scene.hasCircuit())
        return std::nullopt;
    ReportSection section;
    section.heading = tr("Risposta nel tempo");
    const auto paragraph = [&](const QString& text) {
        if (!text.isEmpty())
            section.blocks.push_back({ReportBlock::Paragraph, text, {}, nullptr});
    };
    paragraph(m_scene.amplifier() ? tr("Uscita per un gradino unitario, un impulso di area unitaria e un treno "
                                       "d'onda di ampiezza 1 a fo, calcolate esattamente dai poli (fratti "
                                       "semplici), con l'amplificatore reale.")
                                  : tr("Uscita per un gradino unitario, un impulso di area unitaria e un treno "
                                       "d'onda di ampiezza 1 a fo, calcolate esattamente dai poli (fratti "
                                       "semplici)."));
    for (TimeInput input : {TimeInput::Step, TimeInput::Impulse, TimeInput::Burst}) {
        // The title keeps this paragraph from being empty, so each response is named in the report
        // even when it has no plot to add.
        paragraph(TimeScene::title(input) + QStringLiteral(": ") + m_scene.marks(input).join(QStringLiteral("; ")));
        // The block points to the live plot widget and does not own it, so the section must be
        // used while this window exists.
        if (plot(input)->hasExportData())
            section.blocks.push_back({ReportBlock::Plot, {}, {}, plot(input)});
    }
    paragraph(m_scene.poleLines().join(QStringLiteral("; ")));
    if (plot(std::nullopt)->hasExportData())
        section.blocks.push_back({ReportBlock::Plot, {}, {}, plot(std::nullopt)});
    return section;
}

void FormTime::follow(Session& session)
{
    // The cloud belongs to the run's circuit: shown only while that is the
    // one drawn.
    const auto showBoards = [this, &session] {
        std::vector<Parts> boards;
        const auto& run = session.toleranceRun();
        const Parts drawn = EqualParts(m_scene.circuit());
        // Compares the values exactly, without a tolerance: a change of any one part, however
        // small, means that the run was made for another circuit.
        const auto same = [](const Parts& a, const Parts& b) {
            return a.R1 == b.R1 && a.R2 == b.R2 && a.R3 == b.R3 && a.C1 == b.C1 && a.C2 == b.C2 && a.RA == b.RA &&
                   a.RB == b.RB;
        };
        // The boards are drawn again by index, at most MaxBoards of them: a run of fewer gives all
        // its boards, a longer one its first MaxBoards. Without a match the list stays empty, and
        // setBoards() then clears a cloud left from before.
        if (run && m_scene.hasCircuit() && same(run->nominal, drawn))
            for (std::uint64_t i = 0; i < std::min<std::uint64_t>(run->runs, TimeScene::MaxBoards); ++i)
                boards.push_back(DrawParts(*run, i));
        setBoards(boards);
    };
    // Takes showBoards by copy because the connections below outlive follow(), whose local
    // variables are gone by then.
    const auto showCircuit = [this, &session, showBoards] {
        if (!session.circuit())
            return;
        // The circuit must be in the scene before showBoards() runs, as that compares the run with
        // the circuit drawn.
        setCircuit(*session.circuit(), session.realAmplifier());
        showBoards();
    };
    // Called once by hand to take over what the session already holds; the signals report only
    // later changes.
    showCircuit();
    connect(&session, &Session::circuitChanged, this, showCircuit);
    connect(&session, &Session::amplifierChanged, this, showCircuit);
    connect(&session, &Session::toleranceRunChanged, this, showBoards);
}

} // namespace vorquel::ui
