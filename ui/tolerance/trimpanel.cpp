/*
 * Computes a trimming plan in the background and shows it as a ranked table with two sentences.
 * setBasis() supplies the boards and targets; runPlan() checks the texts, copies the settings and
 * starts PlanTrim() on a worker, which shares just the RunControl with the panel. A timer polls
 * that object for progress, and planDone() takes the result back on the panel's own thread, where
 * a complete plan replaces the shown one. The labels then serve as the source of the report, and
 * the use button turns the first candidate into the chosen trim.
 */
#include "trimpanel.h"

#include "engineering.h"
#include "language.h"
#include "message.h"
#include "numtext.h"
#include "trimfields.h"
#include "uitext.h"
#include "workrow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <charconv>
#include <cmath>

namespace vorquel::ui {

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Rows of the result table; candidates beyond the fifth stay in the plan but are not shown.
constexpr int Ranks = 5;

struct Column {
    const char* name;
    const char* caption;
};
// The order is fixed by showPlan(), which fills the columns by index, and by reportBlocks(), which
// takes column 0 as the row's title. The names become part of the object names; the captions are
// only marked for translation here and translated by tr() when the grid is built.
constexpr Column Columns[] = {{"Part", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "parte")},
                              {"Fixed", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "fissa")},
                              {"Trimmer", "trimmer"},
                              {"Range", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "escursione")},
                              {"Yield", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "resa tarata")},
                              {"Unreachable", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "fuori portata")},
                              {"Other", QT_TRANSLATE_NOOP("vorquel::ui::TrimPanel", "effetto sull'altra grandezza")}};
constexpr int ColumnCount = int(std::size(Columns));

// Rank counts from 0 here and from 1 in the name: rank 0, column 0 gives "trim1Part". showPlan()
// and reportBlocks() find the labels again by this name.
QString labelName(int rank, int column)
{
    return QStringLiteral("trim%1%2").arg(rank + 1).arg(QLatin1String(Columns[column].name));
}

} // namespace

TrimPanel::TrimPanel(QWidget* parent) : QWidget(parent), m_separator(decimalSeparator())
{
    setObjectName(QStringLiteral("trimPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* settings = new QHBoxLayout;
    auto* form = new QFormLayout;
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("trimTarget"));
    // The target travels as item data, which settingsTexts() reads; setSettingsTexts() selects by
    // position instead, so B must stay at index 0 and fo at index 1.
    m_target->addItem(tr("B (e quindi Q)"), int(TrimTarget::B));
    m_target->addItem(u("fo"), int(TrimTarget::Fo));
    m_target->setMaximumWidth(180);
    connect(m_target, &QComboBox::currentIndexChanged, this, &TrimPanel::settingsChanged);
    form->addRow(tr("Grandezza da tarare"), m_target);
    QLineEdit* fields[std::size(TrimFields)] = {};
    for (std::size_t i = 0; i < std::size(TrimFields); ++i) {
        auto* field = new QLineEdit(QLatin1String(TrimFields[i].defaultText), this);
        field->setObjectName(QLatin1String(TrimFields[i].name));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setMaxLength(40);
        field->setMaximumWidth(120);
        connect(field, &QLineEdit::returnPressed, this, &TrimPanel::runPlan);
        connect(field, &QLineEdit::textChanged, this, &TrimPanel::settingsChanged);
        form->addRow(translated(TrimFields[i].caption), field);
        fields[i] = field;
    }
    // Relies on the order of TrimFields: the resolution first, the trimmer's tolerance second.
    m_resolution = fields[0];
    m_trimmerTolerance = fields[1];
    settings->addLayout(form);
    auto* buttons = new QVBoxLayout;
    m_run = new QPushButton(tr("Calcola taratura"), this);
    m_run->setObjectName(QStringLiteral("trimRun"));
    m_run->setEnabled(false);
    m_run->setToolTip(tr("Esegui prima l'analisi Monte Carlo: la taratura usa le stesse prove."));
    connect(m_run, &QPushButton::clicked, this, &TrimPanel::runPlan);
    buttons->addWidget(m_run);
    m_use = new QPushButton(tr("Usa questo piano"), this);
    m_use->setObjectName(QStringLiteral("trimUse"));
    m_use->setEnabled(false);
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (!m_plan || m_plan->candidates.empty())
            return;
        // Takes the tolerance and the target from m_planSettings, the settings this plan was made
        // with, because the fields may have been edited since.
        const TrimCandidate& best = m_plan->candidates.front();
        m_chosen = BomTrim{best.part, best.fixed, best.trimmer, m_planSettings.trimmerTolerance,
                           m_planSettings.target == TrimTarget::B};
        emit planChosen();
    });
    buttons->addWidget(m_use);
    buttons->addStretch();
    settings->addLayout(buttons);
    settings->addStretch();
    layout->addLayout(settings);

    m_work = AddWorkRow(this, layout, QStringLiteral("trim"));
    // Only raises the flag, without waiting; the row is put back to rest by planDone() once the
    // worker has returned. Between runs m_control is null.
    connect(m_work.cancel, &QPushButton::clicked, this, [this] {
        if (m_control)
            m_control->cancel = true;
    });

    m_best = new QLabel(this);
    m_best->setObjectName(QStringLiteral("trimBestText"));
    m_best->setWordWrap(true);
    QFont bold = m_best->font();
    bold.setBold(true);
    m_best->setFont(bold);
    layout->addWidget(m_best);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    // The captions get no object name, which is what keeps them when clearBasis() empties the
    // labels named "trim...".
    for (int c = 0; c < ColumnCount; ++c)
        grid->addWidget(new QLabel(tr(Columns[c].caption), this), 0, c, Qt::AlignRight);
    for (int r = 0; r < Ranks; ++r)
        for (int c = 0; c < ColumnCount; ++c) {
            auto* value = new QLabel(this);
            value->setObjectName(labelName(r, c));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(value, r + 1, c);
        }
    layout->addLayout(grid);

    m_oscillating = new QLabel(this);
    m_oscillating->setObjectName(QStringLiteral("trimOscillatingText"));
    m_oscillating->setWordWrap(true);
    layout->addWidget(m_oscillating);

    m_progressTimer = new QTimer(this);
    // Progress is polled every 50 ms, so the worker needs no signal to the panel, just the
    // counters in RunControl.
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, &TrimPanel::showProgress);
    connect(&m_watcher, &QFutureWatcher<TrimPlan>::finished, this, &TrimPanel::planDone);
}

// The worker holds a bare pointer to *m_control, so it has to end before the members are
// destroyed.
TrimPanel::~TrimPanel()
{
    cancelRun();
}

// A run in progress works on its own copy of the settings and is not affected; the button then
// stays disabled until planDone() enables it.
void TrimPanel::setBasis(const ToleranceSettings& settings, double foTarget, double BTarget)
{
    m_basis = settings;
    m_foTarget = foTarget;
    m_BTarget = BTarget;
    m_run->setEnabled(!running());
    m_run->setToolTip(QString());
}

void TrimPanel::clearBasis()
{
    m_basis.reset();
    m_run->setEnabled(false);
    // A plan of other boards is not shown as this run's.
    m_plan.reset();
    // Matches by the "trim" prefix: the table's values, both sentences and the status line of the
    // work row. Captions and form labels have no such name and keep their text.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("trim")))
            label->clear();
    m_use->setEnabled(false);
}

// The keys are the names of the settings, the same ones setSettingsTexts() looks up and runPlan()
// passes to ReadTrimTexts(). The texts are returned as typed, unchecked.
std::map<std::string, std::string> TrimPanel::settingsTexts() const
{
    return {{std::string(TrimTargetName), TrimTarget(m_target->currentData().toInt()) == TrimTarget::Fo ? "fo" : "B"},
            {TrimFields[0].name, toStd(m_resolution->text())},
            {TrimFields[1].name, toStd(m_trimmerTolerance->text())}};
}

void TrimPanel::setSettingsTexts(const std::map<std::string, std::string>& texts)
{
    // A missing key gives the default, so an empty map resets the section to B and the default
    // texts.
    const auto text = [&](std::string_view name, const char* otherwise) {
        const auto it = texts.find(std::string(name));
        return it == texts.end() ? std::string(otherwise) : it->second;
    };
    m_target->setCurrentIndex(text(TrimTargetName, "B") == "fo" ? 1 : 0);
    m_resolution->setText(fromStd(text(TrimFields[0].name, TrimFields[0].defaultText)));
    m_trimmerTolerance->setText(fromStd(text(TrimFields[1].name, TrimFields[1].defaultText)));
}

bool TrimPanel::running() const
{
    return m_watcher.isRunning();
}

// Blocks until the worker has returned. The flag is set first, since the wait would otherwise last
// for the whole plan.
void TrimPanel::cancelRun()
{
    if (!running())
        return;
    m_control->cancel = true;
    m_watcher.waitForFinished();
}

void TrimPanel::runPlan()
{
    // Needed although the button is disabled in these cases: Return in either field comes here
    // directly.
    if (running() || !m_basis)
        return;
    TrimTexts read;
    std::string refused;
    if (const std::optional<std::string_view> message = ReadTrimTexts(settingsTexts(), read, &refused)) {
        showMessage(this, *message);
        // The refused setting's name is also its field's object name, so the field at fault can be
        // found, focused and selected for retyping.
        if (auto* field = findChild<QLineEdit*>(fromStd(refused))) {
            field->setFocus();
            field->selectAll();
        }
        return;
    }
    TrimSettings trim;
    trim.target = read.fo ? TrimTarget::Fo : TrimTarget::B;
    trim.foTarget = m_foTarget;
    trim.BTarget = m_BTarget;
    trim.resolution = read.resolution;
    trim.trimmerTolerance = read.trimmerTolerance;
    // Kept apart from m_planSettings, which goes on describing the plan shown until this run
    // completes; a cancelled run leaves it alone.
    m_running = trim;

    m_control = std::make_unique<RunControl>();
    m_work.progress->setRange(0, 1000);
    m_work.progress->setValue(0);
    m_work.working(true);
    m_run->setEnabled(false);
    m_work.status->clear();
    RunControl* control = m_control.get();
    const ToleranceSettings settings = *m_basis;
    // Settings and trim are captured by value, so setBasis(), clearBasis() or an edit cannot
    // change them under the worker. The control is shared by pointer and must outlive the run;
    // planDone() releases it after the result is in.
    m_watcher.setFuture(QtConcurrent::run([settings, trim, control] { return PlanTrim(settings, trim, control); }));
    m_progressTimer->start();
}

void TrimPanel::showProgress()
{
    if (!m_control)
        return;
    // The total can still be 0 just after the start, and the bar then stays where it is. Otherwise
    // the share is scaled to the bar's 0 .. 1000 and rounded down: 333 of 2000 gives 166.
    const double total = double(m_control->total.load());
    if (total > 0)
        m_work.progress->setValue(int(std::floor(1000 * double(m_control->done.load()) / total)));
}

void TrimPanel::planDone()
{
    m_progressTimer->stop();
    m_work.working(false);
    m_run->setEnabled(m_basis.has_value());
    TrimPlan plan = m_watcher.result();
    m_control.reset();
    // A cancelled run leaves m_plan, its settings and the labels untouched; the status text
    // depends on whether there is an earlier plan to fall back on.
    if (!plan.complete) {
        m_work.status->setText(m_plan ? tr("Taratura annullata: restano i risultati precedenti.") : tr("Taratura annullata."));
        emit planFinished(false);
        return;
    }
    m_plan = std::move(plan);
    m_planSettings = m_running;
    showPlan(*m_plan, m_planSettings);
    emit planFinished(true);
}

// Expects a value already in per cent: 12.34 becomes "12.3 %", or "12,3 %" with a comma as
// separator. std::to_chars ignores the locale and writes a point, hence the replacement; infinity
// and NaN become a word.
QString TrimPanel::percent(double x) const
{
    if (!std::isfinite(x))
        return translated(UndefinedWord);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 1).ptr;
    return QString::fromLatin1(buffer, end - buffer).replace(QLatin1Char('.'), fromStd(m_separator)) + u(" %");
}

void TrimPanel::showPlan(const TrimPlan& plan, const TrimSettings& trim)
{
    const auto ohm = [this](double x) { return fromStd(EngineeringText(x, "Ω", 4, m_separator)); };
    const auto number = [this](double x, int digits) { return fromStd(SignificantText(x, digits, m_separator)); };
    const QString other = trim.target == TrimTarget::B ? u("fo") : u("B");
    for (int r = 0; r < Ranks; ++r) {
        const bool shown = r < int(plan.candidates.size());
        // Ranks without a candidate run through the same calls with a default TrimCandidate, and
        // set() then writes an empty text. This wipes rows left by a longer earlier plan, and an
        // empty part label tells reportBlocks() where the table ends.
        const TrimCandidate c = shown ? plan.candidates[std::size_t(r)] : TrimCandidate{};
        const auto set = [&](int column, const QString& text) {
            findChild<QLabel*>(labelName(r, column))->setText(shown ? text : QString());
        };
        set(0, fromUtf8(PartName(c.part)));
        set(1, ohm(c.fixed));
        set(2, ohm(c.trimmer));
        set(3, percent(c.rangeLow) + u(" .. ") + percent(c.rangeHigh));
        set(4, c.sized ? percent(c.yield) : tr("%1 (portata insufficiente)").arg(percent(c.yield)));
        set(5, percent(c.unreachable));
        // Rounding residue counts as zero: a shift of -3e-12 would otherwise read "-0.0 %". The
        // sensitivity below is treated likewise, with a limit of 1e-12.
        const double shift = std::fabs(c.otherShift) < 1e-9 ? 0 : c.otherShift;
        set(6, tr("S %1 = %2, mediana %3").arg(other, number(std::fabs(c.otherSensitivity) < 1e-12 ? 0 : c.otherSensitivity, 3),
                                                percent(shift)));
    }
    // The loop above has already emptied the table; what remains is to say that no part works and
    // to leave nothing to choose.
    if (plan.candidates.empty()) {
        m_best->setText(tr("Nessuna parte, con un trimmer fino a 1 MΩ, riporta %1 al valore voluto.").arg(
            trim.target == TrimTarget::B ? u("B") : u("fo")));
        m_oscillating->clear();
        m_use->setEnabled(false);
        return;
    }
    const TrimCandidate& best = plan.candidates.front();
    const QString part = fromUtf8(PartName(best.part));
    m_best->setText(tr("Con %1 = %2 + trimmer da %3, il %4 dei circuiti rientra nella finestra (senza taratura: %5)")
                        .arg(part, ohm(best.fixed), ohm(best.trimmer), percent(best.yield), percent(plan.yieldUntrimmed)));
    if (plan.oscillating == 0)
        m_oscillating->setText(tr("Senza taratura nessun circuito oscilla."));
    else
        m_oscillating->setText(tr("Senza taratura oscilla il %1 dei circuiti: con %2 il %3 di questi trova una "
                                  "regolazione stabile nella portata del trimmer.")
                                   .arg(percent(plan.oscillating), part, percent(best.stabilised)));
    m_use->setEnabled(true);
}

// Reads the labels back instead of formatting the plan again, so the report has the same wording,
// rounding and separator as the screen. It therefore depends on showPlan() having run for m_plan,
// as planDone() ensures.
std::vector<ReportBlock> TrimPanel::reportBlocks() const
{
    if (!m_plan)
        return {};
    std::vector<ReportBlock> blocks;
    blocks.push_back({ReportBlock::Paragraph, m_best->text(), {}, nullptr});
    ReportBlock table{ReportBlock::Rows, {}, {}, nullptr};
    for (int r = 0; r < Ranks; ++r) {
        // Candidates fill the table from the top, so the first empty part label ends it.
        if (findChild<QLabel*>(labelName(r, 0))->text().isEmpty())
            break;
        QStringList values;
        for (int c = 1; c < ColumnCount; ++c)
            values << findChild<QLabel*>(labelName(r, c))->text();
        table.rows.append({findChild<QLabel*>(labelName(r, 0))->text(), values.join(u(" / "))});
    }
    blocks.push_back(table);
    if (!m_oscillating->text().isEmpty())
        blocks.push_back({ReportBlock::Paragraph, m_oscillating->text(), {}, nullptr});
    return blocks;
}

} // namespace vorquel::ui
