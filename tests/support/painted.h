// What a painting writes as text: read back from an SVG of it, or recorded
// with the box each text takes whole (on a screen a text too wide for its
// place is clipped, here it is not, so one that does not fit sticks out).
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <vector>

class QPainter;

namespace vorquel::test {

// The texts paint writes onto a picture of size, in the order it writes
// them, each trimmed.
QStringList svgTexts(QSize size, const std::function<void(QPainter&)>& paint);

// A paint device that keeps where each text it is given falls, in its own
// pixels, and draws nothing else.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size);
    QPaintEngine* paintEngine() const override { return &m_engine; }

    struct Text {
        QString text;
        QRectF rect;
    };
    std::vector<Text> texts;

    // Those of the texts that do not lie inside the device (half a pixel
    // over is inside).
    QStringList outside() const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override;
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override;
        Type type() const override { return User; }

    private:
        TextRecorder* m_device;
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

} // namespace vorquel::test
