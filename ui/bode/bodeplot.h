// The plot of the Bode window: paints its BodeScene with paintBode() and
// follows the mouse. A movement over the plot area sets the cursor to the
// frequency under the pointer and reports it; the window then writes the
// readout from the scene's curves at that frequency.
#pragma once

#include <QWidget>

#include <optional>

namespace vorquel::ui {

class BodeScene;

class BodePlot : public QWidget {
    Q_OBJECT

public:
    BodePlot(const BodeScene& scene, QWidget* parent);

    // The plot area (inside the axis labels), in widget pixels.
    QRectF plotRect() const;
    std::optional<double> cursorFrequency() const { return m_cursor; }
    void clearCursor();

    QSize sizeHint() const override { return {900, 520}; }
    QSize minimumSizeHint() const override { return {420, 260}; }

signals:
    void cursorMoved(double frequency);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const BodeScene& m_scene;
    std::optional<double> m_cursor;
};

} // namespace vorquel::ui
