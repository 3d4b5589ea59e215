/*
 * Keeps the circuit, the last design, the trimming plan and the amplifier's name, and turns them
 * into the lines of a bill of materials. Setters and combo boxes all end in refresh(), which
 * rebuilds m_lines through input() and chosenParts() and fills the table from them. Export and
 * report are offered only while m_lines has something in it. The CSV is generated anew instead of
 * being taken from the table, because it needs a point as decimal separator whatever the window
 * shows.
 */
#include "bompanel.h"

#include "message.h"
#include "savedialog.h"
#include "savefile.h"
#include "uitext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorquel::ui {

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The columns as the CSV's, named in the language shown.
constexpr const char* Headers[] = {QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "riferimento"),
                                   QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "valore"),
                                   QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "serie"),
                                   QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "tolleranza"),
                                   QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "quantità"),
                                   QT_TRANSLATE_NOOP("vorquel::ui::BomPanel", "nota")};

} // namespace

// The combos are filled and set before their signals are connected, since refresh() uses the
// table, the note and the export button, which are created later. The call at the end brings the
// empty panel into its first state.
BomPanel::BomPanel(QWidget* parent) : QWidget(parent), m_separator(decimalSeparator())
{
    setObjectName(QStringLiteral("bomPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* choices = new QHBoxLayout;
    const auto addCombo = [&](const char* name, const QString& caption) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        auto* label = new QLabel(caption, this);
        label->setBuddy(combo);
        choices->addWidget(label);
        choices->addWidget(combo);
        return combo;
    };
    m_row = addCombo("bomRow", tr("Circuito"));
    // The items must stay in the order of the Row enumerators: refresh() uses those values as
    // positions in the list, while chosenParts() reads the item data.
    m_row->addItem(tr("circuito analizzato"), int(Verified));
    m_row->addItem(tr("valori commerciali più vicini"), int(Nearest));
    m_row->addItem(tr("valori commerciali migliori"), int(Best));
    m_resistors = addCombo("bomResistors", tr("Resistori"));
    // Each combo offers only the series flagged for its kind of part and keeps the ESeries value
    // as item data, which input() and chosenParts() cast back.
    for (const SeriesChoice& c : SeriesChoices)
        if (c.resistors)
            m_resistors->addItem(fromUtf8(SeriesName(c.series)), int(c.series));
    m_resistors->setCurrentIndex(m_resistors->findData(int(ESeries::E24)));
    m_capacitors = addCombo("bomCapacitors", tr("Condensatori"));
    for (const SeriesChoice& c : SeriesChoices)
        if (c.capacitors)
            m_capacitors->addItem(fromUtf8(SeriesName(c.series)), int(c.series));
    m_capacitors->setCurrentIndex(m_capacitors->findData(int(ESeries::E12)));
    choices->addStretch();
    m_export = new QPushButton(tr("Esporta distinta (CSV)…"), this);
    m_export->setObjectName(QStringLiteral("bomExport"));
    m_export->setEnabled(false);
    connect(m_export, &QPushButton::clicked, this, &BomPanel::exportCsv);
    choices->addWidget(m_export);
    layout->addLayout(choices);

    m_table = new QTableWidget(0, int(std::size(Headers)), this);
    m_table->setObjectName(QStringLiteral("bomTable"));
    QStringList headers;
    // The headers were only marked for translation where they are defined; the lookup happens
    // here, when the panel is built.
    for (const char* h : Headers)
        headers << tr(h);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setMinimumHeight(150);
    layout->addWidget(m_table);

    m_trimNote = new QLabel(this);
    m_trimNote->setObjectName(QStringLiteral("bomTrimNote"));
    m_trimNote->setWordWrap(true);
    layout->addWidget(m_trimNote);
    for (QComboBox* combo : {m_row, m_resistors, m_capacitors})
        connect(combo, &QComboBox::currentIndexChanged, this, &BomPanel::refresh);
    refresh();
}

// The plan survives a repeated run on the same parts, even with other tolerances, and is dropped
// as soon as one of the seven values differs. The comparison is exact, with no rounding margin.
void BomPanel::setCircuit(const Parts& parts, const Tolerances& tolerance)
{
    const auto same = [](const Parts& a, const Parts& b) {
        return a.R1 == b.R1 && a.R2 == b.R2 && a.R3 == b.R3 && a.C1 == b.C1 && a.C2 == b.C2 && a.RA == b.RA
            && a.RB == b.RB;
    };
    // A plan made on another circuit does not go into this one's parts.
    if (!m_circuit || !same(*m_circuit, parts))
        m_trim.reset();
    m_circuit = parts;
    m_tolerance = tolerance;
    refresh();
}

// Without a design the nearest and best rows are switched off and the choice falls back to the
// analysed circuit.
void BomPanel::setDesign(const std::optional<StandardRow>& ideal, const Targets& targets)
{
    m_ideal = ideal;
    m_targets = targets;
    refresh();
}

void BomPanel::setTrim(const std::optional<BomTrim>& trim)
{
    m_trim = trim;
    refresh();
}

void BomPanel::setAmplifier(const std::string& name)
{
    m_amplifier = name;
    refresh();
}

// Needs m_circuit to be set, as it is dereferenced without a test; refresh() and csv() check it
// before they get here through input(). Without a design the analysed circuit is returned whatever
// the combo says.
Parts BomPanel::chosenParts() const
{
    const Row row = Row(m_row->currentData().toInt());
    if (row == Verified || !m_ideal)
        return *m_circuit;
    const ESeries rs = ESeries(m_resistors->currentData().toInt());
    const ESeries cs = ESeries(m_capacitors->currentData().toInt());
    const StandardRow r = row == Nearest ? NearestParts(*m_ideal, m_targets, rs, cs) : BestParts(*m_ideal, m_targets, rs, cs);
    // The standard row has one R and one C; EqualParts() spreads them over the seven separate
    // parts that the bill takes.
    return EqualParts(r.R, r.C, r.RA, r.RB);
}

BomInput BomPanel::input() const
{
    BomInput in;
    in.parts = chosenParts();
    in.tolerance = m_tolerance;
    in.resistors = ESeries(m_resistors->currentData().toInt());
    in.capacitors = ESeries(m_capacitors->currentData().toInt());
    // The plan goes in whichever row is chosen, though it was computed on the analysed circuit;
    // the note under the table tells the person so.
    in.trim = m_trim;
    in.amplifier = m_amplifier;
    return in;
}

// Rebuilds the lines and every widget that depends on them. It can be called at any time, also
// before the first circuit, when it leaves an empty table and a disabled export button.
void BomPanel::refresh()
{
    // QComboBox uses a QStandardItemModel by default, and its items can be disabled one by one;
    // with another kind of model this step is skipped.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_row->model()))
        for (int r : {int(Nearest), int(Best)})
            model->item(r)->setEnabled(m_ideal.has_value());
    // Changing the index emits currentIndexChanged and so runs refresh() once more inside this
    // call. The inner call finds Verified already selected, so it goes no deeper, and the outer
    // one then rebuilds the same lines.
    if (!m_ideal && m_row->currentIndex() != int(Verified))
        m_row->setCurrentIndex(int(Verified));
    m_lines.clear();
    if (m_circuit)
        m_lines = BillOfMaterials(input(), m_separator);
    m_table->setRowCount(int(m_lines.size()));
    for (int r = 0; r < int(m_lines.size()); ++r) {
        const BomLine& l = m_lines[std::size_t(r)];
        // The cells must keep the order of Headers, as the column is just the position in this
        // array.
        const std::string cells[] = {l.reference, l.value, l.series, l.tolerance, std::to_string(l.quantity), l.note};
        // The table takes ownership of each new item and deletes the one it replaces, so repeated
        // refreshes do not pile items up.
        for (int c = 0; c < int(std::size(cells)); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(fromStd(cells[c])));
    }
    m_table->resizeColumnsToContents();
    m_export->setEnabled(!m_lines.empty());
    m_trimNote->setText(m_trim ? tr("Con la taratura: %1 fissa e trimmer %2 al posto di %3 (piano calcolato sul circuito analizzato).")
                                     .arg(fromStd(TrimFixedReference(m_trim->part)), fromUtf8(TrimmerReference),
                                          fromUtf8(PartName(m_trim->part)))
                               : QString());
}

std::string BomPanel::csv() const
{
    // m_lines cannot serve here: its texts were made with m_separator, which may be a comma.
    return m_circuit ? BomCsv(BillOfMaterials(input(), ".")) : std::string();
}

void BomPanel::exportCsv()
{
    if (m_lines.empty())
        return;
    const QString path = chooseSaveFile(this, tr("Esporta distinta"), QStringLiteral("distinta.csv"),
                                        tr("Dati CSV (*.csv)"), {QStringLiteral("csv")});
    // An empty path means that the person closed the dialog without choosing a file.
    if (path.isEmpty())
        return;
    const std::string text = csv();
    QString reason;
    // A write that takes fewer bytes than the text has counts as a failure. When saveFile() gives
    // no reason of its own, the message falls back to a general write error.
    if (!saveFile(path, [&](QIODevice& d) { return d.write(text.data(), qint64(text.size())) == qint64(text.size()); },
                  reason))
        showMessage(this, saveFailedMessage(path, reason.isEmpty() ? tr("errore di scrittura") : reason));
}

// Puts each line into one report row: the reference on the left, the rest joined by commas on the
// right. Empty series, tolerance and note are skipped, so a line with value 10k, series E24, no
// tolerance, quantity 2 and no note would read "10k, E24, quantità 2".
std::optional<ReportBlock> BomPanel::reportBlock() const
{
    if (m_lines.empty())
        return std::nullopt;
    ReportBlock table{ReportBlock::Rows, {}, {}, nullptr};
    for (const BomLine& l : m_lines) {
        QStringList values{fromStd(l.value)};
        for (const std::string& s : {l.series, l.tolerance})
            if (!s.empty())
                values << fromStd(s);
        values << tr("quantità %1").arg(l.quantity);
        if (!l.note.empty())
            values << fromStd(l.note);
        table.rows.append({fromStd(l.reference), values.join(u(", "))});
    }
    return table;
}

} // namespace vorquel::ui
