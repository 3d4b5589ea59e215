// Every window on the screen it opens on: the frame of each, as a person
// opens it, inside the screen's available area, each one able to shrink to
// that area, the described windows too large for it at its top left; and
// no text of a window cut: every caption as wide as its text, every text a
// plot paints inside the plot. Run by on_screens.sh on X servers of several
// sizes, at scale 1 and 2; on any other platform it checks its one screen.
#include "bodeplot.h"
#include "language.h"
#include "loglogplot.h"
#include "plotarea.h"
#include "timeplot.h"
#include "tolerancechart.h"
#include "toolwindow.h"
#include "window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextItem>
#include <QtTest>

using testing::Window;

namespace {

// A paint device that keeps where each text it is given falls, in its own
// pixels, and draws nothing else.
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size), m_engine(this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

    struct Text {
        QString text;
        QRectF rect;
    };
    std::vector<Text> texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF metrics(item.font());
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            m_device->texts.push_back({item.text(), m_transform.mapRect(box)});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_device;
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Opens the named window as a person does, with a design, its graph and,
// in the tolerance window, a short run shown.
QWidget* open(Window& w, const QString& name)
{
    w.click("Command1");
    if (name == "Form1")
        return &w.form;
    if (name == "Form2" || name == "Form3") {
        if (name == "Form3")
            w.view20fo();
        w.click("Command6");
        return topLevel(name);
    }
    const char* action = name == "FormStandard"    ? "actionStandardValues"
                         : name == "FormTolerance" ? "actionTolerance"
                         : name == "FormTime"      ? "actionTimeResponse"
                         : name == "FormNoise"     ? "actionNoise"
                         : name == "FormLimits"    ? "actionLimits"
                                                   : "actionBode";
    w.choose(action);
    QWidget* window = topLevel(name);
    if (window && name == "FormTolerance") {
        window->findChild<QLineEdit*>("toleranceRuns")->setText("2000");
        QTest::mouseClick(window->findChild<QPushButton*>("toleranceRun"), Qt::LeftButton);
        if (!QTest::qWaitFor([window] { return window->findChild<QPushButton*>("toleranceRun")->isEnabled(); }, 20000))
            return nullptr;
    }
    return window;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testing::quietOffscreenRaise();
        const QScreen* screen = QGuiApplication::primaryScreen();
        qInfo("screen %s, available %s, scale %s", qPrintable(describe(screen->geometry())),
              qPrintable(describe(screen->availableGeometry())), qgetenv("QT_SCALE_FACTOR").constData());
    }

    void cleanup() { vorquel::ui::useLanguage(vorquel::ui::Language::Italian); }

    // Each window in each language: English texts are not those the
    // layouts were made for.
    void windows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("english");
        struct Shown {
            const char* row;
            const char* name;
            bool fixed;
        };
        const Shown windows[] = {{"main window", "Form1", true},
                                 {"graph 2fo", "Form2", true},
                                 {"graph 20fo", "Form3", true},
                                 {"standard values", "FormStandard", false},
                                 {"tolerance, after a run", "FormTolerance", false},
                                 {"Bode", "FormBode", false},
                                 {"time response", "FormTime", false},
                                 {"noise", "FormNoise", false},
                                 {"maximum signal", "FormLimits", false}};
        for (const bool english : {false, true})
            for (const Shown& w : windows)
                QTest::newRow(qPrintable(QString::fromLatin1(w.row) + (english ? " (English)" : "")))
                    << QString::fromLatin1(w.name) << w.fixed << english;
    }

    // The whole frame inside the available area; a tool window can shrink
    // to it. A fixed window that fits with room for a window manager's
    // frame (a title bar of 40 pixels, borders of 8) is inside; one larger
    // than the area starts at its top left; between the two, either.
    void opensInsideTheScreen_data() { windows_data(); }
    void opensInsideTheScreen()
    {
        QFETCH(QString, name);
        QFETCH(bool, fixed);
        QFETCH(bool, english);
        vorquel::ui::useLanguage(english ? vorquel::ui::Language::English : vorquel::ui::Language::Italian);
        Window w;
        QWidget* window = open(w, name);
        QVERIFY2(window, qPrintable(name));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QString where = describe(frame) + " in " + describe(area);
        if (fixed) {
            const bool larger = frame.width() > area.width() || frame.height() > area.height();
            const bool roomy = frame.width() + 16 <= area.width() && frame.height() + 48 <= area.height();
            if (larger || (!roomy && frame.topLeft() == area.topLeft()))
                QVERIFY2(frame.topLeft() == area.topLeft(), qPrintable(where));
            else
                QVERIFY2(area.contains(frame), qPrintable(where));
            return;
        }
        QVERIFY2(area.contains(frame), qPrintable(where));
        const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
        QVERIFY2(least.width() <= area.width() && least.height() <= area.height(),
                 qPrintable(QStringLiteral("least %1x%2 in ").arg(least.width()).arg(least.height()) + where));
    }

    // Every window of the tools menu, those to come too, opened together.
    void everyToolWindowFits()
    {
        Window w;
        w.click("Command1");
        auto* menu = w.form.findChild<QMenu*>("menuTools");
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->objectName() != QLatin1String("actionCheckSpice") && !action->isSeparator())
                action->trigger();
        int tools = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!qobject_cast<vorquel::ui::ToolWindow*>(top) || !top->isVisible())
                continue;
            ++tools;
            QVERIFY(QTest::qWaitForWindowExposed(top));
            const QRect area = top->screen()->availableGeometry();
            const QSize least = top->minimumSize().expandedTo(top->minimumSizeHint());
            QVERIFY2(area.contains(top->frameGeometry()) && least.width() <= area.width() && least.height() <= area.height(),
                     qPrintable(top->objectName() + ": " + describe(top->frameGeometry()) + " in " + describe(area)));
        }
        QVERIFY(tools >= 4);
    }

    // Each caption as wide as its text needs, each painted text inside the
    // widget that paints it.
    void noTextIsCut_data() { windows_data(); }
    void noTextIsCut()
    {
        QFETCH(QString, name);
        QFETCH(bool, english);
        vorquel::ui::useLanguage(english ? vorquel::ui::Language::English : vorquel::ui::Language::Italian);
        Window w;
        QWidget* window = open(w, name);
        QVERIFY2(window, qPrintable(name));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap())
                continue;
            // The widest line, to the pixel (a fraction over is no cut).
            int widest = 0;
            for (const QString& line : label->text().split(QLatin1Char('\n')))
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
            const int need = widest + 2 * label->margin() + label->frameWidth() * 2
                             + (label->indent() > 0 ? label->indent() : 0);
            QVERIFY2(label->width() >= need || label->textFormat() == Qt::RichText,
                     qPrintable(QStringLiteral("%1 \"%2\": %3 px for %4").arg(label->objectName(), label->text())
                                    .arg(label->width()).arg(need)));
        }
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const bool painted = dynamic_cast<vorquel::ui::PlotArea*>(widget) || dynamic_cast<vorquel::ui::BodePlot*>(widget)
                                 || dynamic_cast<vorquel::ui::ToleranceChart*>(widget)
                                 || dynamic_cast<vorquel::ui::TimePlot*>(widget)
                                 || dynamic_cast<vorquel::ui::LogLogPlot*>(widget);
            if (!painted || !widget->isVisibleTo(window))
                continue;
            TextRecorder recorder(widget->size());
            widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
            const QRectF inside = QRectF(QPointF(0, 0), QSizeF(widget->size())).adjusted(-0.5, -0.5, 0.5, 0.5);
            QVERIFY2(!recorder.texts.empty(), qPrintable(widget->objectName()));
            for (const TextRecorder::Text& t : recorder.texts)
                QVERIFY2(inside.contains(t.rect),
                         qPrintable(QStringLiteral("%1 in %2: \"%3\" at %4,%5 %6x%7 of %8x%9")
                                        .arg(widget->objectName(), window->objectName(), t.text)
                                        .arg(t.rect.x()).arg(t.rect.y()).arg(t.rect.width()).arg(t.rect.height())
                                        .arg(widget->width()).arg(widget->height())));
        }
    }
};

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
