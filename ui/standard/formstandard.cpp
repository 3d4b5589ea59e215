/*
 * Shows the parts of a design beside two rows of parts taken from standard series, each with its
 * performance and errors. setDesign() keeps the targets and the rated ideal parts in m_design;
 * refresh() derives the other rows from them and from the two series boxes, and writes everything
 * into labels found by object name. follow() feeds the window from a Session and passes a chosen
 * row back to it through partsChosen. reportSection() reads the labels' text back, so it has
 * something to report only after setDesign().
 */
#include "formstandard.h"

#include "circuittext.h"
#include "engineering.h"
#include "language.h"
#include "message.h"
#include "numtext.h"
#include "session.h"
#include "stale.h"
#include "uitext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vorquel::ui {

namespace {

// Indexed by Row, like RowCaptions. These words become part of object names, so they stay
// untranslated.
constexpr const char* RowNames[] = {"Ideal", "Nearest", "Best"};
constexpr const char* RowCaptions[] = {QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "Ideale"),
                                       QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "Più vicini"),
                                       QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "Migliore")};

// name goes into object names as it is; caption is what the user reads, passed through tr() when
// the window is built.
struct Column {
    const char* name;
    const char* caption;
};
// showRow() addresses these columns by literal index (0 to 3 the parts, 4 to 7 the performance, 8
// to 10 the errors), so inserting or moving an entry means renumbering there too.
constexpr Column Columns[] = {
    {"R", "R"},   {"C", "C"},   {"RA", "RA"},           {"RB", "RB"},
    {"Fo", "fo"}, {"B", "B"},   {"A", "A"},             {"Q", "Q"},
    {"FoError", QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "errore fo")},
    {"BError", QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "errore B")},
    {"AError", QT_TRANSLATE_NOOP("vorquel::ui::FormStandard", "errore A")},
};
constexpr int ColumnCount = int(std::size(Columns));

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The name ties a cell to its place: row 1, column 0 gives "standardNearestR". The constructor
// sets it, showRow() and reportSection() look labels up by it, and markRowsStale() relies on the
// "standard" prefix.
QString labelName(int row, int column)
{
    return QStringLiteral("standard%1%2").arg(QLatin1String(RowNames[row]), QLatin1String(Columns[column].name));
}

// Resistors from 10 ohm to 10 Mohm and capacitors from 10 pF to 1 mF are
// the usual ranges; an RB of 0 is a wire.
bool outOfRange(const StandardRow& r)
{
    const auto resistor = [](double x) { return x < 10 || x > 10e6; };
    // Comparisons with NaN are false, so a NaN part does not count as out of range here; useRow()
    // tests for finite values separately.
    return resistor(r.R) || resistor(r.RA) || (r.RB != 0 && resistor(r.RB)) || r.C < 10e-12 || r.C > 1e-3;
}

} // namespace

FormStandard::FormStandard(QWidget* parent)
    : ToolWindow(parent), m_separator(decimalSeparator())
{
    setObjectName(QStringLiteral("FormStandard"));
    setWindowTitle(tr("Valori commerciali"));
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));

    auto* layout = new QVBoxLayout(this);
    m_prompt = new QLabel(tr("Esegui prima il progetto con «Calcola»."), this);
    m_prompt->setObjectName(QStringLiteral("standardPrompt"));
    layout->addWidget(m_prompt);
    m_designLine = new QLabel(this);
    m_designLine->setObjectName(QStringLiteral("standardDesign"));
    m_designLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_designLine);

    auto* choices = new QHBoxLayout;
    // fits is the member of SeriesChoice that says whether a series is offered in this box. The
    // series itself is stored as item data, so resistorSeries() and capacitorSeries() do not
    // depend on an item's position.
    const auto addCombo = [&](const char* name, const QString& caption, bool SeriesChoice::*fits, ESeries chosen) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        for (const SeriesChoice& c : SeriesChoices)
            if (c.*fits)
                combo->addItem(fromStd(std::string(SeriesName(c.series))), int(c.series));
        combo->setCurrentIndex(combo->findData(int(chosen)));
        auto* label = new QLabel(caption, this);
        label->setBuddy(combo);
        choices->addWidget(label);
        choices->addWidget(combo);
        // Connected after the initial series is selected, so filling the box does not call
        // refresh() while the window is still being built.
        connect(combo, &QComboBox::currentIndexChanged, this, &FormStandard::refresh);
        return combo;
    };
    m_resistors = addCombo("seriesResistors", tr("Serie dei resistori"), &SeriesChoice::resistors, ESeries::E24);
    m_capacitors = addCombo("seriesCapacitors", tr("Serie dei condensatori"), &SeriesChoice::capacitors, ESeries::E12);
    choices->addStretch();
    layout->addLayout(choices);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    for (int c = 0; c < ColumnCount; ++c) {
        auto* heading = new QLabel(tr(Columns[c].caption), this);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 0, c + 1);
    }
    for (int r = 0; r < Rows; ++r) {
        auto* caption = new QLabel(tr(RowCaptions[r]), this);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        grid->addWidget(caption, r + 1, 0);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* value = new QLabel(this);
            value->setObjectName(labelName(r, c));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(value, r + 1, c + 1);
        }
        auto* note = new QLabel(this);
        note->setObjectName(QStringLiteral("standard%1Note").arg(QLatin1String(RowNames[r])));
        grid->addWidget(note, r + 1, ColumnCount + 1);
        // The ideal row gets no button, which is why showRow() tests m_use[row] before enabling
        // it.
        if (r != Ideal) {
            auto* use = new QPushButton(tr("Usa questi valori"), this);
            use->setObjectName(r == Nearest ? QStringLiteral("useNearest") : QStringLiteral("useBest"));
            // Enabled by showRow() once the row holds values, so a click cannot send parts that
            // were not yet computed.
            use->setEnabled(false);
            connect(use, &QPushButton::clicked, this, [this, r] { useRow(Row(r)); });
            grid->addWidget(use, r + 1, ColumnCount + 2);
            m_use[r] = use;
        }
    }
    layout->addLayout(grid);

    m_sensitivity = new QLabel(this);
    m_sensitivity->setObjectName(QStringLiteral("standardSensitivity"));
    layout->addWidget(m_sensitivity);
    m_search = new QLabel(this);
    m_search->setObjectName(QStringLiteral("standardBestSearch"));
    m_search->setWordWrap(true);
    layout->addWidget(m_search);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton("standardClose", this));
    layout->addLayout(buttons);
}

// Brings the window up to date at once, then keeps it so through signals. The lambdas hold session
// by reference; session is also the sender, so those connections end with it.
void FormStandard::follow(Session& session)
{
    const auto showDesign = [this, &session] {
        // With no design in the session the rows keep their last contents, and only their stale
        // marking changes.
        if (session.design())
            setDesign(session.design()->targets, session.design()->designed);
    };
    showDesign();
    connect(&session, &Session::designChanged, this, showDesign);
    const auto followFields = [this, &session] { markRowsStale(!session.designInFields()); };
    followFields();
    // Connected after showDesign, and Qt calls slots in the order of connection: on a new design
    // the rows are filled first and then marked.
    connect(&session, &Session::designChanged, this, followFields);
    connect(&session, &Session::fieldsEdited, this, followFields);
    connect(this, &FormStandard::partsChosen, &session, &Session::chooseParts);
}

void FormStandard::setDesign(const Targets& targets, const Circuit& designed)
{
    // The ideal row is rated against the same targets as the other two, so the rows can be
    // compared directly.
    m_design = Design{targets, RateParts(designed.R, designed.C, designed.RA, designed.RB, targets)};
    refresh();
}

ESeries FormStandard::resistorSeries() const
{
    return ESeries(m_resistors->currentData().toInt());
}

ESeries FormStandard::capacitorSeries() const
{
    return ESeries(m_capacitors->currentData().toInt());
}

// Runs on a new design and on each change of a series box. All three rows are rebuilt from
// m_design, so nothing carries over from the previous choice; before the first design it does
// nothing.
void FormStandard::refresh()
{
    if (!m_design)
        return;
    m_prompt->hide();
    const Targets& t = m_design->targets;
    const StandardRow& d = m_design->ideal;
    m_designLine->setText(tr("Progetto: %1; %2")
                              .arg(designText(t), fromStd(CircuitText({d.R, d.C, d.RA, d.RB}, m_separator))));
    m_rows[Ideal] = m_design->ideal;
    // Both derived rows start from the ideal parts, not from each other, and use the series
    // selected at this moment.
    m_rows[Nearest] = NearestParts(m_design->ideal, t, resistorSeries(), capacitorSeries());
    const BestSearch search = SearchBestParts(m_design->ideal, t, resistorSeries(), capacitorSeries());
    m_rows[Best] = search.best;
    for (int r = 0; r < Rows; ++r)
        showRow(Row(r), m_rows[r]);

    const StandardRow& ideal = m_design->ideal;
    // The argument is 1 + RB/RA: 12 kohm over 10 kohm gives 2.2. A result that is not finite is
    // reported in words instead of as a number.
    const double X = RatioSensitivity(1 + ideal.RB / ideal.RA);
    m_sensitivity->setText(std::isfinite(X)
                               ? tr("Sensibilità: un errore dell'1 % in RB/RA sposta Q di circa %1 %")
                                     .arg(fromStd(SignificantText(X, 2, m_separator)))
                               : tr("Sensibilità: non definita per questo circuito"));
    showSearch(search.covered);
}

void FormStandard::showSearch(const StandardSearch& covered)
{
    const auto part = [&](double x, const char* unit) { return fromStd(EngineeringText(x, unit, 4, m_separator)); };
    // Counts grouped by thousands as Italian writes them ("12.345"); in
    // English, where that reads as a decimal number, not grouped.
    const QLocale counts =
        currentLanguage() == Language::English ? QLocale::c() : QLocale(QLocale::Italian, QLocale::Italy);
    // Each arg() call fills the lowest numbered markers still left, so the calls must stay in the
    // order %1 to %11: one count, four part values, two counts, two part values, two counts. A
    // translation may move the markers but not renumber them.
    m_search->setText(
        tr("«Migliore» cercata tra %1 valori di C, da %2 a %3 (entro una decade dal C ideale); per ciascuno "
           "R ai due lati del valore che dà fo esatta, tra %4 e %5 (possibile per %6 valori di C); "
           "%7 valori di RA, da %8 a %9; RB ai due lati del valore che dà B esatta: %10 combinazioni, "
           "%11 stabili, e la riga «Più vicini».")
            .arg(covered.capacitors)
            .arg(part(covered.CLow, "F"), part(covered.CHigh, "F"), part(covered.RLow, "Ω"), part(covered.RHigh, "Ω"))
            .arg(covered.capacitorsWithR)
            .arg(covered.resistorsA)
            .arg(part(covered.RALow, "Ω"), part(covered.RAHigh, "Ω"))
            .arg(counts.toString(qlonglong(covered.combinations)), counts.toString(qlonglong(covered.stable))));
}

void FormStandard::showRow(Row row, const StandardRow& v)
{
    const auto set = [&](int column, const QString& text) {
        // The result is used without a test: the constructor must have made a label for each row
        // and column under this very name.
        findChild<QLabel*>(labelName(row, column))->setText(text);
    };
    const auto part = [&](double x, const char* unit) { return fromStd(EngineeringText(x, unit, 4, m_separator)); };
    const auto figure = [&](double x, const char* unit) {
        // The unit is added only to a finite value, and not for Q, whose unit is empty.
        return fromStd(SignificantText(x, 4, m_separator)) + (unit[0] && std::isfinite(x) ? u(" ") + u(unit) : QString());
    };
    const auto error = [&](double x, const char* unit) { return fromStd(SignedText(x, 2, unit, m_separator)); };
    set(0, part(v.R, "Ω"));
    set(1, part(v.C, "F"));
    set(2, part(v.RA, "Ω"));
    set(3, part(v.RB, "Ω"));
    const Performance& p = v.performance;
    // fo = sqrt(a0 / a2) is defined whether or not the circuit oscillates.
    set(4, figure(p.fo, "Hz"));
    set(8, error(v.foError, "%"));
    // B, A and Q and the errors of B and A are shown as numbers only for a stable circuit. Both
    // branches write the same five columns, so no text from an earlier design remains.
    if (p.stable) {
        set(5, figure(p.B, "Hz"));
        set(6, figure(p.A, "dB"));
        set(7, figure(p.Q, ""));
        set(9, error(v.BError, "%"));
        set(10, error(v.AError, "dB"));
    } else {
        for (int c : {5, 6, 7})
            set(c, tr("instabile"));
        for (int c : {9, 10})
            set(c, translated(UndefinedWord));
    }
    auto* note = findChild<QLabel*>(QStringLiteral("standard%1Note").arg(QLatin1String(RowNames[row])));
    // Set to empty when the row is in range, which clears an earlier note and makes
    // reportSection() leave it out.
    note->setText(outOfRange(v) ? tr("fuori gamma") : QString());
    if (m_use[row])
        m_use[row]->setEnabled(true);
}

// Picks the labels by the "standard" prefix: the cells, the notes, the sensitivity and the search
// text. Headings and captions have no object name and so are passed over, as are the prompt and
// the design line by the explicit tests.
void FormStandard::markRowsStale(bool stale)
{
    for (QLabel* label : findChildren<QLabel*>())
        if (label != m_prompt && label != m_designLine && label->objectName().startsWith(QLatin1String("standard")))
            markStale(label, stale);
}

// Works from the number itself, not from the label's text, and writes a point whatever m_separator
// is.
QString FormStandard::exactText(double x)
{
    return fromStd(ShortestText(x, "."));
}

// All four parts are tested before anything is emitted: one that is infinite or NaN stops the
// whole row with a message, so the receiver does not get a partial set.
void FormStandard::useRow(Row row)
{
    const StandardRow& r = m_rows[row];
    for (double part : {r.R, r.C, r.RA, r.RB}) {
        if (!std::isfinite(part)) {
            showMessage(this, tr("I valori di questa riga non sono definiti: non possono andare nei campi di verifica."));
            return;
        }
    }
    emit partsChosen(exactText(r.R), exactText(r.C), exactText(r.RA), exactText(r.RB));
}

std::optional<ReportSection> FormStandard::reportSectionOf(const ReportSubject& subject) const
{
    if (!subject.design)
        return ReportSection{tr("Valori commerciali"),
                             {{ReportBlock::Paragraph,
                               tr("Non compresi: i campi del progetto non danno un progetto (%1).")
                                   .arg(translated(subject.noDesign)),
                               {},
                               nullptr}}};
    // A separate window lays out the subject's design, so the design and rows shown in this one
    // stay untouched. It does not follow a session, and its labels are not marked stale.
    FormStandard fresh;
    // Copying the index is enough because both windows fill their boxes from SeriesChoices in the
    // same order. Done before setDesign(), while refresh() still returns early, so the search runs
    // only once.
    fresh.m_resistors->setCurrentIndex(m_resistors->currentIndex());
    fresh.m_capacitors->setCurrentIndex(m_capacitors->currentIndex());
    fresh.setDesign(subject.design->targets, subject.design->designed);
    // Holds a value here, since setDesign() has just filled m_design; the dereference below
    // depends on that.
    std::optional<ReportSection> section = fresh.reportSection();
    section->heading = tr("Valori commerciali del progetto: %1").arg(designText(subject.design->targets));
    return section;
}

QString FormStandard::designText(const Targets& targets) const
{
    return u("fo = %1, B = %2")
        .arg(fromStd(EngineeringText(targets.fo, "Hz", 4, m_separator)),
             fromStd(EngineeringText(targets.B, "Hz", 4, m_separator)));
}

// Takes the texts as displayed, so the report agrees with the window in rounding, separator and
// words such as "instabile".
std::optional<ReportSection> FormStandard::reportSection() const
{
    if (!m_design)
        return std::nullopt;
    const auto shown = [this](const QString& name) { return findChild<QLabel*>(name)->text(); };
    ReportSection section{tr("Valori commerciali"), {}};
    section.blocks.push_back({ReportBlock::Paragraph,
                              tr("Serie dei resistori %1, dei condensatori %2. Per ogni grandezza: ideale / più "
                                 "vicini / migliore (i valori commerciali più vicini a ciascuna parte e la "
                                 "combinazione migliore).")
                                  .arg(m_resistors->currentText(), m_capacitors->currentText()),
                              {},
                              nullptr});
    ReportBlock table{ReportBlock::Rows, {}, {}, nullptr};
    for (int c = 0; c < ColumnCount; ++c) {
        QStringList values;
        // One report row per column, its three values in Row order, matching the ideal / nearest /
        // best order announced in the paragraph above.
        for (int r = 0; r < Rows; ++r)
            values << shown(labelName(r, c));
        table.rows.append({tr(Columns[c].caption), values.join(u(" / "))});
    }
    QStringList notes;
    for (int r = 0; r < Rows; ++r) {
        const QString note = shown(QStringLiteral("standard%1Note").arg(QLatin1String(RowNames[r])));
        if (!note.isEmpty())
            notes << u("%1: %2").arg(tr(RowCaptions[r]), note);
    }
    // The notes row appears only if at least one row is out of range.
    if (!notes.isEmpty())
        table.rows.append({tr("Note"), notes.join(u("; "))});
    section.blocks.push_back(table);
    section.blocks.push_back({ReportBlock::Paragraph, m_sensitivity->text(), {}, nullptr});
    section.blocks.push_back({ReportBlock::Paragraph, m_search->text(), {}, nullptr});
    return section;
}

} // namespace vorquel::ui
