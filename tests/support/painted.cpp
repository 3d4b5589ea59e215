/*
 * Reduces a painting to its words. svgTexts lets the caller paint into an SVG held in memory and
 * parses the text elements back out; TextRecorder has its engine receive the text items from
 * QPainter and append their mapped boxes to the device's list, which outside() then tests.
 */
#include "painted.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextItem>
#include <QXmlStreamReader>

#include <climits>

namespace vorquel::test {

QStringList svgTexts(QSize size, const std::function<void(QPainter&)>& paint)
{
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter before the generator, so the SVG is complete when it is
        // parsed.
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(size);
        QPainter painter(&generator);
        paint(painter);
    }
    QStringList texts;
    QXmlStreamReader xml(svg.data());
    while (!xml.atEnd())
        if (xml.readNextStartElement() && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    return texts;
}

TextRecorder::TextRecorder(QSize size) : m_size(size), m_engine(this) {}

QStringList TextRecorder::outside() const
{
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(m_size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    QStringList out;
    for (const Text& t : texts)
        if (!inside.contains(t.rect))
            out << t.text;
    return out;
}

int TextRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    // 25.4 mm an inch at 96 dpi, in integers: 960 pixels give 254 mm.
    case PdmWidthMM: return m_size.width() * 254 / 960;
    case PdmHeightMM: return m_size.height() * 254 / 960;
    default: return 0;
    }
}

void TextRecorder::Engine::updateState(const QPaintEngineState& state)
{
    if (state.state() & DirtyTransform)
        m_transform = state.transform();
}

void TextRecorder::Engine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    // p lies on the baseline, so the box starts one ascent above it; mapRect gives the upright
    // bounds of a rotated text.
    const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    m_device->texts.push_back({item.text(), m_transform.mapRect(box)});
}

} // namespace vorquel::test
