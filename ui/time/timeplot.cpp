/*
 * Puts one view of a shared TimeScene on the screen, into a picture or into a CSV file; a plot
 * without an input is the pole-zero view. Screen and export both go through paintOn(), so a saved
 * picture is drawn by the same code as the window. hasExportData() decides whether there is
 * anything to write, and writeCsv() tests it again before its first record.
 */
#include "timeplot.h"

#include "csv.h"
#include "curvecsv.h"
#include "timepaint.h"
#include "timescene.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

namespace vorquel::ui {

TimePlot::TimePlot(const TimeScene& scene, std::optional<TimeInput> input, QWidget* parent)
    : QWidget(parent), m_scene(scene), m_input(input)
{
    // Qt then does not clear the background before a paint, which avoids flicker but requires
    // every pixel to be painted; both painting functions begin by filling the target with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimePlot::paintOn(QPainter& painter, const QRectF& target) const
{
    if (m_input)
        paintTimeResponse(painter, m_scene, *m_input, target);
    else
        paintPoleZero(painter, m_scene, target);
}

void TimePlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOn(painter, QRectF(rect()));
}

QString TimePlot::exportName() const
{
    if (!m_input)
        return QStringLiteral("poli_e_zeri");
    switch (*m_input) {
    case TimeInput::Step:
        return QStringLiteral("risposta_gradino");
    case TimeInput::Impulse:
        return QStringLiteral("risposta_impulso");
    case TimeInput::Burst:
        break;
    }
    return QStringLiteral("treno_d_onda");
}

QSize TimePlot::exportSize() const
{
    // A widget with no width or no height has no usable size, so its size hint is taken instead.
    return size().isEmpty() ? sizeHint() : size();
}

void TimePlot::paintExport(QPainter& painter) const
{
    paintOn(painter, QRectF(QPointF(0, 0), QSizeF(exportSize())));
}

bool TimePlot::hasExportData() const
{
    if (!m_scene.drawable())
        return false;
    // The pole-zero view needs only a drawable scene, while a response must also have been worked
    // out with status Ok.
    return !m_input || m_scene.response(*m_input).status == TimeResponse::Ok;
}

QString TimePlot::emptyExportMessage() const
{
    return QCoreApplication::translate("vorquel::ui::TimePlot",
                                       "Il grafico è vuoto: questo circuito non ha una risposta da disegnare.");
}

bool TimePlot::writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const
{
    if (!hasExportData())
        return false;
    if (m_input) {
        return WriteTimeCsv(writer, m_scene.response(*m_input), cancel);
    }
    // One record a point of the s-plane: a pole or the zero of the circuit
    // (polo, zero 1), a point of the locus (its K) or a pole of a board
    // (scheda_instabile 0 or 1); the other fields empty.
    const double none = std::nan("");
    if (!writer.header({"re_rad_s", "im_rad_s", "polo", "zero", "luogo_K", "scheda_instabile"}))
        return false;
    // The pole -100 + 995i becomes the record -100, 995, 1, 0 with the last two fields empty.
    for (const auto& p : m_scene.poles().poles)
        if (!writer.row({p.real(), p.imag(), 1, 0, none, none}))
            return false;
    for (const auto& z : m_scene.poles().zeros)
        if (!writer.row({z.real(), z.imag(), 0, 1, none, none}))
            return false;
    for (const LocusPoint& point : m_scene.locus().points) {
        // A cancelled export returns false just as a failed write does; the test is made once for
        // each point of the locus.
        if (cancel)
            return false;
        for (const auto& p : point.poles)
            if (!writer.row({p.real(), p.imag(), 0, 0, point.K, none}))
                return false;
    }
    for (const BoardPole& board : m_scene.boards())
        if (!writer.row({board.pole.real(), board.pole.imag(), 0, 0, none, board.stable ? 0.0 : 1.0}))
            return false;
    return true;
}

} // namespace vorquel::ui
