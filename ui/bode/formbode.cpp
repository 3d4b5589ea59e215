/*
 * Builds the Bode window and carries data between its fields, a BodeScene and the plot painted
 * from it. A circuit arrives through setCircuit(), waits in m_pending while the window is hidden,
 * and reaches the scene through settle(). Amplifier figures go from the two text fields through
 * readAmplifier() into the scene. After either change refresh() rewrites the labels from the
 * scene, so the scene has to be updated first. m_takingSettings marks texts that the program
 * itself writes, so that they are not announced as edits by the user. Report sections come from
 * the window's own scene or from a separate one swept for a given circuit.
 */
#include "formbode.h"

#include "amplifierlibrary.h"
#include "amplifiermessages.h"
#include "amplifiers.h"
#include "bodepaint.h"
#include "bodeplot.h"
#include "circuittext.h"
#include "controls.h"
#include "curvecsv.h"
#include "engineering.h"
#include "fieldrow.h"
#include "fields.h"
#include "language.h"
#include "message.h"
#include "numtext.h"
#include "plotexport.h"
#include "session.h"
#include "stale.h"
#include "uitext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace vorquel::ui {

namespace {

QLabel* valueLabel(const char* name)
{
    QLabel* label = selectableLabel(name);
    // The readouts are empty until the cursor is on the plot; a minimum width keeps their columns
    // from closing up meanwhile.
    label->setMinimumWidth(150);
    return label;
}

// A marker's frequency as the window shows it: the ideal amplifier's and,
// with the real one on, the real one's.
QString markerText(const BodeScene& scene, double BandMarkers::*which)
{
    if (!scene.hasCircuit())
        return QString();
    // An unstable trace gets the word for an undefined value instead of its markers. The two
    // traces are judged separately, so a stable ideal figure can stand beside an undefined real
    // one. Five digits are asked for here, against the scene's default of four.
    const auto shown = [&](const BodeTrace& trace) {
        return trace.stable ? scene.frequencyText(trace.markers.*which, 5) : translated(UndefinedWord);
    };
    QString text = shown(scene.ideal());
    if (scene.real())
        text += FormBode::tr("  (reale %1)").arg(shown(*scene.real()));
    return text;
}

// A Bode view swept for the report alone, painted as the window paints its own.
class ReportBode : public ExportablePlot {
public:
    ReportBode(const std::string& separator, QSize size) : m_scene(separator), m_size(size) {}
    BodeScene& scene() { return m_scene; }

    QString exportName() const override { return QStringLiteral("diagramma_bode"); }
    QSize exportSize() const override { return m_size; }
    void paintExport(QPainter& painter) const override
    {
        paintBode(painter, m_scene, QRectF(QPointF(0, 0), QSizeF(m_size)));
    }
    bool hasExportData() const override { return m_scene.hasCircuit() && m_scene.drawable(); }
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override
    {
        // The && keeps the writer untouched when there is nothing to draw. The real trace is
        // optional and goes over as a pointer, null when the amplifier is off.
        return hasExportData() &&
               WriteBodeCsv(writer, m_scene.ideal(), m_scene.real() ? &*m_scene.real() : nullptr, cancel);
    }

private:
    BodeScene m_scene;
    QSize m_size;
};


} // namespace

// Initial texts and the initial model are set before the signals are connected, so building the
// window announces no settings change. refresh() comes last because it writes to nearly every
// label and button made above it.
FormBode::FormBode(QWidget* parent) : ToolWindow(parent), m_scene(decimalSeparator())
{
    setObjectName(QStringLiteral("FormBode"));
    setWindowTitle(tr("Diagramma di Bode"));
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));

    m_plot = new BodePlot(m_scene, this);
    m_circuit = selectableLabel("bodeCircuit");
    m_figures = selectableLabel("bodeFigures");
    m_realFigures = selectableLabel("bodeRealFigures");
    m_minimumGbw = selectableLabel("bodeMinimumGbw");
    m_spice = selectableLabel("bodeSpice");
    m_markerFo = valueLabel("bodeMarkerFo");
    m_markerF1 = valueLabel("bodeMarkerF1");
    m_markerF2 = valueLabel("bodeMarkerF2");
    m_readoutF = valueLabel("bodeReadoutF");
    m_readoutDb = valueLabel("bodeReadoutDb");
    m_readoutPhase = valueLabel("bodeReadoutPhase");

    m_realAmp = new QCheckBox(tr("Amplificatore reale"));
    m_realAmp->setObjectName(QStringLiteral("bodeRealAmp"));
    m_gbw = new QLineEdit(fromStd(std::string(msg::DefaultGbwText)));
    m_gbw->setObjectName(QStringLiteral("bodeGbw"));
    m_a0 = new QLineEdit(fromStd(std::string(msg::DefaultA0Text)));
    m_a0->setObjectName(QStringLiteral("bodeA0"));
    for (QLineEdit* field : {m_gbw, m_a0}) {
        field->setAlignment(Qt::AlignRight);
        field->setMaximumWidth(110);
        field->setMaxLength(FieldMaxLength);
    }
    m_gbw->setAccessibleName(tr("GBW dell'amplificatore in Hz"));
    m_a0->setAccessibleName(tr("guadagno ad anello aperto A0"));
    m_model = new QComboBox;
    m_model->setObjectName(QStringLiteral("bodeAmplifierModel"));
    m_model->setAccessibleName(tr("Amplificatore"));
    // Each entry shows its name as the windows show it and keeps the name
    // it has in the library, which the settings name it by.
    for (const OpAmp& entry : amplifierLibrary(this))
        m_model->addItem(amplifierName(entry.name), fromStd(entry.name));
    // This entry must stay last: its index then equals the size of the library, which is how
    // modelChosen() tells it from a library entry, and setSettings() falls back to count() - 1.
    // With 8 library entries they take indexes 0 to 7 and this one is 8.
    m_model->addItem(amplifierName(std::string(CustomAmplifierName)), fromUtf8(CustomAmplifierName));
    m_model->setCurrentIndex(m_model->count() - 1);

    m_pin = new QPushButton(tr("Fissa curva"));
    m_pin->setObjectName(QStringLiteral("bodePin"));
    m_unpin = new QPushButton(tr("Togli curve fissate"));
    m_unpin->setObjectName(QStringLiteral("bodeUnpin"));
    auto* whole = new QPushButton(tr("Vista intera"));
    whole->setObjectName(QStringLiteral("bodeWholeView"));
    whole->setToolTip(tr("Rotella: ingrandisce attorno al puntatore; trascinamento: sposta"));
    connect(whole, &QPushButton::clicked, m_plot, &BodePlot::showWholeRange);
    QPushButton* close = closeButton("bodeClose", nullptr);
    m_groupDelay = new QCheckBox(tr("Ritardo di gruppo"));
    m_groupDelay->setObjectName(QStringLiteral("bodeGroupDelay"));
    m_groupDelay->setToolTip(tr("τg = −dφ/dω sotto il diagramma, con il suo massimo"));
    m_delay = selectableLabel("bodeGroupDelayText");

    auto* values = new QGridLayout;
    // Each cell takes two grid columns, the caption at the given column and its value at the next.
    // The entry for f, at row 0 and column 2, puts its caption in column 2 and its readout in
    // column 3, leaving columns 0 and 1 to the markers.
    const struct {
        const char* caption;
        QLabel* value;
        int row, column;
    } cells[] = {
        {"fo", m_markerFo, 0, 0},     {"f1", m_markerF1, 1, 0},         {"f2", m_markerF2, 2, 0},
        {"f", m_readoutF, 0, 2},      {"|Vo/Vi|", m_readoutDb, 1, 2}, {QT_TR_NOOP("fase"), m_readoutPhase, 2, 2},
    };
    for (const auto& cell : cells) {
        const QString caption = tr(cell.caption);
        values->addWidget(new QLabel(caption), cell.row, cell.column);
        values->addWidget(cell.value, cell.row, cell.column + 1);
        cell.value->setAccessibleName(caption);
    }
    values->setColumnStretch(1, 1);
    values->setColumnStretch(3, 1);
    values->setColumnMinimumWidth(2, 60);

    auto* amplifier = new QHBoxLayout;
    amplifier->addWidget(m_realAmp);
    amplifier->addSpacing(12);
    amplifier->addWidget(new QLabel(QStringLiteral("GBW [Hz]")));
    amplifier->addWidget(m_gbw);
    amplifier->addWidget(new QLabel(QStringLiteral("A0")));
    amplifier->addWidget(m_a0);
    amplifier->addStretch(1);
    amplifier->addWidget(m_groupDelay);
    amplifier->addWidget(whole);
    amplifier->addWidget(m_pin);
    amplifier->addWidget(m_unpin);
    amplifier->addWidget(close);

    // The op-amp of the library, or "Personalizzato", and its supply.
    auto* model = new QHBoxLayout;
    model->addWidget(new QLabel(tr("Amplificatore")));
    model->addWidget(m_model);
    model->addSpacing(12);
    m_supply = new FieldRow(SupplyFields(), model, this);
    model->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    layout->addWidget(m_circuit);
    layout->addWidget(m_figures);
    layout->addWidget(m_realFigures);
    layout->addWidget(m_minimumGbw);
    layout->addWidget(m_spice);
    layout->addWidget(m_delay);
    layout->addLayout(values);
    layout->addLayout(model);
    layout->addLayout(amplifier);

    connect(m_realAmp, &QCheckBox::toggled, this, &FormBode::realAmplifierToggled);
    connect(m_groupDelay, &QCheckBox::toggled, this, [this](bool on) {
        m_scene.setGroupDelayShown(on);
        refresh();
        emit settingsChanged();
    });
    for (QLineEdit* field : {m_gbw, m_a0}) {
        connect(field, &QLineEdit::returnPressed, this, &FormBode::amplifierEntered);
        // The texts as typed are settings too: the netlist takes them.
        connect(field, &QLineEdit::textChanged, this, [this] {
            // setText() emits textChanged too. The flag silences only the announcement: the stale
            // marks are still brought up to date, as the fields may now differ from the drawn
            // curves.
            if (!m_takingSettings)
                emit settingsChanged();
            refreshStale();
        });
    }
    connect(m_model, &QComboBox::currentIndexChanged, this, &FormBode::modelChosen);
    connect(m_supply, &FieldRow::entered, this, &FormBode::supplyEntered);
    connect(m_pin, &QPushButton::clicked, this, &FormBode::pinCurves);
    connect(m_unpin, &QPushButton::clicked, this, &FormBode::unpinCurves);
    connect(m_plot, &BodePlot::cursorMoved, this, &FormBode::showReadout);

    installPlotExport(this, m_plot, *this);
    resize(960, 720);
    refresh();
}

// While the window is hidden only the latest circuit is kept, so ten changes in a row cost one
// sweep when it is next shown.
void FormBode::setCircuit(const Circuit& circuit)
{
    m_pending = circuit;
    if (isVisible())
        settle();
}

// Const, yet it updates the window: it brings the scene up to the circuit already handed over.
// Does nothing when no circuit is waiting.
void FormBode::settle() const
{
    if (!m_pending)
        return;
    auto* self = const_cast<FormBode*>(this);
    // m_pending is emptied before the scene and the labels are touched, so a nested call to
    // settle() returns at once instead of sweeping again.
    const Circuit circuit = *std::exchange(m_pending, std::nullopt);
    self->m_scene.setCircuit(circuit);
    // Comes before refresh(), which fills the readouts from the plot's cursor frequency; a cursor
    // placed on the previous circuit should not carry over.
    m_plot->clearCursor();
    self->refresh();
}

void FormBode::showEvent(QShowEvent* event)
{
    settle();
    ToolWindow::showEvent(event);
}

// The lambdas hold the session by reference, so it must outlive these connections. A further call
// adds connections without removing the earlier ones.
void FormBode::follow(Session& session)
{
    const auto showCircuit = [this, &session] {
        if (session.circuit())
            setCircuit(*session.circuit());
    };
    const auto showSimulated = [this, &session] {
        const SimulatedResponse& points = session.simulated();
        // An empty response is passed over, so it does not by itself clear points already drawn.
        if (!points.f.empty())
            showSpicePoints(points.f, points.magnitude, points.phaseDegrees);
    };
    // Set before the first showCircuit(), because that can lead through refresh() to
    // refreshStale(), which reads m_session.
    m_session = &session;
    // The signals tell only of later changes, so the present state is fetched by hand. The circuit
    // goes first: a new circuit drops the simulated points, and the reverse order would lose them.
    showCircuit();
    showSimulated();
    // Qt calls slots in the order they were connected, so the new circuit is taken before the
    // stale marks are worked out.
    connect(&session, &Session::circuitChanged, this, showCircuit);
    connect(&session, &Session::circuitChanged, this, &FormBode::refreshStale);
    connect(&session, &Session::fieldsEdited, this, &FormBode::refreshStale);
    connect(&session, &Session::simulatedChanged, this, showSimulated);
}

// Reads both fields together and shows the message itself when either is refused, so callers just
// stop on false. out is written only on success.
bool FormBode::readAmplifier(Amplifier& out)
{
    // Texts and rules are matched by position, and the values come back in the same order: index 0
    // is the GBW, index 1 is A0.
    const std::string texts[] = {toStd(m_gbw->text()), toStd(m_a0->text())};
    const FieldRule rules[] = {GbwField, A0Field};
    const FieldsRead read = ReadFields(texts, rules);
    if (!read.ok()) {
        showMessage(this, read.message);
        return false;
    }
    out = {read.values[0], read.values[1]};
    return true;
}

// Switching off needs no valid figures, so the fields are read only when the box goes on.
void FormBode::realAmplifierToggled(bool on)
{
    Amplifier amplifier{};
    if (on && !readAmplifier(amplifier)) {
        // The box goes back off; the texts stay as typed.
        const QSignalBlocker block(m_realAmp);
        m_realAmp->setChecked(false);
        return;
    }
    m_scene.setAmplifier(on ? std::optional<Amplifier>(amplifier) : std::nullopt);
    refresh();
    emit settingsChanged();
}

// Figures are checked, and a refusal shown, even with the box off; they reach the scene only when
// it is on.
void FormBode::amplifierEntered()
{
    Amplifier amplifier{};
    if (!readAmplifier(amplifier) || !m_realAmp->isChecked())
        return;
    m_scene.setAmplifier(amplifier);
    refresh();
    emit settingsChanged();
}

// A library entry fills both fields and locks them; the last entry leaves the texts as they are
// and unlocks them. setSettings() also calls this directly.
void FormBode::modelChosen()
{
    const std::vector<OpAmp>& library = amplifierLibrary(this);
    // With no current item currentIndex() is -1, which the cast turns into a huge number, so the
    // test below treats it as not being in the library.
    const auto index = static_cast<std::size_t>(m_model->currentIndex());
    const bool entry = index < library.size();
    if (entry) {
        // Two setText() calls would otherwise announce two changes, the first with the new GBW
        // beside the old A0. The rollback restores the earlier value instead of plain false: under
        // setSettings() the flag stays true, and the test further down still returns early.
        const QScopedValueRollback taking(m_takingSettings, true);
        m_gbw->setText(fromStd(ShortestText(library[index].gbw, ".")));
        m_a0->setText(fromStd(ShortestText(library[index].a0, ".")));
    }
    m_gbw->setReadOnly(entry);
    m_a0->setReadOnly(entry);
    if (m_takingSettings)
        return;
    // Drawn afresh with the box on (which tells of the change), else only told.
    if (m_realAmp->isChecked())
        amplifierEntered();
    else
        emit settingsChanged();
}

void FormBode::supplyEntered()
{
    std::vector<double> values;
    // The values themselves are dropped; reading serves to check them. settings() later takes the
    // texts from the row.
    if (m_supply->read(this, values))
        emit settingsChanged();
}

void FormBode::pinCurves()
{
    // The result can be ignored: when pin() refuses, nothing was kept, and refresh() sets the
    // buttons by the number of pinned traces.
    m_scene.pin();
    refresh();
}

void FormBode::unpinCurves()
{
    m_scene.unpin();
    refresh();
}

// Called when the cursor moves and again from refresh(), so the readout follows a new sweep under
// a cursor that stays put.
void FormBode::showReadout(double frequency)
{
    const QString undefined = translated(UndefinedWord);
    const auto ideal = m_scene.idealAt(frequency);
    const auto real = m_scene.realAt(frequency);
    QString db = ideal ? m_scene.dbText(ideal->db) : undefined;
    QString phase = ideal ? m_scene.phaseText(ideal->phase) : undefined;
    // The test is on the trace, not on the value: with the amplifier off nothing is added, while a
    // real trace without a value at this frequency shows the word for undefined.
    if (m_scene.real()) {
        db += tr("  (reale %1)").arg(real ? m_scene.dbText(real->db) : undefined);
        phase += tr("  (reale %1)").arg(real ? m_scene.phaseText(real->phase) : undefined);
    }
    m_readoutF->setText(m_scene.frequencyText(frequency));
    m_readoutDb->setText(db);
    m_readoutPhase->setText(phase);
}

// Marks figures that no longer belong to what is in the fields. With 1 MHz drawn and 2 MHz typed
// they are marked at once; Enter draws the new figure, and the refresh() that follows clears the
// mark. Before follow() there is no session, and the circuit then counts as current.
void FormBode::refreshStale()
{
    bool stale = m_session && !m_session->circuitInFields();
    if (m_realAmp->isChecked()) {
        // realAmplifier() reads without showing messages, which matters because this runs at each
        // keystroke, when a number may be half typed.
        const std::optional<Amplifier> typed = realAmplifier();
        const std::optional<Amplifier>& drawn = m_scene.amplifier();
        stale = stale || !typed || !drawn || typed->gbw != drawn->gbw || typed->a0 != drawn->a0;
    }
    markStale({m_figures, m_realFigures, m_minimumGbw, m_markerFo, m_markerF1, m_markerF2}, stale);
}

// Brings the labels and buttons into line with the scene. It sweeps nothing itself, so it has to
// follow each change made to the scene.
void FormBode::refresh()
{
    m_circuit->setText(m_scene.hasCircuit()
                           ? tr("Circuito: %1").arg(fromStd(CircuitText(m_scene.circuit(), m_scene.separator())))
                           : QString());
    m_figures->setText(m_scene.figures());
    m_realFigures->setText(m_scene.realFigures());
    m_minimumGbw->setText(m_scene.minimumGbwText());
    m_realFigures->setVisible(m_scene.real().has_value());
    m_minimumGbw->setVisible(m_scene.real().has_value());
    m_spice->setText(m_scene.spiceText());
    m_spice->setVisible(!m_scene.spicePoints().empty());
    m_delay->setText(m_scene.delayText());
    m_delay->setVisible(m_scene.groupDelayShown());

    m_markerFo->setText(markerText(m_scene, &BandMarkers::fo));
    m_markerF1->setText(markerText(m_scene, &BandMarkers::f1));
    m_markerF2->setText(markerText(m_scene, &BandMarkers::f2));
    // Cleared first, so that values of the previous curves do not remain when the cursor is off
    // the plot.
    for (QLabel* readout : {m_readoutF, m_readoutDb, m_readoutPhase})
        readout->clear();
    if (const auto f = m_plot->cursorFrequency())
        showReadout(*f);

    refreshStale();
    m_pin->setEnabled(m_scene.pinned().size() < BodeScene::MaxPinned);
    m_unpin->setEnabled(!m_scene.pinned().empty());
    m_plot->update();
}

// The field texts are kept as typed, even when they would not read as numbers. The model is stored
// by its item data, the library's name, not by the name shown, so setSettings() can find it again
// with findData().
ToolWindow::Settings FormBode::settings() const
{
    Settings out{{"reale", m_realAmp->isChecked() ? "1" : "0"},
                 {"gbw", toStd(m_gbw->text())},
                 {"a0", toStd(m_a0->text())},
                 {"amplificatore", toStd(m_model->currentData().toString())},
                 {"ritardo", m_groupDelay->isChecked() ? "1" : "0"}};
    out["alimentazione"] = m_supply->texts().at(SupplyFields()[0].name);
    return out;
}

// A missing key takes its default. The texts must be set before the model: a library entry then
// overwrites them with its own figures, while the last entry keeps them.
void FormBode::setSettings(const Settings& settings)
{
    const auto text = [&](const char* name, std::string_view fallback) {
        const auto it = settings.find(name);
        return fromStd(it != settings.end() ? it->second : std::string(fallback));
    };
    {
        const QScopedValueRollback taking(m_takingSettings, true);
        m_gbw->setText(text("gbw", msg::DefaultGbwText));
        m_a0->setText(text("a0", msg::DefaultA0Text));
        m_supply->setTexts({{SupplyFields()[0].name, toStd(text("alimentazione", SupplyFields()[0].defaultText))}});
        // A name this library lacks: the typed figures, which the file kept.
        const int found = m_model->findData(text("amplificatore", CustomAmplifierName));
        // Selecting the index already current emits nothing, so modelChosen() is called by hand to
        // set the read-only state in either case; the blocker keeps it from also running through
        // the signal.
        const QSignalBlocker block(m_model);
        m_model->setCurrentIndex(found >= 0 ? found : m_model->count() - 1);
        modelChosen();
    }
    {
        const QSignalBlocker block(m_groupDelay);
        m_groupDelay->setChecked(text("ritardo", "0") == QLatin1String("1"));
        m_scene.setGroupDelayShown(m_groupDelay->isChecked());
    }
    Amplifier amplifier{};
    // The order of the && matters: with the amplifier saved as off, unreadable figures bring up no
    // message. Saved as on but unreadable, it comes back off.
    const bool on = text("reale", "0") == QLatin1String("1") && readAmplifier(amplifier);
    {
        const QSignalBlocker block(m_realAmp);
        m_realAmp->setChecked(on);
    }
    m_scene.setAmplifier(on ? std::optional<Amplifier>(amplifier) : std::nullopt);
    refresh();
}

// Gives what the fields say now, which may differ from the amplifier drawn. An empty result means
// either that the box is off or that a figure does not read; callers that must tell these apart
// use amplifierForNetlist().
std::optional<Amplifier> FormBode::realAmplifier() const
{
    if (!m_realAmp->isChecked())
        return std::nullopt;
    const std::optional<double> gbw = ReadField(toStd(m_gbw->text()), GbwField);
    const std::optional<double> a0 = ReadField(toStd(m_a0->text()), A0Field);
    if (!gbw || !a0)
        return std::nullopt;
    return Amplifier{*gbw, *a0};
}

// True with an empty out means that no amplifier is in use; false means that the figures were
// refused and the user has been told.
bool FormBode::amplifierForNetlist(std::optional<Amplifier>& out)
{
    out.reset();
    std::optional<Amplifier> amplifier;
    const AmplifierSettings typed{m_realAmp->isChecked(), toStd(m_gbw->text()), toStd(m_a0->text())};
    if (const std::optional<std::string_view> refusal = ReadNetlistAmplifier(typed, amplifier)) {
        showMessage(this, *refusal);
        return false;
    }
    if (!amplifier)
        return true;
    const std::optional<Amplifier>& drawn = m_scene.amplifier();
    // Figures typed without Enter are drawn now, so the curves match the netlist: with 1 MHz drawn
    // and 2 MHz typed, the scene is swept at 2 MHz. Equal figures are left alone, since setting
    // the amplifier would drop the simulated points.
    if (!drawn || drawn->gbw != amplifier->gbw || drawn->a0 != amplifier->a0) {
        m_scene.setAmplifier(amplifier);
        refresh();
        emit settingsChanged();
    }
    out = amplifier;
    return true;
}

void FormBode::showSpicePoints(const std::vector<double>& f, const std::vector<double>& magnitude,
                               const std::vector<double>& phaseDegrees)
{
    // A circuit still waiting must go in first; applied later, it would drop the points set here.
    settle();
    m_scene.setSpicePoints(f, magnitude, phaseDegrees);
    refresh();
}

QString FormBode::exportTitle() const
{
    return tr("Diagramma di Bode");
}

QSize FormBode::exportSize() const
{
    // A window made but never shown has not laid its plot out yet.
    const QSize size = m_plot->size();
    const QSize least = m_plot->minimumSizeHint();
    // Both sides must reach the minimum; a single short side is enough to fall back to the size
    // hint.
    return size.width() >= least.width() && size.height() >= least.height() ? size : m_plot->sizeHint();
}

void FormBode::paintExport(QPainter& painter) const
{
    paintBode(painter, scene(), QRectF(QPointF(0, 0), QSizeF(exportSize())));
}

bool FormBode::writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const
{
    if (!hasExportData())
        return false;
    return WriteBodeCsv(writer, m_scene.ideal(), m_scene.real() ? &*m_scene.real() : nullptr, cancel);
}

std::optional<ReportSection> FormBode::reportSection() const
{
    // The window itself is the plot and no owner is passed, so the section does not keep it alive:
    // it must be used while the window exists.
    return sectionOf(scene(), this, nullptr);
}

// Sweeps the subject in a scene of its own, with the separator and export size of the window, and
// leaves what the window shows unchanged.
std::optional<ReportSection> FormBode::reportSectionOf(const ReportSubject& subject) const
{
    auto plot = std::make_shared<ReportBode>(m_scene.separator(), exportSize());
    BodeScene& fresh = plot->scene();
    fresh.setCircuit(subject.circuit);
    fresh.setAmplifier(subject.amplifier);
    const BodeScene& shown = scene();
    // Exact equality is intended: simulated points belong to one set of parts, and a slightly
    // different circuit has a different curve.
    const auto same = [](const Circuit& a, const Circuit& b) {
        return a.R == b.R && a.C == b.C && a.RA == b.RA && a.RB == b.RB;
    };
    const SpicePoints& spice = shown.spicePoints();
    if (!spice.empty() && shown.hasCircuit() && same(shown.circuit(), subject.circuit) &&
        shown.amplifier().has_value() == subject.amplifier.has_value()) {
        // ngspice's points are kept in dB: back to |Vo/Vi| for the scene.
        std::vector<double> magnitude;
        // The inverse of 20 log10: 20 dB gives 10, 0 dB gives 1, and -20 dB gives 0.1.
        for (const double db : spice.db)
            magnitude.push_back(std::pow(10.0, db / 20));
        // Has to follow setCircuit() and setAmplifier(), as either of them drops the points. The
        // scene works out the differences again against its own curve.
        fresh.setSpicePoints(spice.f, magnitude, spice.phase);
    }
    // Taken before the move: function arguments have no fixed order of evaluation, and plot.get()
    // in the same call could find the pointer already emptied.
    const ExportablePlot* painted = plot.get();
    std::optional<ReportSection> section = sectionOf(fresh, painted, std::move(plot));
    if (section)
        section->heading = tr("Diagramma di Bode: %1").arg(fromStd(CircuitText(subject.circuit, m_scene.separator())));
    return section;
}

// Texts are written for any scene with a circuit, while the marker rows and the plot need a
// drawable one. plot is what gets painted; owned keeps it alive inside the block, and is null when
// the plot belongs to someone else.
std::optional<ReportSection> FormBode::sectionOf(const BodeScene& scene, const ExportablePlot* plot,
                                                 std::shared_ptr<const ExportablePlot> owned) const
{
    if (!scene.hasCircuit())
        return std::nullopt;
    ReportSection section;
    section.heading = tr("Diagramma di Bode");
    // Scene texts are empty when they do not apply, such as the real figures with the amplifier
    // off; skipping them here lets the list below name them all without conditions.
    const auto paragraph = [&](const QString& text) {
        if (!text.isEmpty())
            section.blocks.push_back({ReportBlock::Paragraph, text, {}, nullptr});
    };
    QString what = tr("Modulo in dB (nero) e fase in gradi (rosso) da fo/100 a 100·fo, "
                      "su scala logaritmica, con i marcatori fo, f1 e f2 e la linea a −3 dB.");
    // The amplifier is dereferenced on the strength of real(): a real trace has to come with the
    // amplifier it was swept for.
    if (scene.real())
        what += tr(" Tratteggiato: con l'amplificatore reale (GBW %1, A0 %2).")
                    .arg(scene.frequencyText(scene.amplifier()->gbw, 4),
                         fromStd(SignificantText(scene.amplifier()->a0, 4, scene.separator())));
    paragraph(what);
    for (const QString& line :
         {scene.figures(), scene.realFigures(), scene.minimumGbwText(), scene.spiceText(), scene.delayText()})
        paragraph(line);
    if (scene.drawable()) {
        const auto row = [&](const char* name, double BandMarkers::*which) {
            return QPair<QString, QString>(QString::fromLatin1(name), markerText(scene, which));
        };
        section.blocks.push_back({ReportBlock::Rows,
                                  {},
                                  {row("fo", &BandMarkers::fo), row("f1", &BandMarkers::f1), row("f2", &BandMarkers::f2)},
                                  nullptr});
        section.blocks.push_back({ReportBlock::Plot, {}, {}, plot, std::move(owned)});
    }
    return section;
}

} // namespace vorquel::ui
