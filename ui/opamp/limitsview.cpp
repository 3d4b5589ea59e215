/*
 * Computes the largest input a circuit and op-amp pass at each frequency, and keeps it as a
 * picture plus texts for the window. set() does all the calculation and leaves the results in
 * members; the text methods only format them, so their answers change with each set(). An unstable
 * circuit clears m_hasCircuit, which makes the verdict, limits and requirement texts empty, while
 * the library texts are empty because m_library is.
 */
#include "limitsview.h"

#include "bode.h"
#include "amplifierlibrary.h"
#include "engineering.h"
#include "filter.h"
#include "numtext.h"
#include "uitext.h"

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {

QColor causeColor(SignalLimit limit)
{
    switch (limit) {
    case SignalLimit::Swing:
        return {0, 70, 200};
    case SignalLimit::Slew:
        return {200, 0, 0};
    case SignalLimit::Current:
        break;
    }
    // Current is returned after the switch rather than in it, so each path returns a value while
    // the switch still names every case without a default.
    return {0, 140, 60};
}

// "il limite dell'escursione d'uscita": the limit as the verdict names it.
QString limitPhrase(SignalLimit limit)
{
    switch (limit) {
    case SignalLimit::Swing:
        return QCoreApplication::translate("vorquel::ui::LimitsScene", "il limite dell'escursione d'uscita");
    case SignalLimit::Slew:
        return QCoreApplication::translate("vorquel::ui::LimitsScene", "il limite dello slew rate");
    case SignalLimit::Current:
        break;
    }
    return QCoreApplication::translate("vorquel::ui::LimitsScene", "il limite della corrente d'uscita");
}

} // namespace

LimitsScene::LimitsScene(std::string separator) : m_separator(std::move(separator))
{
    m_picture.separator = m_separator;
    m_picture.yUnit = QStringLiteral("V");
    m_picture.notices = {tr("nessun circuito")};
}

QString LimitsScene::causeName(SignalLimit limit)
{
    switch (limit) {
    case SignalLimit::Swing:
        return tr("escursione");
    case SignalLimit::Slew:
        return tr("slew rate");
    case SignalLimit::Current:
        break;
    }
    return tr("corrente");
}

QString LimitsScene::eng(double x, const char* unit, int digits) const
{
    return fromStd(EngineeringText(x, unit, digits, m_separator));
}

void LimitsScene::set(const Circuit& circuit, const OpAmp& amplifier, const LimitsSettings& settings,
                      const std::vector<OpAmp>& library)
{
    m_hasCircuit = true;
    m_circuit = circuit;
    m_amplifier = amplifier;
    m_settings = settings;
    m_fo = CentreFrequency(circuit.R, circuit.C);
    // One set of parts serves the stability test, the check at fo and the sweep, so all three
    // judge the same network.
    const Parts parts = EqualParts(circuit);
    // Everything from the previous call goes first, because the early returns below must not leave
    // old curves, markers or library entries behind.
    m_f.clear();
    m_limits.clear();
    m_library.clear();
    m_picture.curves.clear();
    m_picture.legend.clear();
    m_picture.markers.clear();
    m_picture.notices.clear();
    m_picture.drawable = false;
    m_picture.level.reset();
    // A limit has meaning only for a stable circuit, and the sweep needs a finite fo above zero,
    // since it runs over a logarithmic axis around it.
    if (!IsStable(parts, amplifier.response()) || !std::isfinite(m_fo) || !(m_fo > 0)) {
        // m_check and m_requirement still hold the previous circuit's results here; this flag
        // keeps the text methods from showing them.
        m_hasCircuit = false;
        m_picture.notices = {tr("circuito instabile con questo amplificatore: nessun segnale da limitare")};
        return;
    }
    m_check = CheckSignal(parts, amplifier, settings.supply, settings.load, settings.amplitude, m_fo);
    const BandMarkers band = IdealMarkers(circuit.R, circuit.C, circuit.K());
    // The noise requirement is judged over the design's own f1 to f2 band, for this op-amp and for
    // each library entry alike.
    const NoiseBandSettings noiseBand{band.f1, band.f2, settings.temperature};
    m_requirement = Requirement(circuit, amplifier, settings.amplitude, noiseBand);
    for (const OpAmp& entry : library)
        m_library.emplace_back(entry.name, CheckRequirement(circuit, entry, settings.supply, settings.load,
                                                            settings.amplitude, noiseBand));

    // Two decades on each side of fo: for fo = 1 kHz the sweep runs from 10 Hz to 100 kHz.
    m_picture.fLow = m_fo / 100;
    m_picture.fHigh = m_fo * 100;
    m_f = LogFrequencies(m_picture.fLow, m_picture.fHigh, Points);
    // Starting from the input amplitude keeps its level line inside the vertical range, even when
    // it lies far from the curve.
    double low = settings.amplitude, high = settings.amplitude;
    bool any = false;
    for (double f : m_f) {
        m_limits.push_back(LargestInput(parts, amplifier, settings.supply, settings.load, f));
        const double largest = m_limits.back().largest();
        // Zero and infinite limits have no place on the axis and must not stretch its range.
        if (largest > 0 && std::isfinite(largest)) {
            low = std::min(low, largest);
            high = std::max(high, largest);
            any = true;
        }
    }
    // m_hasCircuit stays true here, so the texts still explain the result although nothing is
    // drawn.
    if (!any) {
        m_picture.notices = {tr("nessuna escursione d'uscita con questa alimentazione")};
        return;
    }
    m_picture.drawable = true;
    // Leaves a factor of 1.5 above and below, but lets the bottom fall no lower than a millionth
    // of the top value. With high = 10 and low = 0.003 the range is 0.002 to 15; with low = 1e-9
    // it starts at 1e-5.
    m_picture.setYRange(std::max(low / 1.5, high * 1e-6), high * 1.5);
    // A stretch a limit sets, in its colour; the point where the cause
    // changes ends one stretch and starts the next.
    std::optional<SignalLimit> current;
    bool used[3] = {};
    for (std::size_t i = 0; i < m_f.size(); ++i) {
        const SignalLimit cause = m_limits[i].cause();
        const QPointF point(m_f[i], m_limits[i].largest());
        // The empty optional differs from any cause, so the first point opens the first curve. For
        // the causes Swing, Swing, Slew the first curve gets points 1, 2 and 3 and the second
        // starts again at point 3, so no gap shows between the colours.
        if (cause != current) {
            if (current)
                m_picture.curves.append(point);
            m_picture.curves.addCurve(causeColor(cause), Qt::SolidLine, 2);
            current = cause;
            used[static_cast<int>(cause)] = true;
        }
        m_picture.curves.append(point);
    }
    // Each limit that occurs gets one legend row in this fixed order, however many stretches it
    // has. The cast to an index needs the enum values to stay within 0 to 2.
    for (SignalLimit limit : {SignalLimit::Swing, SignalLimit::Slew, SignalLimit::Current})
        if (used[static_cast<int>(limit)])
            m_picture.legend.push_back({causeColor(limit), Qt::SolidLine, tr("limite: %1").arg(causeName(limit))});
    m_picture.level = settings.amplitude;
    m_picture.levelName = tr("ingresso: %1").arg(eng(settings.amplitude, "V"));
    m_picture.markers = {{m_fo, QStringLiteral("fo")}};
}

QString LimitsScene::verdictText() const
{
    if (!m_hasCircuit)
        return {};
    QString text = signalVerdict();
    // Added to whichever verdict came back, since a supply outside the op-amp's range matters even
    // when the signal is within its limits.
    if (!m_amplifier.takesSupply(m_settings.supply))
        text += tr("; attenzione: ±%1 è fuori dal campo di alimentazione dell'operazionale (da %2 a %3 tra i "
                   "binari)")
                    .arg(eng(m_settings.supply, "V"), eng(m_amplifier.supplyMin, "V"), eng(m_amplifier.supplyMax, "V"));
    return text;
}

QString LimitsScene::signalVerdict() const
{
    const QString input = eng(m_settings.amplitude, "V"), output = eng(m_check.output, "V", 2);
    if (m_check.within)
        return tr("Con %1 in ingresso a fo l'uscita è %2 di picco: entro i limiti").arg(input, output);
    // Dereferenced without a test, so CheckSignal() has to name a limit whenever within is false.
    const SignalLimit limit = *m_check.exceeded;
    // The limits are input amplitudes; output over amplitude is the gain at fo and turns one into
    // an output peak. With 1 V in, 10 V out and a limit of 0.5 V at the input, allowed is 5 V.
    const double allowed = m_check.limits.of(limit) * m_check.output / m_check.amplitude;
    // With no output swing left there is no useful percentage to give, so the text names the
    // supply and the rail margin instead.
    if (!(allowed > 0))
        return tr("Con %1 in ingresso a fo l'uscita sarebbe %2 di picco: l'alimentazione di ±%3 non supera il "
                  "margine dell'uscita dai binari (%4)")
            .arg(input, output, eng(m_settings.supply, "V"), eng(m_amplifier.railMargin, "V"));
    // The excess is a fraction, so 0.25 prints as 25. The lone % after %3 is followed by a space,
    // which arg() leaves as a plain percent sign.
    return tr("Con %1 in ingresso a fo l'uscita sarebbe %2 di picco: supera del %3 % %4 (%5 di picco)")
        .arg(input, output, fromStd(SignificantText(100 * m_check.excess, 2, m_separator)), limitPhrase(limit),
             eng(allowed, "V", 2));
}

QString LimitsScene::limitsText() const
{
    if (!m_hasCircuit)
        return {};
    const InputLimits& l = m_check.limits;
    const auto part = [&](SignalLimit limit) {
        // A limit that does not bind at fo is infinite and is given in words instead of as a
        // number.
        const double x = l.of(limit);
        return causeName(limit) + QLatin1Char(' ') + (std::isfinite(x) ? eng(x, "V") : tr("senza limite"));
    };
    return tr("A fo l'ingresso più grande è %1 (%2, %3, %4)")
        .arg(eng(l.largest(), "V"), part(SignalLimit::Swing), part(SignalLimit::Slew), part(SignalLimit::Current));
}

QString LimitsScene::requirementText() const
{
    if (!m_hasCircuit)
        return {};
    const OpAmpRequirement& r = m_requirement;
    // A GBW that is not finite means that no value would do with the present A0, so the text says
    // so in place of a figure.
    const QString gbw = std::isfinite(r.gbw) ? QStringLiteral("GBW ≥ ") + eng(r.gbw, "Hz")
                                             : tr("nessun GBW basta con questo A0");
    const auto noise = [&](double x, const char* unit) {
        return std::isfinite(x) ? eng(x, unit, 2) : tr("qualsiasi");
    };
    // The slew rate is held in V/s and shown in V/µs: 500000 V/s times 1e-6 gives 0.5.
    return tr("Per fo entro l'1 % e Q entro il 5 %: %1; per %2 di picco a fo: slew rate ≥ %3 V/µs; rumore: en ≤ "
              "%4, in ≤ %5")
        .arg(gbw, eng(m_check.output, "V", 2), fromStd(SignificantText(r.slewRate * 1e-6, 2, m_separator)),
             noise(r.en, "V/√Hz"), noise(r.in, "A/√Hz"));
}

QStringList LimitsScene::libraryTexts() const
{
    QStringList out;
    for (const auto& [name, check] : m_library) {
        QStringList missing;
        // QT_TR_NOOP only marks the words for translation, and tr() looks them up in the loop
        // below. An entry failing on slew rate and supply reads "non adatto (slew rate,
        // alimentazione)"; one with every flag true reads "adatto".
        const struct {
            bool ok;
            const char* what;
        } items[] = {{check.gbw, "GBW"},
                     {check.slewRate, QT_TR_NOOP("slew rate")},
                     {check.noise, QT_TR_NOOP("rumore")},
                     {check.supply, QT_TR_NOOP("alimentazione")},
                     {check.signal, QT_TR_NOOP("segnale a fo")}};
        for (const auto& item : items)
            if (!item.ok)
                missing << tr(item.what);
        const QString shown = amplifierName(name);
        out << (missing.isEmpty() ? tr("%1: adatto").arg(shown)
                                  : tr("%1: non adatto (%2)").arg(shown, missing.join(QStringLiteral(", "))));
    }
    return out;
}

} // namespace vorquel::ui
