/*
 * Runs a Monte Carlo tolerance analysis in a worker thread and shows its statistics, worst cases
 * and pictures, which it can also hand over as a report section. runTolerance() checks the fields
 * and starts the worker, a timer shows the progress, and runDone() replaces the old results only
 * when the run was completed. Settings exist in two sets for that reason: m_running and
 * m_runningTexts belong to the run under way, m_settings and m_shownTexts to the results on
 * screen. Result labels are found by object name, so the constructor, showResults() and
 * reportSection() must build the same names. refreshStale() compares the results on screen with
 * the present fields and circuit.
 */
#include "formtolerance.h"

#include "controls.h"
#include "engineering.h"
#include "language.h"
#include "message.h"
#include "numtext.h"
#include "plotexport.h"
#include "bompanel.h"
#include "sensitivitypanel.h"
#include "session.h"
#include "stale.h"
#include "tolerancepictures.h"
#include "trimpanel.h"
#include "workrow.h"
#include "tolerancetexts.h"
#include "uitext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace vorquel::ui {

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// One column of the results grid. The name is the tail of the label's object name: "Fo" and "Mean"
// give toleranceFoMean.
struct Statistic {
    const char* name; // toleranceFoMean ...
    const char* caption;
};
// showResults() fills the columns from an array in this same order, so an entry added or moved
// here must be added or moved there too.
constexpr Statistic Statistics[] = {{"Mean", QT_TRANSLATE_NOOP("vorquel::ui::FormTolerance", "media")},
                                    {"Sd", QT_TRANSLATE_NOOP("vorquel::ui::FormTolerance", "dev. standard")},
                                    {"Min", "min"},
                                    {"Max", "max"},
                                    {"P5", "5 %"},
                                    {"P95", "95 %"}};

// One row of the results grid. The member pointer tells which Summary of a result belongs to the
// row, so a single loop serves all the quantities.
struct QuantityRow {
    const char* name;
    const char* caption;
    const char* unit;
    Summary ToleranceResult::*summary;
};
// Q has no unit; figure() sees the empty string and adds none.
constexpr QuantityRow Quantities[] = {{"Fo", "fo", "Hz", &ToleranceResult::fo},
                                      {"B", "B", "Hz", &ToleranceResult::B},
                                      {"A", "A", "dB", &ToleranceResult::A},
                                      {"Q", "Q", "", &ToleranceResult::Q}};

// One row of the worst case, with pointers to its two limits in WorstCase. The name becomes part
// of the object names, as in worstFoMin and worstFoMax.
struct WorstRow {
    const char* name;
    const char* caption;
    const char* unit;
    double WorstCase::*min;
    double WorstCase::*max;
};
constexpr WorstRow WorstRows[] = {{"Fo", "fo", "Hz", &WorstCase::foMin, &WorstCase::foMax},
                                  {"B", "B", "Hz", &WorstCase::BMin, &WorstCase::BMax},
                                  {"A", "A", "dB", &WorstCase::AMin, &WorstCase::AMax}};

QLabel* valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(80);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Builds the whole window in code, top to bottom. The connections to the run's timer and watcher
// come last, when the widgets their slots use exist.
FormTolerance::FormTolerance(QWidget* parent)
    : ToolWindow(parent), m_separator(decimalSeparator())
{
    setObjectName(QStringLiteral("FormTolerance"));
    setWindowTitle(tr("Tolleranze"));
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));

    auto* top = new QHBoxLayout;

    auto* inputs = new QGroupBox(tr("Impostazioni"), this);
    auto* form = new QFormLayout(inputs);
    for (const ToleranceField& f : ToleranceFields()) {
        auto* field = new QLineEdit(QLatin1String(f.defaultText), inputs);
        field->setObjectName(QLatin1String(f.name));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMaxLength(FieldMaxLength);
        // Enter in any field starts a run, just as the button does.
        connect(field, &QLineEdit::returnPressed, this, &FormTolerance::runTolerance);
        // Two separate listeners: settingsChanged tells the outside that the texts are different,
        // refreshStale() marks the figures shown as old.
        connect(field, &QLineEdit::textChanged, this, &FormTolerance::settingsChanged);
        connect(field, &QLineEdit::textChanged, this, &FormTolerance::refreshStale);
        form->addRow(translated(f.caption), field);
        m_fields.emplace(f.name, field);
        // The spread combo is placed right after the RB tolerance, and this is the only place
        // where it is created. The table of fields must therefore keep an entry with this name, or
        // settings() and runTolerance() would use a null m_spread.
        if (std::string_view(f.name) == "toleranceRB") {
            m_spread = new QComboBox(inputs);
            m_spread->setObjectName(QStringLiteral("toleranceSpread"));
            for (Spread s : {Spread::Uniform, Spread::Gaussian})
                m_spread->addItem(spreadCaption(s), int(s));
            form->addRow(tr("Distribuzione"), m_spread);
            connect(m_spread, &QComboBox::currentIndexChanged, this, &FormTolerance::settingsChanged);
            connect(m_spread, &QComboBox::currentIndexChanged, this, &FormTolerance::refreshStale);
        }
    }
    m_run = new QPushButton(tr("Calcola"), inputs);
    m_run->setObjectName(QStringLiteral("toleranceRun"));
    connect(m_run, &QPushButton::clicked, this, &FormTolerance::runTolerance);
    form->addRow(m_run);
    top->addWidget(inputs);

    auto* results = new QGroupBox(tr("Risultati"), this);
    auto* grid = new QGridLayout(results);
    int row = 0;
    grid->addWidget(new QLabel(tr("Circuiti accettati"), results), row, 0);
    grid->addWidget(valueLabel(results, QStringLiteral("toleranceYield")), row, 1);
    grid->addWidget(new QLabel(tr("Circuiti instabili"), results), row, 2);
    grid->addWidget(valueLabel(results, QStringLiteral("toleranceUnstable")), row, 3);
    ++row;
    // Column 0 holds the row captions, so statistic c stands in column c + 1, here and in the rows
    // below.
    for (int c = 0; c < int(std::size(Statistics)); ++c)
        grid->addWidget(new QLabel(tr(Statistics[c].caption), results), row, c + 1, Qt::AlignRight);
    for (const QuantityRow& q : Quantities) {
        ++row;
        grid->addWidget(new QLabel(u(q.caption), results), row, 0);
        for (int c = 0; c < int(std::size(Statistics)); ++c)
            grid->addWidget(
                valueLabel(results, QStringLiteral("tolerance%1%2").arg(QLatin1String(q.name), QLatin1String(Statistics[c].name))),
                row, c + 1);
    }
    ++row;
    // There are 128 vertices because each of the seven parts sits at one end or the other of its
    // tolerance: 2 to the 7th.
    grid->addWidget(new QLabel(tr("Caso peggiore (128 vertici)"), results), row, 0, 1, 3);
    grid->addWidget(new QLabel(u("min"), results), row, 3, Qt::AlignRight);
    grid->addWidget(new QLabel(u("max"), results), row, 4, Qt::AlignRight);
    for (const WorstRow& w : WorstRows) {
        ++row;
        grid->addWidget(new QLabel(u(w.caption), results), row, 0);
        // Columns 3 and 4 are those of the "min" and "max" captions set just above.
        grid->addWidget(valueLabel(results, QStringLiteral("worst%1Min").arg(QLatin1String(w.name))), row, 3);
        grid->addWidget(valueLabel(results, QStringLiteral("worst%1Max").arg(QLatin1String(w.name))), row, 4);
    }
    ++row;
    grid->addWidget(new QLabel(tr("Qualche vertice oscilla"), results), row, 0, 1, 3);
    grid->addWidget(valueLabel(results, QStringLiteral("worstUnstable")), row, 3);
    ++row;
    m_centre = new QLabel(results);
    m_centre->setObjectName(QStringLiteral("toleranceCentre"));
    m_centre->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_centre, row, 0, 1, int(std::size(Statistics)) + 1);
    ++row;
    grid->addWidget(new QLabel(tr("Circuito analizzato"), results), row, 0);
    m_circuit = new QLabel(results);
    m_circuit->setObjectName(QStringLiteral("toleranceCircuit"));
    m_circuit->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(m_circuit, row, 1, 1, int(std::size(Statistics)));
    top->addWidget(results, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);

    const WorkRow work = AddWorkRow(this, layout, QStringLiteral("tolerance"));
    m_progress = work.progress;
    m_cancel = work.cancel;
    m_status = work.status;
    // Only raises the flag. The buttons and the progress bar are put back by runDone(), when the
    // worker has really ended. Between runs m_control is null and the click does nothing.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_control)
            m_control->cancel = true;
    });

    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("toleranceWarning"));
    m_warning->setWordWrap(true);
    QPalette red = m_warning->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_warning->setPalette(red);
    m_warning->setVisible(false);
    layout->addWidget(m_warning);

    m_pictures = new TolerancePictures(this);
    layout->addWidget(m_pictures, 1);
    installPlotExport(this, m_pictures, *m_pictures);
    m_pictures->clear();

    auto* sections = new QTabWidget(this);
    sections->setObjectName(QStringLiteral("toleranceSections"));
    m_sensitivity = new SensitivityPanel(sections);
    m_trim = new TrimPanel(sections);
    m_bom = new BomPanel(sections);
    sections->addTab(m_sensitivity, tr("Sensibilità"));
    sections->addTab(m_trim, tr("Taratura"));
    sections->addTab(m_bom, tr("Distinta componenti"));
    layout->addWidget(sections);
    // Forwarded without refreshStale(), since the trimming settings do not affect the run's
    // results.
    connect(m_trim, &TrimPanel::settingsChanged, this, &FormTolerance::settingsChanged);
    // The bill reads the plan from the trim panel at the moment of the choice and keeps it until
    // another plan or another circuit arrives.
    connect(m_trim, &TrimPanel::planChosen, this, [this] { m_bom->setTrim(m_trim->chosen()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton("toleranceClose", this));
    layout->addLayout(buttons);

    m_progressTimer = new QTimer(this);
    // The worker's counters are polled 20 times a second, so the worker needs no signals of its
    // own to report progress.
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, &FormTolerance::showProgress);
    // The watcher delivers this signal in the window's own thread, which is why runDone() may
    // touch the widgets.
    connect(&m_watcher, &QFutureWatcher<ToleranceResult>::finished, this, &FormTolerance::runDone);
}

// Ties the window to a session by installing the functions it calls for the nominal parts, the
// present parts and the targets. They hold a reference to the session, which must therefore exist
// as long as this window can call them.
void FormTolerance::follow(Session& session)
{
    // A complete run's settings, so that its circuits can be drawn again.
    connect(this, &FormTolerance::runFinished, &session, [this, &session](bool complete) {
        // runDone() has already moved the finished run's settings into m_settings when it emits
        // this signal.
        if (complete)
            session.setToleranceRun(m_settings);
    });
    // The run reads the fields as any command does, and says so.
    setNominalSource([&session]() -> std::optional<Parts> {
        const std::optional<Circuit> circuit = session.checkedCircuit();
        if (!circuit)
            return std::nullopt;
        // The circuit read from the fields becomes the session's circuit before the run starts, so
        // the probe below sees the same parts that are being analysed.
        session.setCircuit(*circuit);
        return EqualParts(*circuit);
    });
    // The last design's standard rows for the bill of materials.
    const auto design = [this, &session] {
        if (const std::optional<LastDesign>& d = session.design()) {
            const Circuit& c = d->designed;
            // The designed values are rated against the targets of that same design, so the bill
            // never mixes two designs.
            m_bom->setDesign(RateParts(c.R, c.C, c.RA, c.RB, d->targets), d->targets);
        } else {
            m_bom->setDesign(std::nullopt, {});
        }
    };
    // Called once by hand, because the signal reports only later changes and a design may exist
    // already.
    design();
    connect(&session, &Session::designChanged, this, design);
    // Unlike the nominal source, the probe only reads. refreshStale() calls it in answer to
    // circuitChanged, where setting the circuit again would be out of place.
    setCircuitProbe([&session]() -> std::optional<Parts> {
        if (!session.circuit())
            return std::nullopt;
        return EqualParts(*session.circuit());
    });
    setTargetSource([&session](const Parts&) -> std::optional<Targets> {
        // The design's targets apply only while the session's circuit comes from that design.
        // Otherwise nothing is returned and runTolerance() leaves the targets in its settings
        // untouched.
        if (!session.design() || !session.circuitFromDesign())
            return std::nullopt;
        return session.design()->targets;
    });
    connect(&session, &Session::circuitChanged, this, &FormTolerance::refreshStale);
}

FormTolerance::~FormTolerance()
{
    // The worker uses m_control through a raw pointer, so it has to end before the members are
    // destroyed.
    cancelRun();
}

bool FormTolerance::running() const
{
    return m_watcher.isRunning();
}

// Cancels the trim panel's run as well, then blocks until the worker has stopped. On return the
// worker no longer uses m_control.
void FormTolerance::cancelRun()
{
    m_trim->cancelRun();
    if (!running())
        return;
    // m_control is set whenever a run is going: it is created before the future starts and
    // released only in runDone().
    m_control->cancel = true;
    m_watcher.waitForFinished();
}

// Collects the texts as typed, valid or not, under the fields' object names, together with the
// spread's stored name and the trim panel's texts. runTolerance() reads its input from here, and
// refreshStale() compares the same map.
ToolWindow::Settings FormTolerance::settings() const
{
    Settings texts;
    for (const auto& [name, field] : m_fields)
        texts.emplace(name, toStd(field->text()));
    texts.emplace("toleranceSpread", std::string(SpreadName(Spread(m_spread->currentData().toInt()))));
    texts.merge(m_trim->settingsTexts());
    return texts;
}

void FormTolerance::setSettings(const Settings& given)
{
    const FieldTexts defaults = DefaultToleranceTexts();
    // Starts from the defaults and lays the given texts over them, so a field that is missing from
    // the given settings returns to its default instead of keeping what was typed before.
    FieldTexts texts = defaults;
    for (const auto& [name, text] : given)
        texts[name] = text;
    m_trim->setSettingsTexts(given);
    for (const auto& [name, text] : texts) {
        if (name == "toleranceSpread") {
            // A name this version does not know takes the default spread.
            const std::optional<Spread> s = SpreadFromName(text);
            const Spread spread = s ? *s : SpreadFromName(defaults.at(name)).value();
            m_spread->setCurrentIndex(m_spread->findData(int(spread)));
            continue;
        }
        // Names without a field in this form, such as the trim panel's, are passed over.
        const auto field = m_fields.find(name);
        if (field != m_fields.end())
            field->second->setText(fromStd(text));
    }
}

// Goes from the texts to a running worker. Every check comes before the first change to the window
// or to m_running, so a refused run leaves everything as it was.
void FormTolerance::runTolerance()
{
    if (running())
        return;
    ToleranceSettings settings;
    const Settings texts = this->settings();
    if (const std::optional<std::string_view> message = ReadToleranceTexts(texts, settings)) {
        showMessage(this, *message);
        return;
    }
    const std::optional<Parts> nominal = m_nominal ? m_nominal() : std::nullopt;
    // Ends without a message of its own when there is no source or the source has no circuit to
    // give.
    if (!nominal)
        return;
    settings.nominal = *nominal;
    settings.spread = Spread(m_spread->currentData().toInt());
    // A nominal circuit that already oscillates is refused before any board is tried.
    if (!Analyse(settings.nominal).stable) {
        showMessage(this, NominalUnstableMessage);
        return;
    }
    if (const std::optional<Targets> t = m_targets ? m_targets(settings.nominal) : std::nullopt) {
        settings.targetFo = t->fo;
        settings.targetB = t->B;
    }

    // The last complete results stay until this run is complete.
    m_running = settings;
    // The texts are kept as they were at the start. If a field is edited during the run, its
    // results are marked as old as soon as they appear.
    m_runningTexts = texts;
    m_control = std::make_unique<RunControl>();
    // The bar counts circuits, from 0 to the number of runs, whatever unit the worker counts its
    // progress in.
    m_progress->setRange(0, int(settings.runs));
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%v / %m"));
    m_progress->setVisible(true);
    m_cancel->setVisible(true);
    // The button is disabled, but Enter in a field still gets here; the running() test at the top
    // stops that second start.
    m_run->setEnabled(false);
    m_status->clear();
    RunControl* control = m_control.get();
    // The worker gets its own copy of the settings but only a pointer to the control, which stays
    // owned by the window. It must not be replaced or freed until the future has finished.
    m_watcher.setFuture(QtConcurrent::run([settings, control] { return MonteCarlo(settings, control); }));
    m_progressTimer->start();
}

void FormTolerance::showProgress()
{
    if (!m_control)
        return;
    const double total = double(m_control->total.load());
    const double done = double(m_control->done.load());
    // Scales the worker's count to circuits: with 1000 runs and 1000 of 4000 steps done the bar
    // stands at 250. Rounding down keeps it short of the end until the last step. A total of 0 is
    // skipped, which also avoids the division by zero.
    if (total > 0)
        m_progress->setValue(int(std::floor(double(m_running.runs) * done / total)));
}

// Called for completed and cancelled runs alike. It first returns the window to its idle state,
// then decides from result.complete whether the figures change.
void FormTolerance::runDone()
{
    m_progressTimer->stop();
    m_progress->setVisible(false);
    m_cancel->setVisible(false);
    m_run->setEnabled(true);
    const ToleranceResult result = m_watcher.result();
    m_control.reset();
    // After a cancelled run the previous results, with their own m_settings and m_shownTexts, stay
    // on screen and can still go into a report.
    if (!result.complete) {
        m_status->setText(tr("Analisi annullata."));
        refreshStale();
        emit runFinished(false);
        return;
    }
    clearResults();
    // Must come before showResults(), which takes the nominal parts, the tolerances and the
    // windows from m_settings.
    m_settings = m_running;
    m_shownTexts = m_runningTexts;
    showResults(result, WorstCorners(m_settings.nominal, m_settings.tolerance));
    // Needs both m_result and m_shownTexts to be the new ones, so it follows showResults().
    refreshStale();
    emit runFinished(true);
}

// Picks the labels by the start of their object name, in the child panels too. A new label named
// tolerance..., worst... or sensitivity... is therefore cleared and marked as old with the others,
// without being registered anywhere. The status line and the analysed circuit are kept out.
QList<QLabel*> FormTolerance::resultLabels() const
{
    QList<QLabel*> labels;
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if ((name.startsWith(QLatin1String("tolerance")) || name.startsWith(QLatin1String("worst"))
             || name.startsWith(QLatin1String("sensitivity")))
            && label != m_status && label != m_circuit)
            labels.append(label);
    }
    return labels;
}

// Results are old when a field of the run reads differently or the circuit is no longer the one
// analysed. Without results nothing is old, and any earlier mark is taken off.
void FormTolerance::refreshStale()
{
    bool stale = false;
    if (m_result) {
        // The trimming plan's own settings do not make the run's results old.
        const auto ofTheRun = [](Settings texts) {
            std::erase_if(texts, [](const auto& text) { return text.first.starts_with("trim"); });
            return texts;
        };
        // Compares texts, not values: a field changed from 5 to 5.0 makes the results old, and
        // typing 5 again makes them current.
        stale = ofTheRun(settings()) != ofTheRun(m_shownTexts);
        if (!stale && m_probe) {
            const std::optional<Parts> now = m_probe();
            const Parts& p = m_settings.nominal;
            // No circuit at all counts as a changed one. The seven parts are compared exactly.
            stale = !now || now->R1 != p.R1 || now->R2 != p.R2 || now->R3 != p.R3 || now->C1 != p.C1 ||
                    now->C2 != p.C2 || now->RA != p.RA || now->RB != p.RB;
        }
    }
    for (QLabel* label : resultLabels())
        markStale(label, stale);
}

void FormTolerance::clearResults()
{
    for (QLabel* label : resultLabels())
        label->clear();
    // resultLabels() leaves this label out, so it is emptied separately.
    m_circuit->clear();
    m_warning->setVisible(false);
    m_pictures->clear();
    m_sensitivity->clear();
    m_trim->clearBasis();
    // From here until the next completed run reportSection() returns nothing and refreshStale()
    // marks nothing.
    m_result.reset();
}

QString FormTolerance::spreadCaption(Spread spread)
{
    return spread == Spread::Gaussian ? tr("gaussiana") : tr("uniforme");
}

// Formats one number with four significant digits. Positive infinity becomes a word, and a unit is
// added only to a finite number, so no other special value is followed by Hz or dB.
QString FormTolerance::figure(double x, const char* unit) const
{
    if (std::isinf(x) && x > 0)
        return tr("illimitato");
    QString text = fromStd(SignificantText(x, 4, m_separator));
    if (std::isfinite(x) && unit[0])
        text += QLatin1Char(' ') + u(unit);
    return text;
}

// Expects cleared widgets and m_settings already set to this run's. It sets only what applies: the
// warning and the pictures are left alone when there is nothing to show in them.
void FormTolerance::showResults(const ToleranceResult& r, const WorstCase& w)
{
    // The label is used without a test, so each name built here must match one given in the
    // constructor.
    const auto set = [this](const QString& name, const QString& text) { findChild<QLabel*>(name)->setText(text); };
    const auto percent = [this](double x) { return fromStd(NumberFormat(x, "0.00", m_separator)) + u(" %"); };
    set(QStringLiteral("toleranceYield"), percent(r.yield));
    set(QStringLiteral("toleranceUnstable"), percent(r.unstableShare));
    for (const QuantityRow& q : Quantities) {
        const Summary& s = r.*q.summary;
        // Same order as Statistics, whose index picks both the label and the value.
        const double values[] = {s.mean, s.sd, s.min, s.max, s.p5, s.p95};
        for (int c = 0; c < int(std::size(Statistics)); ++c)
            set(QStringLiteral("tolerance%1%2").arg(QLatin1String(q.name), QLatin1String(Statistics[c].name)),
                figure(values[c], q.unit));
    }
    for (const WorstRow& row : WorstRows) {
        set(QStringLiteral("worst%1Min").arg(QLatin1String(row.name)), figure(w.*row.min, row.unit));
        set(QStringLiteral("worst%1Max").arg(QLatin1String(row.name)), figure(w.*row.max, row.unit));
    }
    set(QStringLiteral("worstUnstable"), w.anyUnstable ? tr("sì") : tr("no"));
    m_status->setText(tr("%1 prove, %2 stabili.").arg(r.runs).arg(r.stableRuns));
    m_centre->setText(fromStd(WindowCentreText(r, m_separator)));
    m_circuit->setText(fromStd(CircuitText(m_settings.nominal, m_separator)));

    // At least one board was not stable, so the sentence about oscillation is shown. With 1000
    // runs and 1000 stable ones it stays hidden.
    if (r.stableRuns < r.runs) {
        m_warning->setText(fromStd(OscillationText(r, m_separator)));
        m_warning->setVisible(true);
    }
    // With no stable board there is nothing to plot, and the pictures stay empty as clearResults()
    // left them.
    if (r.stableRuns > 0)
        m_pictures->showResult(r, m_settings.foWindow, m_settings.BWindow);
    m_sensitivity->showCircuit(m_settings.nominal, m_settings.tolerance, m_settings.spread);
    // The sensitivity panel gets the simulated standard deviations of fo and B for the same
    // circuit it has just been given.
    m_sensitivity->showMonteCarlo(r.fo.sd, r.B.sd);
    // The plan's boards are the run's, brought back to the centre of its
    // acceptance window and accepted in it.
    m_trim->setBasis(m_settings, r.windowFo, r.windowB);
    // Drops the trimming plan in the bill if the parts differ from those of the previous run.
    m_bom->setCircuit(m_settings.nominal, m_settings.tolerance);
    m_result = r;
}

QString FormTolerance::plainNumber(double x) const
{
    return QString::number(x, 'g', 6).replace(QLatin1Char('.'), fromStd(m_separator));
}

// Describes the results on screen, not the fields: the settings come from m_settings and the
// figures are read back from the labels. Report and window therefore agree to the last digit, even
// after a field has been edited.
std::optional<ReportSection> FormTolerance::reportSection() const
{
    if (!m_result)
        return std::nullopt;
    const auto shown = [this](const QString& name) { return findChild<QLabel*>(name)->text(); };
    const auto pair = [](const QString& a, const QString& b) { return u("%1 … %2").arg(a, b); };
    const ToleranceSettings& s = m_settings;
    ReportSection section{tr("Analisi delle tolleranze"), {}};
    // Each arg() call fills the lowest place markers still left, so the calls must follow the
    // numbers in the sentence: the first takes %1 to %9, then come the runs, the seed and the
    // rest. R1 and C1 speak for all the resistors and capacitors of their kind, as in parts made
    // by EqualParts().
    section.blocks.push_back(
        {ReportBlock::Paragraph,
         tr("Circuito nominale: R %1, C %2, RA %3, RB %4. Tolleranze: R %5\u00a0%, C %6\u00a0%, RA %7\u00a0%, RB %8\u00a0%, "
            "distribuzione %9; %10 prove, seme %11. Accettato: fo entro ±%12\u00a0% e B entro ±%13\u00a0%. %14.")
             .arg(fromStd(EngineeringText(s.nominal.R1, "Ω", 4, m_separator)),
                  fromStd(EngineeringText(s.nominal.C1, "F", 4, m_separator)),
                  fromStd(EngineeringText(s.nominal.RA, "Ω", 4, m_separator)),
                  fromStd(EngineeringText(s.nominal.RB, "Ω", 4, m_separator)), plainNumber(s.tolerance.R),
                  plainNumber(s.tolerance.C), plainNumber(s.tolerance.RA), plainNumber(s.tolerance.RB),
                  spreadCaption(s.spread))
             .arg(m_result->runs)
             .arg(s.seed)
             .arg(plainNumber(s.foWindow), plainNumber(s.BWindow), m_centre->text()),
         {},
         nullptr});
    ReportBlock rows{ReportBlock::Rows, {}, {}, nullptr};
    rows.rows.append({tr("Circuiti accettati"), shown(QStringLiteral("toleranceYield"))});
    rows.rows.append({tr("Circuiti instabili"), shown(QStringLiteral("toleranceUnstable"))});
    for (const QuantityRow& q : Quantities) {
        const auto stat = [&](const char* which) {
            return shown(QStringLiteral("tolerance%1%2").arg(QLatin1String(q.name), QLatin1String(which)));
        };
        rows.rows.append({tr("%1: media ± dev. standard").arg(u(q.caption)), u("%1 ± %2").arg(stat("Mean"), stat("Sd"))});
        rows.rows.append({u("%1: 5 % … 95 %").arg(u(q.caption)), pair(stat("P5"), stat("P95"))});
        rows.rows.append({u("%1: min … max").arg(u(q.caption)), pair(stat("Min"), stat("Max"))});
    }
    for (const WorstRow& w : WorstRows)
        rows.rows.append({tr("Caso peggiore di %1: min … max").arg(u(w.caption)),
                          pair(shown(QStringLiteral("worst%1Min").arg(QLatin1String(w.name))),
                               shown(QStringLiteral("worst%1Max").arg(QLatin1String(w.name))))});
    rows.rows.append({tr("Qualche vertice oscilla"), shown(QStringLiteral("worstUnstable"))});
    // The sentence stands above the pictures as in the window; the figures
    // follow them.
    if (m_result->stableRuns < m_result->runs)
        section.blocks.push_back({ReportBlock::Paragraph, m_warning->text(), {}, nullptr});
    if (m_pictures->hasExportData()) {
        section.blocks.push_back(
            {ReportBlock::Paragraph,
             tr("Istogrammi di fo e B sui circuiti stabili, con la finestra di accettazione in rosso; inviluppo di "
                "|Vo/Vi| da 0 a 2fo: nero il circuito nominale, blu la mediana, il 5 % e il 95 %, grigio min e max."),
             {},
             nullptr});
        // The block refers to the window's own pictures instead of a copy, so the section has to
        // be used while this window exists.
        section.blocks.push_back({ReportBlock::Plot, {}, {}, m_pictures});
    }
    section.blocks.push_back(rows);
    // Called only once a panel has given something, so no heading stands in the report without
    // content below it.
    const auto heading = [&](const QString& text) {
        section.blocks.push_back({ReportBlock::Paragraph, text, {}, nullptr});
    };
    if (std::vector<ReportBlock> blocks = m_sensitivity->reportBlocks(); !blocks.empty()) {
        heading(tr("Sensibilità delle sette parti (S = d ln y / d ln x):"));
        section.blocks.insert(section.blocks.end(), blocks.begin(), blocks.end());
    }
    if (std::vector<ReportBlock> blocks = m_trim->reportBlocks(); !blocks.empty()) {
        heading(tr("Taratura:"));
        section.blocks.insert(section.blocks.end(), blocks.begin(), blocks.end());
    }
    if (const std::optional<ReportBlock> bom = m_bom->reportBlock()) {
        heading(tr("Distinta componenti:"));
        section.blocks.push_back(*bom);
    }
    return section;
}

} // namespace vorquel::ui
