/*
 * Builds the two graph windows from constant tables and runs their controls. The tables give
 * positions in twips, and the constructor turns them into child widgets whose object names are the
 * keys for later lookups through findChild(). drawGraph() then fills the axis and Gmax labels and
 * the curves, and mouse moves over the plot pass through updateReadout() into the boxes at the
 * side. The grid positions must agree with the scales drawGraph() uses, since the lines are drawn
 * from the tables and not worked out from the curves. The export functions read the same plot
 * widget and the sweep last drawn.
 */
#include "graphwindow.h"

#include "controls.h"
#include "curvecsv.h"
#include "filter.h"
#include "look.h"
#include "plotarea.h"
#include "plotexport.h"
#include "readout.h"
#include "stale.h"
#include "sweep.h"
#include "twips.h"
#include "uitext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace vorquel::ui {

namespace {

using C = GraphLayout::Control;
using L = GraphLayout::Line;
using A = GraphLayout::AxisLabel;
// Colours are written 0xRRGGBB and go through rgb() to become a QColor.
constexpr unsigned Black = 0x000000, Green = 0x00FF00, Red = 0xFF0000, Orange = 0xFF8000;
constexpr auto Solid = Qt::SolidLine, DashDot = Qt::DashDotLine, DashDotDot = Qt::DashDotDotLine;
// Style bits that can be joined with |, as in Centred | Bold; 0 gives the plain 8.25 point font.
constexpr unsigned Centred = GraphLayout::Centred, Right = GraphLayout::RightAligned,
                   Bold = GraphLayout::Bold, DefaultFont = GraphLayout::DefaultFont,
                   Selected = GraphLayout::Selected, LargeBold = GraphLayout::LargeBold;

// The texts a person reads (captions, spoken names, window titles) are
// marked for translation in the tables, in GraphWindow's context, and
// translated by GraphWindow::tr() as the window is built.

// The phase levels and their labels are the same in both views.
#define VORQUEL_PHASE_LEVELS                                                                        \
    L{"Line11", 300, 780, 11370, 780, Orange, DashDotDot, 1},                                      \
        L{"Line13", 210, 2280, 11310, 2280, Orange, DashDotDot, 1},                                \
        L{"Line6", 300, 3780, 11100, 3780, Red, DashDotDot, 1},                                    \
        L{"Line14", 240, 5280, 11310, 5280, Orange, DashDotDot, 1},                                \
        L{"Line10", 270, 6780, 11400, 6780, Orange, DashDotDot, 1}
// The texts stand level with the lines above, on the scale drawGraph() uses for the phase: y =
// 3780 - phase * 3000 / 90. So +45° is 3780 - 1500 = 2280 and -90° is 6780; moving one of them
// without the others makes the graph misread.
#define VORQUEL_PHASE_LABELS                                                                        \
    C{"Label2", C::Label, 11460, 690, 525, 225, "+90°", Red, Centred},                              \
        C{"Label5", C::Label, 11460, 2160, 435, 255, "+45°", Red, Centred},                        \
        C{"Label4", C::Label, 11460, 3660, 465, 285, "0°", Red, Centred},                          \
        C{"Label6", C::Label, 11520, 5160, 435, 225, "-45°", Red, Centred},                        \
        C{"Label3", C::Label, 11550, 6690, 465, 225, "-90°", Red, Centred}

// ---- Form2: 0 .. 2 fo ----

constexpr C Form2Controls[] = {
    {"Option1", C::Option, 13020, 780, 1095, 585,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori del  Modulo"), Black, Selected},
    {"Option2", C::Option, 13050, 2280, 975, 615,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori della Fase"), Black, 0},
    {"Label22", C::Label, 13020, 1560, 225, 225, "f", Black, 0},
    {"Label18", C::Box, 13320, 1530, 1215, 255, "", Black, 0},
    {"Label23", C::Label, 14670, 1530, 345, 255, "[Hz]", Black, 0},
    {"Label24", C::Label, 12600, 1890, 615, 255, "|Vo/Vi|", Black, 0},
    {"Label19", C::Box, 13320, 1890, 1215, 255, "", Black, 0},
    {"Label25", C::Label, 12990, 3060, 225, 225, "f", Black, 0},
    {"Label20", C::Box, 13320, 3030, 1245, 255, "", Black, 0},
    {"Label26", C::Label, 14670, 3030, 345, 255, "[Hz]", Black, 0},
    {"Label27", C::Label, 12900, 3390, 375, 255, "Φ", Black, 0},
    {"Label21", C::Box, 13320, 3390, 1245, 255, "", Red, 0},
    {"Label28", C::Label, 14640, 3390, 405, 255, "[°]", Black, 0},
    {"Label15", C::Label, 13530, 4140, 795, 225,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "fase G(f)"), Black, DefaultFont},
    {"Label16", C::Label, 13560, 4740, 915, 255,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "moduloG(f)"), Black, DefaultFont},
    {"Command1", C::Button, 12810, 5280, 975, 285,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Chiudi"), Black, LargeBold},
};
// The key strokes beside "fase G(f)" and "moduloG(f)", in the colours of the two curves.
constexpr L Form2Lines[] = {
    {"Line8", 12720, 4260, 13440, 4260, Red, Solid, 2},
    {"Line22", 12750, 4860, 13440, 4860, Black, Solid, 2},
};
constexpr C Form2GridLabels[] = {
    {"Label8", C::Label, 9270, 390, 1035, 225, "Gmax", Green, 0},
    {"Label1", C::Label, 10110, 390, 1155, 225, "", Green, Right},
    {"Label9", C::Label, 9480, 2580, 975, 285, "0.707 Gmax", Green, 0},
    {"Label17", C::Label, 10770, 2550, 1245, 225, "", Green, 0},
    VORQUEL_PHASE_LABELS,
    {"Label10", C::Label, 90, 8100, 195, 255, "0", Black, 0},
    {"Label13", C::Label, 2100, 8100, 1545, 225, "Label13", Black, Centred},
    {"Label7", C::Label, 4710, 8130, 1755, 225, "Label7", Black, Centred},
    {"Label14", C::Label, 7650, 8130, 1425, 225, "Label14", Black, Centred},
    {"Label11", C::Label, 10410, 8100, 1425, 255, "Label11", Black, Centred},
    {"Label12", C::Label, 11580, 7920, 375, 285, "[Hz]", Black, Bold},
};
// The axis runs from x = 120 to 11100, 10980 twips for 2 fo, with a tick about every fo / 4. The
// centre, 120 + 5490 = 5610, is fo, where Line7 stands. Gmax lies at y = 7980 - 7500 = 480, and
// 0.707 Gmax at about 7980 - 5302, drawn at 2670.
constexpr L Form2GridLines[] = {
    {"Line1", 120, 120, 120, 7980, Black, Solid, 1},
    {"Line2", 120, 7980, 11100, 7980, Black, Solid, 1},
    {"Line18", 1500, 7890, 1500, 8070, Black, Solid, 1},
    {"Line15", 2850, 7890, 2850, 8070, Black, Solid, 1},
    {"Line19", 4230, 7890, 4230, 8070, Black, Solid, 1},
    {"Line5", 5610, 7890, 5610, 8070, Black, Solid, 1},
    {"Line20", 6990, 7890, 6990, 8070, Black, Solid, 1},
    {"Line17", 8340, 7890, 8340, 8070, Black, Solid, 1},
    {"Line21", 9720, 7890, 9720, 8070, Black, Solid, 1},
    {"Line12", 11100, 7890, 11100, 8070, Black, Solid, 1},
    {"Line4", 270, 480, 30, 480, Green, Solid, 1},
    {"Line23", 90, 780, 150, 780, Black, Solid, 1},
    {"Line24", 90, 3780, 180, 3780, Black, Solid, 1},
    {"Line9", 60, 6780, 180, 6780, Black, Solid, 1},
    {"Line3", 2190, 480, 9120, 480, Green, DashDot, 1},
    {"Line16", 2250, 2670, 9300, 2670, Green, DashDotDot, 1},
    VORQUEL_PHASE_LEVELS,
    {"Line7", 5610, 720, 5610, 6840, Red, DashDotDot, 1},
};
// Names for screen readers, needed where a box shows a bare number. Each entry must match a widget
// made from this form's tables, because the constructor uses the lookup's result without a null
// check.
constexpr GraphLayout::Spoken Form2Names[] = {
    {"Label18", "f [Hz]"},
    {"Label19", "|Vo/Vi|"},
    {"Label20", "f [Hz]"},
    {"Label21", "Φ [°]"},
    {"Label1", "Gmax"},
    {"Label17", "0.707 Gmax"},
    {"Command1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Chiudi")},
    {"Option1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori del Modulo")},
    {"Option2", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori della Fase")},
    {"Picture1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "grafico di G(f) fino a 2fo")},
};
// Label, numerator and denominator of the multiple of fo it shows. With fo = 1000 Hz, Label13
// reads 500, Label7 1000, Label14 1500 and Label11 2000.
constexpr A Form2Axis[] = {{"Label7", 1, 1}, {"Label13", 1, 2}, {"Label14", 3, 2}, {"Label11", 2, 1}};

// The values are matched to GraphLayout's fields by position, so a new field there must be added
// at the same place in both layouts. The span factor of 1 puts fo at the middle of the axis and 2
// fo at its end.
constexpr GraphLayout Form2Layout{
    "Form2", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "graficoVorquel"), 15195 - 120, 8685 + 120, 180, 1650,
    270, 240, 12255, 8445, 12810, 8700, 135, 195,
    Form2Controls, Form2Lines, Form2GridLabels, Form2GridLines, Form2Names,
    1, Form2Axis, "Label1", "Label17", 1, "Label18",
};

// ---- Form3: 0 .. 20 fo ----

constexpr C Form3Controls[] = {
    {"Option1", C::Option, 12900, 630, 1095, 585,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori del  Modulo"), Black, Selected},
    {"Option2", C::Option, 12900, 2130, 975, 615,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori della Fase"), Black, 0},
    {"Label30", C::Label, 12840, 240, 1155, 255, "G(f)=Vo/Vi", Black, Centred | Bold},
    {"Label22", C::Label, 12780, 1410, 0, 0, "f", Black, 0},
    {"Label29", C::Box, 13080, 1380, 1215, 255, "", Black, 0},
    {"Label23", C::Label, 14340, 1380, 0, 0, "[Hz]", Black, 0},
    {"Label24", C::Label, 12570, 1740, 465, 255, "|G(f)|", Black, 0},
    {"Label19", C::Box, 13080, 1740, 1215, 255, "", Black, 0},
    {"Label25", C::Label, 12540, 2910, 0, 0, "f", Black, 0},
    {"Label20", C::Box, 12870, 2880, 1245, 255, "", Black, 0},
    {"Label26", C::Label, 14220, 2880, 0, 0, "[Hz]", Black, 0},
    {"Label27", C::Label, 12450, 3240, 0, 0, "Φ", Black, 0},
    {"Label21", C::Box, 12870, 3240, 1245, 255, "", Red, 0},
    {"Label28", C::Label, 14190, 3240, 0, 0, "[°]", Black, 0},
    {"Label15", C::Label, 13470, 4050, 795, 225,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "fase G(f)"), Black, DefaultFont},
    {"Label16", C::Label, 13500, 4650, 915, 255,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "moduloG(f)"), Black, DefaultFont},
    {"Command1", C::Button, 12990, 5220, 915, 285,
     QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Chiudi"), Black, LargeBold},
};
// The same key strokes as in Form2, moved to this form's column.
constexpr L Form3Lines[] = {
    {"Line8", 12660, 4170, 13380, 4170, Red, Solid, 2},
    {"Line22", 12690, 4770, 13380, 4770, Black, Solid, 2},
};
// Label17 and Label18 have other roles here than in Form2: Label18 is the 0.707 Gmax value and
// Label17 the 20 fo axis label. Shared code therefore takes such names from the layout instead of
// writing them out.
constexpr C Form3GridLabels[] = {
    {"Label8", C::Label, 9990, 390, 525, 225, "Gmax", Green, 0},
    {"Label1", C::Label, 10740, 390, 1305, 225, "", Green, Right},
    {"Label9", C::Label, 9690, 2580, 975, 225, "0.707 Gmax", Green, 0},
    {"Label18", C::Label, 10860, 2580, 1305, 255, "", Green, 0},
    VORQUEL_PHASE_LABELS,
    {"Label10", C::Label, 90, 8100, 195, 255, "0", Black, 0},
    {"Label13", C::Label, 1590, 8100, 1545, 225, "Label13", Black, Centred},
    {"Label7", C::Label, 3630, 8100, 1755, 225, "Label7", Black, Centred},
    {"Label14", C::Label, 6030, 8100, 1425, 225, "Label14", Black, Centred},
    {"Label11", C::Label, 8220, 8070, 1425, 255, "Label11", Black, Centred},
    {"Label17", C::Label, 10440, 8070, 1365, 255, "Label17", Black, Centred},
    {"Label12", C::Label, 11580, 7920, 375, 285, "[Hz]", Black, Bold},
};
// The same axis length now covers 20 fo, so fo is 549 twips wide and the ticks stand about 1098
// apart, one every 2 fo. Line7 marks fo near 120 + 549 = 669, drawn at 660.
constexpr L Form3GridLines[] = {
    {"Line1", 120, 120, 120, 7980, Black, Solid, 1},
    {"Line2", 120, 7980, 11130, 7980, Black, Solid, 1},
    {"Line18", 1230, 7890, 1230, 8100, Black, Solid, 1},
    {"Line15", 2340, 7890, 2340, 8070, Black, Solid, 1},
    {"Line19", 3420, 7890, 3420, 8070, Black, Solid, 1},
    {"Line20", 4500, 7890, 4500, 8040, Black, Solid, 1},
    {"Line5", 5610, 7890, 5610, 8070, Black, Solid, 1},
    {"Line17", 6720, 7890, 6720, 8070, Black, Solid, 1},
    {"Line21", 7800, 7890, 7800, 8070, Black, Solid, 1},
    {"Line23", 8910, 7890, 8910, 8040, Black, Solid, 1},
    {"Line24", 10020, 7890, 10020, 8070, Black, Solid, 1},
    {"Line12", 11100, 7890, 11100, 8070, Black, Solid, 1},
    {"Line4", 270, 480, 30, 480, Green, Solid, 1},
    {"Line9", 60, 6780, 180, 6780, Black, Solid, 1},
    {"Line3", 450, 480, 9960, 480, Green, DashDot, 1},
    {"Line16", 150, 2670, 9660, 2670, Green, DashDotDot, 1},
    VORQUEL_PHASE_LEVELS,
    {"Line7", 660, 570, 660, 8010, Red, DashDotDot, 1},
};
// The frequency box for the magnitude is Label29 here, since Label18 is taken by the plot.
constexpr GraphLayout::Spoken Form3Names[] = {
    {"Label29", "f [Hz]"},
    {"Label19", "|G(f)|"},
    {"Label20", "f [Hz]"},
    {"Label21", "Φ [°]"},
    {"Label1", "Gmax"},
    {"Label18", "0.707 Gmax"},
    {"Command1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Chiudi")},
    {"Option1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori del Modulo")},
    {"Option2", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "Valori della Fase")},
    {"Picture1", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "grafico di G(f) fino a 20fo")},
};
// Every second tick has a label. With fo = 1000 Hz, Label13 reads 4000 and Label17, at the right
// end, 20000.
constexpr A Form3Axis[] = {
    {"Label7", 8, 1}, {"Label13", 4, 1}, {"Label14", 12, 1}, {"Label11", 16, 1}, {"Label17", 20, 1}};

// The span factor of 10 puts 10 fo at the middle of the axis and 20 fo at its end.
constexpr GraphLayout Form3Layout{
    "Form3", QT_TRANSLATE_NOOP("vorquel::ui::GraphWindow", "grafico panoramico Vorquel"),
    15000 - 120, 8535 + 120, 210, 1500,
    60, 90, 12255, 8445, 12630, 7650, 195, 135,
    Form3Controls, Form3Lines, Form3GridLabels, Form3GridLines, Form3Names,
    10, Form3Axis, "Label1", "Label18", 8, "Label29",
};

#undef VORQUEL_PHASE_LEVELS
#undef VORQUEL_PHASE_LABELS

// fromRgb() ignores the alpha byte, so the tables' values give opaque colours although that byte
// is zero.
QColor rgb(unsigned value) { return QColor::fromRgb(static_cast<QRgb>(value)); }

// Makes one widget for each table row, as a child of `parent`, which owns it. `onPlot` is set for
// the labels lying over the curves.
void makeControls(QWidget* parent, std::span<const C> controls, bool onPlot)
{
    for (const C& c : controls) {
        const QString text = GraphWindow::tr(c.text);
        // Boxes are bold whatever their style says; LargeBold takes precedence over both.
        const QFont font = (c.style & LargeBold) ? uiFont(9.75, true) : uiFont(8.25, c.style & Bold || c.kind == C::Box);
        QWidget* w = nullptr;
        switch (c.kind) {
        case C::Label:
        case C::Box: {
            auto* label = new QLabel(text, parent);
            label->setFont(font);
            placeLabel(label, c.left, c.top, c.width, c.height);
            if (c.kind == C::Box)
                makeBox(label);
            else if (onPlot) {
                // Opaque over the curves, and no obstacle to the readout.
                setBackground(label, Qt::white);
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            // Set after makeBox() and setBackground(), so the colour from the table is the last
            // one applied.
            setTextColor(label, rgb(c.rgb));
            if (c.style & Centred)
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            if (c.style & Right)
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            w = label;
            break;
        }
        case C::Option: {
            auto* option = new WrapRadioButton(text, parent);
            option->setFont(font);
            option->setChecked(c.style & Selected);
            w = option;
            break;
        }
        case C::Button:
            w = new WrapPushButton(text, parent);
            w->setFont(font);
            break;
        }
        // The lookups by name depend on this, so a name may appear just once in a form, window and
        // plot taken together.
        w->setObjectName(QString::fromLatin1(c.name));
        // Labels and boxes were already placed by placeLabel() above.
        if (c.kind == C::Option || c.kind == C::Button)
            w->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
    }
}

void makeLines(QWidget* parent, std::span<const L> lines)
{
    // The parent owns the new line, so no pointer is kept.
    for (const L& l : lines)
        new LineControl(parent, l.name, QPointF(l.x1, l.y1), QPointF(l.x2, l.y2), rgb(l.rgb), l.style,
                        l.width);
}

} // namespace

GraphWindow::GraphWindow(const GraphLayout& layout)
    : m_layout(layout), m_separator(decimalSeparator())
{
    setUpWindow(this, layout.name, layout.caption, layout.clientWidth, layout.clientHeight, layout.left,
                layout.top);
    // The plain caption stands until drawGraph() sets the title again, with a warning added when
    // the circuit oscillates.
    setWindowTitle(caption());

    // The plot has to exist before the grid labels, which become its children and so lie over the
    // curves and move with it.
    m_picture1 = new PlotArea(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setGeometry(twipsRect(layout.plotLeft, layout.plotTop, layout.plotWidth, layout.plotHeight));
    auto* picture2 = new QWidget(this);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setGeometry(
        twipsRect(layout.hiddenLeft, layout.hiddenTop, layout.hiddenWidth, layout.hiddenHeight));
    picture2->hide();

    makeControls(this, layout.controls, false);
    makeLines(this, layout.lines);
    m_picture1->setGrid(layout.gridLines);
    makeControls(m_picture1, layout.gridLabels, true);

    // Runs after both makeControls() calls because it names widgets of the window and of the plot.
    // findChild() searches the whole tree, so the labels inside Picture1 are found too.
    for (const GraphLayout::Spoken& spoken : layout.accessibleNames)
        findChild<QWidget*>(QString::fromLatin1(spoken.name))->setAccessibleName(tr(spoken.text));

    // The two buttons share a parent, so Qt lets just one be checked at a time; Option1 starts
    // checked through its Selected style.
    m_option1 = findChild<QRadioButton*>(QStringLiteral("Option1"));
    m_option2 = findChild<QRadioButton*>(QStringLiteral("Option2"));
    connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
            &GraphWindow::command1Click);
    connect(m_picture1, &PlotArea::mouseMoved, this, &GraphWindow::picture1MouseMove);
    installPlotExport(this, m_picture1, *this);
}

QString GraphWindow::exportName() const
{
    // A span is half of the axis, so a factor of 1 means the graph reaches 2 fo.
    return m_layout.spanFactor == 1 ? QStringLiteral("grafico_2fo") : QStringLiteral("grafico_20fo");
}

QString GraphWindow::caption() const
{
    return tr(m_layout.caption);
}

QString GraphWindow::exportTitle() const
{
    return m_layout.spanFactor == 1 ? tr("|Vo/Vi| e fase da 0 a 2fo") : tr("|Vo/Vi| e fase da 0 a 20fo");
}

std::vector<LegendEntry> GraphWindow::exportLegend() const
{
    // The pens of the graph command's two curves.
    return {{QPen(Qt::black, 1), QStringLiteral("|Vo/Vi|")}, {QPen(LightRed, 1), tr("fase")}};
}

QSize GraphWindow::exportSize() const
{
    return m_picture1->size();
}

void GraphWindow::paintExport(QPainter& painter) const
{
    // DrawChildren brings in the grid labels, which are widgets of their own and would otherwise
    // be missing from the picture. The boxes and buttons belong to the window, not the plot, and
    // stay out.
    m_picture1->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

bool GraphWindow::writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const
{
    // Before a first graph there is no sweep, and the answer is false without anything written.
    // Afterwards the rows come from the circuit, step and last frequency drawn, so later edits in
    // the main window do not alter them.
    return m_hasDrawn && WriteSweepCsv(writer, m_drawn.circuit, m_drawn.step, m_drawn.last, cancel);
}

QLabel* GraphWindow::label(const char* name) const
{
    // Null when the form has no label of that name; callers use the result directly, so they must
    // pass names from this form's tables.
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void GraphWindow::command1Click()
{
    // Hiding keeps the widgets and the curves, so the window can be shown again as it was.
    hide();
}

void GraphWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GraphWindow::picture1MouseMove(QPointF twips)
{
    // The position is narrowed to single precision, as the curve points are.
    updateReadout(*this, static_cast<float>(twips.x()), static_cast<float>(twips.y()));
    // The fresh values clear the mark on the pair of boxes the chosen option stands for; the other
    // pair keeps its mark until its own option is chosen and the mouse moves.
    if (m_option1->isChecked())
        markStale({label(m_layout.magnitudeFrequencyBox), label("Label19")}, false);
    if (m_option2->isChecked())
        markStale({label("Label20"), label("Label21")}, false);
}

void GraphWindow::markReadoutStale()
{
    // Both pairs are marked, whichever option is chosen, since old values may still stand in
    // either. The next mouse move clears the chosen pair.
    for (const char* name : {m_layout.magnitudeFrequencyBox, "Label19", "Label20", "Label21"})
        markStale(label(name), true);
}

void GraphWindow::setAxisText(const char* name, const QString& text)
{
    QLabel* axis = label(name);
    axis->setText(text);
    // The labels are centred under their ticks; one whose box reaches under
    // "[Hz]" keeps its text a pixel clear of it.
    const QRect box = axis->geometry();
    // The text is centred, so the room is twice the distance from the box's centre to the pixel
    // before the unit. A box at 694 and 95 wide has its centre at 741.5; with the unit at 772 the
    // room is 2 * (771 - 741.5) = 59 pixels instead of 95.
    const QRect unit = label("Label12")->geometry();
    int room = axis->contentsRect().width();
    if (box.intersects(unit))
        room = std::min(room, static_cast<int>(2 * (unit.left() - 1 - (box.left() + box.width() / 2.0))));
    // Called for each new text, because the width depends on the digits and the separator just
    // written.
    condenseToFit(axis, room);
}

// The two windows differ in their tables alone; the behaviour is all in GraphWindow.
Form2::Form2() : GraphWindow(Form2Layout) {}
Form3::Form3() : GraphWindow(Form3Layout) {}

} // namespace vorquel::ui
