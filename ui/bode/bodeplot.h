// The plot of the Bode window: paints its BodeScene with paintBode() and
// follows the mouse. A movement over the plot area sets the cursor to the
// frequency under the pointer and reports it; the window then writes the
// readout from the scene's curves at that frequency.
//
// It also moves the scene's view: the wheel zooms about the pointer, a drag
// pans, a double click shows the whole range again; with the focus, + and -
// zoom about the cursor (or the middle), the left and right arrows pan by a
// tenth of the view and Home shows the whole range.
#pragma once

#include <QWidget>

#include <optional>

namespace vorquel::ui {

class BodeScene;

class BodePlot : public QWidget {
    Q_OBJECT

public:
    BodePlot(BodeScene& scene, QWidget* parent);

    // The plot area (inside the axis labels), in widget pixels.
    QRectF plotRect() const;
    std::optional<double> cursorFrequency() const { return m_cursor; }
    void clearCursor();
    void showWholeRange();

    QSize sizeHint() const override { return {900, 520}; }
    QSize minimumSizeHint() const override { return {420, 260}; }

signals:
    void cursorMoved(double frequency);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The view changed: the cursor stays at the pointer's x, or at its
    // frequency when there is no pointer.
    void viewMoved(std::optional<double> pointerX);
    void setCursorAt(double x);

    BodeScene& m_scene;
    std::optional<double> m_cursor;
    std::optional<double> m_dragX;
};

} // namespace vorquel::ui
