/*
 * Lays the report out twice over one PDF writer with the same Layout code: first without a painter
 * to learn the number of pages, then with one to draw, so that a footer can name the total. A
 * block asks for room, draws itself and moves the vertical position down. Both runs must get the
 * same calls in the same order, and whatever moves the position must stay outside the painter
 * checks, or the total would no longer match the pages drawn.
 */
#include "report.h"

#include "exportable.h"
#include "exporttext.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSvgRenderer>

#include <algorithm>
#include <functional>

namespace vorquel::ui {

namespace {

constexpr int Resolution = 300; // dots per inch of the page's coordinates

QFont reportFont(double points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without shaping "fi" stays two letters, so the words can be searched
    // and copied.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Lays the report out block by block; with a painter it also draws. The
// first pass without one counts the pages, the second draws them.
class Layout {
public:
    Layout(QPdfWriter& writer, QPainter* painter, int pages)
        : m_writer(writer), m_painter(painter), m_pages(pages),
          m_width(writer.width()), m_height(writer.height() - footerHeight())
    {
    }

    int pages() const { return m_page; }

    void title(const QString& title, const QString& date)
    {
        text(title, reportFont(16, true), 0.4);
        text(date, reportFont(10, false), 0.8);
    }

    void section(const ReportSection& section)
    {
        space(0.6);
        // A heading goes onto one page with its picture and the words before it.
        for (const ReportBlock& block : section.blocks) {
            // Only the first picture counts. Its height is at most 60 % of the page, and
            // lineGap(12), two inches, stands for the heading and the words before it.
            const QSizeF size = naturalSize(block);
            if (!size.isEmpty()) {
                need(scaled(size).height() + lineGap(12));
                break;
            }
        }
        text(section.heading, reportFont(13, true), 0.3, true);
        for (const ReportBlock& block : section.blocks) {
            switch (block.kind) {
            case ReportBlock::Paragraph:
                text(block.text, reportFont(10, false), 0.3);
                break;
            case ReportBlock::Rows:
                rows(block.rows);
                break;
            case ReportBlock::Plot:
                if (block.plot) {
                    // Recorded at its own size, then played back scaled:
                    // the plot paints as on the screen and stays vectors.
                    QPicture recorded;
                    {
                        // The inner scope ends this painter, and with it the recording, before the
                        // picture is played back.
                        QPainter p(&recorded);
                        block.plot->paintExport(p);
                    }
                    // A picture plays back at the page's resolution over its own.
                    const double dpi = double(recorded.logicalDpiX()) / m_writer.logicalDpiX();
                    // A recording at 96 dots per inch would be enlarged by 300 / 96 = 3.125 on the
                    // page; scaling by 96 / 300 = 0.32 first cancels that, so picture() alone
                    // decides the size.
                    picture(naturalSize(block), [&](QPainter& p) {
                        p.scale(dpi, dpi);
                        p.drawPicture(0, 0, recorded);
                    });
                }
                break;
            case ReportBlock::Svg: {
                QSvgRenderer svg(block.text);
                if (svg.isValid())
                    picture(naturalSize(block), [&](QPainter& p) {
                        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(svg.defaultSize())));
                    });
                break;
            }
            }
        }
    }

    // need() draws a page's footer only when the next page begins, so the last page gets its own
    // here, after the last section.
    void finish() { footer(); }

private:
    double lineGap(double lines) const { return lines * Resolution / 6.0; }
    int footerHeight() const { return Resolution / 2; }

    void space(double lines)
    {
        if (m_y > 0)
            m_y += lineGap(lines);
    }

    // Room for `height` more on this page, or a new page.
    void need(double height)
    {
        // At the top of a page a block stays where it is even if it is too tall: a new page would
        // offer no more room and leave an empty one behind.
        if (m_y + height <= m_height || m_y == 0)
            return;
        // The footer goes first, while m_page and the painter still belong to the page being
        // closed.
        footer();
        if (m_painter)
            m_writer.newPage();
        ++m_page;
        m_y = 0;
    }

    void text(const QString& s, const QFont& font, double after, bool keepWithNext = false)
    {
        // Measured against the writer, so the heights are in its units and equal in both runs. The
        // box of 1e6 leaves the height open: only the width wraps the text.
        const QFontMetricsF metrics(font, &m_writer);
        const QRectF box = metrics.boundingRect(QRectF(0, 0, m_width, 1e6), Qt::TextWordWrap, s);
        need(box.height() + (keepWithNext ? lineGap(6) : 0));
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(0, m_y, m_width, box.height()), Qt::TextWordWrap, s);
        }
        m_y += box.height() + lineGap(after);
    }

    void rows(const QList<QPair<QString, QString>>& rows)
    {
        const QFont font = reportFont(10, false);
        const QFont bold = reportFont(10, true);
        const double line = QFontMetricsF(font, &m_writer).height() * 1.25;
        for (const auto& [name, value] : rows) {
            need(line);
            if (m_painter) {
                m_painter->setPen(Qt::black);
                m_painter->setFont(font);
                m_painter->drawText(QRectF(0, m_y, m_width * 0.45, line), Qt::AlignLeft | Qt::AlignVCenter, name);
                m_painter->setFont(bold);
                m_painter->drawText(QRectF(m_width * 0.45, m_y, m_width * 0.55, line),
                                    Qt::AlignLeft | Qt::AlignVCenter, value);
            }
            m_y += line;
        }
        m_y += lineGap(0.3);
    }

    static QSizeF naturalSize(const ReportBlock& block)
    {
        if (block.kind == ReportBlock::Plot && block.plot)
            return QSizeF(block.plot->exportSize());
        if (block.kind == ReportBlock::Svg)
            return QSizeF(QSvgRenderer(block.text).defaultSize());
        // An empty size marks a block without a picture, which section() and picture() pass over.
        return {};
    }

    // A picture fills the page's width, and at most 60 % of its height.
    QSizeF scaled(QSizeF size) const
    {
        // The size must not be empty, or this divides by zero; both callers test it first. With a
        // width of 2000 and a height of 2900, 800 x 400 grows by min(2.5, 4.35) to 2000 x 1000,
        // and 400 x 600 by min(5, 2.9) to 1160 x 1740.
        return size * std::min(m_width / size.width(), m_height * 0.6 / size.height());
    }

    // A picture of the given natural size drawn as vectors at its scaled size.
    void picture(QSizeF size, const std::function<void(QPainter&)>& paint)
    {
        if (size.isEmpty())
            return;
        const double scale = scaled(size).width() / size.width();
        need(size.height() * scale);
        if (m_painter) {
            m_painter->save();
            m_painter->translate(0, m_y);
            m_painter->scale(scale, scale);
            // Set after the scaling, so the clip is in the picture's natural units. restore()
            // lifts it, with the shift and the scale, for the text that follows.
            m_painter->setClipRect(QRectF(QPointF(0, 0), size));
            paint(*m_painter);
            m_painter->restore();
        }
        m_y += size.height() * scale + lineGap(0.5);
    }

    void footer()
    {
        if (!m_painter)
            return;
        m_painter->setFont(reportFont(9, false));
        m_painter->setPen(Qt::black);
        m_painter->drawText(QRectF(0, m_height, m_width, footerHeight()), Qt::AlignRight | Qt::AlignBottom,
                            ExportText::tr("Pagina %1 di %2").arg(m_page).arg(m_pages));
    }

    QPdfWriter& m_writer;
    QPainter* m_painter;
    int m_pages;
    int m_page = 1;
    double m_width;
    double m_height;
    // Where the next block starts, from the page's top; 0 means that nothing stands on this page
    // yet, which space() and need() rely on.
    double m_y = 0;
};

} // namespace

bool writeReport(QIODevice& device, const QString& title, const QString& date,
                 const std::vector<ReportSection>& sections)
{
    QPdfWriter writer(&device);
    // Set before the layouts are made: they read the page size once, and their gaps count on 300
    // units to the inch.
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 15),
                                     QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vorquel"));

    Layout count(writer, nullptr, 0);
    count.title(title, date);
    for (const ReportSection& s : sections)
        count.section(s);

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    Layout layout(writer, &painter, count.pages());
    layout.title(title, date);
    for (const ReportSection& s : sections)
        layout.section(s);
    layout.finish();
    return painter.end();
}

} // namespace vorquel::ui
