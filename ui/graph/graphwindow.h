// The two graph windows: Form2 shows 0 .. 2 fo, Form3 the panoramic
// 0 .. 20 fo. Both are one GraphWindow class built from a layout of its
// own: the plot area Picture1 with its grid, the readout panel, the legend
// and "Chiudi".
//
// The graph command (graphcommand.h) clears Picture1, writes the axis and
// Gmax labels and draws the curves; the readout (readout.h) runs on the
// plot's mouse movements and reads its scales back from those label texts,
// the only data that passes from the command to the readout. A window is
// made by the first graph of its view and is then only hidden ("Chiudi",
// the frame's close button, Esc) until the main window goes.
//
// A window is also an ExportablePlot: its plot is saved as a picture painted
// by the same code as the screen, and the sweep it last drew as CSV.
//
// The layouts' captions, spoken names and titles are Italian, translated by
// GraphWindow::tr() as a window is built; in English they keep to the same
// fixed boxes.
#pragma once

#include "circuit.h"
#include "exportable.h"
#include "plotarea.h"

#include <QWidget>

#include <cstdint>
#include <span>
#include <string>

class QLabel;
class QRadioButton;

namespace vorquel::ui {

class PlotArea;

struct GraphLayout {
    // A label, readout box, option button or button; a label without a size
    // fits its text.
    struct Control {
        enum Kind { Label, Box, Option, Button };
        const char* name;
        Kind kind;
        int left, top, width, height;
        const char* text;
        unsigned rgb;   // text colour
        unsigned style; // GraphLayout::Style flags
    };
    // What a screen reader announces for a control.
    struct Spoken {
        const char* name;
        const char* text;
    };
    using Line = LayoutLine;
    // An axis label shows Fo * numerator / denominator.
    struct AxisLabel {
        const char* name;
        int numerator;
        int denominator;
    };
    // No fixed underlying type: lupdate takes "enum Style : unsigned {" for
    // a class and would give GraphWindow's texts the wrong context.
    enum Style {
        Plain = 0,
        Centred = 1u << 0,
        RightAligned = 1u << 1,
        Bold = 1u << 2,
        DefaultFont = 1u << 3,
        Selected = 1u << 4,
        LargeBold = 1u << 5, // 9.75 points bold
    };

    const char* name;
    const char* caption;
    int clientWidth, clientHeight, left, top; // twips
    int plotLeft, plotTop, plotWidth, plotHeight;
    int hiddenLeft, hiddenTop, hiddenWidth, hiddenHeight; // Picture2
    std::span<const Control> controls;                     // on the window
    std::span<const Line> lines;                           // on the window (legend)
    std::span<const Control> gridLabels;                   // on Picture1
    std::span<const Line> gridLines;                       // painted by Picture1
    std::span<const Spoken> accessibleNames;

    // The view: the sample step is spanFactor * Fo / N.
    int spanFactor;
    std::span<const AxisLabel> axisLabels;
    const char* gmaxLabel;
    const char* gmax707Label;
    // The readout reads Fo back from Label7, which shows Fo * foMultiple.
    int foMultiple;
    const char* magnitudeFrequencyBox;
};

class GraphWindow : public QWidget, public ExportablePlot {
    Q_OBJECT

public:
    explicit GraphWindow(const GraphLayout& layout);

    // What the graph command last drew: the circuit and its sweep of
    // samples 0 .. last at the accumulated step.
    struct DrawnSweep {
        Circuit circuit;
        double step = 0;
        std::size_t last = 0;
    };
    void setDrawnSweep(const DrawnSweep& sweep) { m_drawn = sweep; m_hasDrawn = true; }

    // ExportablePlot
    QString exportName() const override;
    QSize exportSize() const override;
    QString exportTitle() const override;
    std::vector<LegendEntry> exportLegend() const override;
    qreal exportPixelRatio() const override { return devicePixelRatioF(); }
    void paintExport(QPainter& painter) const override;
    bool hasExportData() const override { return m_hasDrawn; }
    QString emptyExportMessage() const override
    {
        return tr("Il grafico è vuoto: disegnalo prima con \"Grafico di Vo/Vi\".");
    }
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override;

    const GraphLayout& layout() const { return m_layout; }
    // The window's title without a warning, in the language in use.
    QString caption() const;
    PlotArea* picture1() const { return m_picture1; }
    QLabel* label(const char* name) const;
    QRadioButton* option1() const { return m_option1; }
    QRadioButton* option2() const { return m_option2; }
    // Writes an axis label, condensed where its text would run into the
    // "[Hz]" caption at the end of the axis.
    void setAxisText(const char* name, const QString& text);
    // Draws the readout grey until it next follows the pointer or the
    // crosshair: the plot under it has been drawn anew.
    void markReadoutStale();
    const std::string& separator() const { return m_separator; }

    // The centre frequency in whole hertz as the readout last read it.
    double FoWhole = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void command1Click(); // Chiudi
    void picture1MouseMove(QPointF twips);

    const GraphLayout& m_layout;
    std::string m_separator;
    DrawnSweep m_drawn;
    bool m_hasDrawn = false;
    PlotArea* m_picture1 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;
};

class Form2 : public GraphWindow {
public:
    Form2();
};

class Form3 : public GraphWindow {
public:
    Form3();
};

} // namespace vorquel::ui
