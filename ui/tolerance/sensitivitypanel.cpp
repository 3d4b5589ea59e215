/*
 * Fills a grid of text labels, one per part and column, with sensitivities and variance shares,
 * and lists four sigmas beneath it. The labels themselves hold the shown figures: each is found
 * again by its object name, so the constructor, the fill methods and the report must build the
 * same names. showCircuit() blanks the Monte Carlo sigmas, so showMonteCarlo() has to come after
 * it. reportBlocks() reads the label texts back and yields nothing until showCircuit() has run, or
 * once clear() has.
 */
#include "sensitivitypanel.h"

#include "controls.h"
#include "engineering.h"
#include "uitext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace vorquel::ui {

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// In Columns the name is the tail of an object name that labelName() completes; in Sigmas it is
// the whole object name. The caption passes through tr() where it is shown.
struct Column {
    const char* name;
    const char* caption;
};
// The order is fixed by showCircuit(), which writes indices 0 to 3 from its values array and the
// two shares at 4 and 5. A column inserted or moved here needs the same change there.
constexpr Column Columns[] = {{"Fo", "S fo"},
                              {"B", "S B"},
                              {"Q", "S Q"},
                              {"A", "∂A [dB]"},
                              {"ShareFo", QT_TRANSLATE_NOOP("vorquel::ui::SensitivityPanel", "quota σ(fo)")},
                              {"ShareB", QT_TRANSLATE_NOOP("vorquel::ui::SensitivityPanel", "quota σ(B)")}};
constexpr int ColumnCount = int(std::size(Columns));

// The first-order sigmas and the Monte Carlo's, each in a label of its own.
constexpr Column Sigmas[] = {
    {"sensitivitySigmaFo", QT_TRANSLATE_NOOP("vorquel::ui::SensitivityPanel", "σ(fo) al primo ordine")},
    {"sensitivitySigmaB", QT_TRANSLATE_NOOP("vorquel::ui::SensitivityPanel", "σ(B) al primo ordine")},
    {"sensitivityMonteCarloSigmaFo", "σ(fo) Monte Carlo"},
    {"sensitivityMonteCarloSigmaB", "σ(B) Monte Carlo"}};

constexpr const char* SchematicResource = ":/vorquel/parts.svg";

QString partName(Part id)
{
    return fromUtf8(PartName(id));
}

// Part R1 with column 0 gives "sensitivityR1Fo". The "sensitivity" prefix is also what clear()
// goes by.
QString labelName(Part id, int column)
{
    return QStringLiteral("sensitivity%1%2").arg(partName(id), QLatin1String(Columns[column].name));
}

} // namespace

SensitivityPanel::SensitivityPanel(QWidget* parent) : QWidget(parent), m_separator(decimalSeparator())
{
    setObjectName(QStringLiteral("sensitivityPanel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* schematic = new SvgPicture(this, "partsSchematic", QString::fromLatin1(SchematicResource));
    schematic->setFixedSize(445, 230); // the drawing's 443 x 228 and the frame
    schematic->setAccessibleName(tr("Schema con i nomi delle parti"));
    layout->addWidget(schematic, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int c = 0; c < ColumnCount; ++c) {
        auto* heading = new QLabel(tr(Columns[c].caption), this);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(heading, 0, c + 1);
    }
    int row = 1;
    for (Part id : AllParts) {
        grid->addWidget(new QLabel(partName(id), this), row, 0);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* value = new QLabel(this);
            value->setObjectName(labelName(id, c));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setMinimumWidth(70);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(value, row, c + 1);
        }
        ++row;
    }
    right->addLayout(grid);
    auto* figures = new QGridLayout;
    // Fills downwards, then to the right: i = 0 and 1 take rows 0 and 1 of columns 0 and 1, i = 2
    // and 3 the same rows of columns 2 and 3. Each first-order sigma so stands beside its Monte
    // Carlo counterpart.
    for (int i = 0; i < int(std::size(Sigmas)); ++i) {
        figures->addWidget(new QLabel(tr(Sigmas[i].caption), this), i % 2, (i / 2) * 2);
        auto* value = new QLabel(this);
        value->setObjectName(QLatin1String(Sigmas[i].name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(80);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures->addWidget(value, i % 2, (i / 2) * 2 + 1);
    }
    figures->setHorizontalSpacing(12);
    figures->setColumnStretch(4, 1);
    right->addLayout(figures);
    right->addStretch();
    layout->addLayout(right, 1);
}

// The callers use the result without a null check, so a name must belong to a label made in the
// constructor.
QLabel* SensitivityPanel::label(const QString& name) const
{
    return findChild<QLabel*>(name);
}

QString SensitivityPanel::number(double x, int digits) const
{
    // Rounding residue such as -3e-14 is shown as a plain zero, and a negative zero loses its
    // sign. Non-finite values go on to SignificantText() unchanged.
    if (std::isfinite(x) && std::fabs(x) < 5e-13)
        x = 0;
    return fromStd(SignificantText(x, digits, m_separator));
}

// The unit is added to finite values only; others take number()'s text alone.
QString SensitivityPanel::hertz(double x) const
{
    return std::isfinite(x) ? fromStd(SignificantText(x, 4, m_separator)) + u(" Hz") : number(x, 4);
}

void SensitivityPanel::showCircuit(const Parts& parts, const Tolerances& tolerance, Spread spread)
{
    const Sensitivities s = Sensitivity(parts);
    const VarianceShares v = FirstOrderSpread(parts, tolerance, spread);
    // The shares arrive as fractions: 0.25 is shown as 25 with a percent sign, a non-finite one
    // without the sign.
    const auto share = [this](double x) {
        return std::isfinite(x) ? fromStd(SignificantText(100 * x, 3, m_separator)) + u(" %") : number(x, 3);
    };
    for (Part id : AllParts) {
        const PartSensitivity& p = s[id];
        const int i = int(id);
        const double values[] = {p.fo, p.B, p.Q, p.A};
        for (int c = 0; c < 4; ++c)
            label(labelName(id, c))->setText(number(values[c], 4));
        label(labelName(id, 4))->setText(share(v.fo[i]));
        label(labelName(id, 5))->setText(share(v.B[i]));
    }
    label(QStringLiteral("sensitivitySigmaFo"))->setText(hertz(v.sigmaFo));
    label(QStringLiteral("sensitivitySigmaB"))->setText(hertz(v.sigmaB));
    // These two belong to an earlier run once the circuit changes, so they stay blank until
    // showMonteCarlo() fills them.
    label(QStringLiteral("sensitivityMonteCarloSigmaFo"))->clear();
    label(QStringLiteral("sensitivityMonteCarloSigmaB"))->clear();
    m_shown = true;
}

void SensitivityPanel::showMonteCarlo(double sigmaFo, double sigmaB)
{
    label(QStringLiteral("sensitivityMonteCarloSigmaFo"))->setText(hertz(sigmaFo));
    label(QStringLiteral("sensitivityMonteCarloSigmaB"))->setText(hertz(sigmaB));
}

void SensitivityPanel::clear()
{
    // Only value labels carry the prefix. Headings, part names and captions have no object name
    // and keep their text.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("sensitivity")))
            l->clear();
    m_shown = false;
}

// Taking the texts from the labels gives the report the same rounding and decimal separator as the
// window. Each part becomes one row whose second cell joins its six values with " / ", in the
// order of the heading row.
std::vector<ReportBlock> SensitivityPanel::reportBlocks() const
{
    if (!m_shown)
        return {};
    std::vector<ReportBlock> blocks;
    blocks.push_back({ReportBlock::Svg, QString::fromLatin1(SchematicResource), {}, nullptr});
    ReportBlock table{ReportBlock::Rows, {}, {}, nullptr};
    QStringList heading;
    for (const Column& c : Columns)
        heading << tr(c.caption);
    table.rows.append({QString(), heading.join(u(" / "))});
    for (Part id : AllParts) {
        QStringList values;
        for (int c = 0; c < ColumnCount; ++c)
            values << label(labelName(id, c))->text();
        table.rows.append({partName(id), values.join(u(" / "))});
    }
    // A sigma whose label is blank gets no row, so a report made before showMonteCarlo() leaves
    // out both Monte Carlo lines.
    for (const Column& sigma : Sigmas)
        if (const QString text = label(QLatin1String(sigma.name))->text(); !text.isEmpty())
            table.rows.append({tr(sigma.caption), text});
    blocks.push_back(table);
    return blocks;
}

} // namespace vorquel::ui
