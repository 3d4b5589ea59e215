// Soak: thousands of random texts in random fields of the real windows,
// each followed by a random command, and a long run of graphs. Seeded and
// reproducible: VORQUEL_SOAK_SEED and VORQUEL_SOAK_ITERATIONS change the run.
#include "memory.h"
#include "shown.h"
#include "window.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <random>
#include <string>

using namespace vorquel::ui;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under its address sanitizer. As a constant rather than more preprocessor
// branches, it lets the memory test compile the same way in both builds.
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// An unset variable and one that is no integer both leave ok false and give the fallback. Zero and
// negative numbers are passed on as they are.
int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Typed texts of every kind a person (or a cat on the keyboard) produces.
class Typist {
public:
    explicit Typist(unsigned seed) : m_rng(seed) {}

    // Draws from 0 to n - 1, so n must be at least 1. All randomness comes through here from the
    // one generator: adding, removing or reordering a draw changes everything that follows for the
    // same seed.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    QString text()
    {
        static const QStringList specials{"",       "0",     "0.0",   "00",     "0E5",    "1E308",  "-1E308",
                                          "1E999",  "1E-999", "1E-320", "+-",     "e",      "1..2",   "5-3",
                                          " 5",     "1,5",   "20E+04", "-0",     "2000",   "1000",   "-10000",
                                          "30000",  "2.5",   "1E6",   "1000001", "&H10",   "١٢",      "Ω"};
        switch (pick(5)) {
        case 0:
            return specials[pick(specials.size())];
        case 1:
            return numberLike();
        case 2:
            return junk(pick(20));
        case 3:
            // One text in twenty of this kind is 20000 to 39999 copies of a single character,
            // which is where a slow parser or layout would show; the others have up to 299 mixed
            // characters.
            return pick(20) == 0 ? QString(20000 + pick(20000), QChar(u"9.e"[pick(3)])) : junk(pick(300));
        default:
            return numberLike() + junk(pick(3));
        }
    }

private:
    // Builds something close to a number, such as "-4.20E+31": a sign one time in four, one to six
    // digits, a point half the time and an exponent one time in three.
    QString numberLike()
    {
        QString s;
        if (pick(4) == 0)
            s += QChar(u"+-"[pick(2)]);
        const int digits = 1 + pick(6);
        for (int i = 0; i < digits; ++i)
            s += QChar('0' + pick(10));
        // The size + 1 allows a place after the last digit too. The sign counts as a character, so
        // ".-12" can also come out.
        if (pick(2)) {
            s.insert(pick(s.size() + 1), '.');
        }
        if (pick(3) == 0) {
            s += QChar(u"eE"[pick(2)]);
            if (pick(2))
                s += QChar(u"+-"[pick(2)]);
            // Four exponents in five stay below 40; the rest reach up to 99999, far past the
            // largest double of about 1.8E308.
            const int e = pick(5) == 0 ? pick(100000) : pick(40);
            s += QString::number(e);
        }
        return s;
    }
    QString junk(int length)
    {
        static const QString alphabet = QString::fromUtf8("0123456789.eE+- ,\tabcxyzàΩ°/\\'\"%");
        QString s;
        for (int i = 0; i < length; ++i)
            s += alphabet[pick(alphabet.size())];
        return s;
    }

    std::mt19937 m_rng;
};

// The texts a result or readout label may show; results start empty.
bool sensible(const QString& text)
{
    return text.isEmpty() || testing::showsNumberOrWord(text);
}

} // namespace

// Each test builds its own window, so neither sees the other's fields, graphs or messages.
class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void randomTextsAndCommands()
    {
        const int seed = envNumber("VORQUEL_SOAK_SEED", 20261222);
        const int iterations = envNumber("VORQUEL_SOAK_ITERATIONS", 4000);
        Typist typist(static_cast<unsigned>(seed));
        testing::Window w;
        const Form1& form = w.form;

        // Indexed directly by the actions 0 to 4 below, so its length and that limit must change
        // together.
        const char* commands[] = {"Command1", "Command2", "Command4", "Command5", "Command6"};
        const char* mainResults[] = {"Label9", "Label11", "Label16", "Label12", "Label17", "Label19"};
        const char* graphResults[] = {"Label1",  "Label7",  "Label11", "Label13", "Label14",
                                      "Label17", "Label18", "Label19", "Label20", "Label21"};
        qint64 slowest = 0;
        int totalMessages = 0;
        for (int i = 0; i < iterations; ++i) {
            // One to three fields are filled. The same field may come up twice, and then the later
            // text stands.
            const int fields = 1 + typist.pick(3);
            for (int f = 0; f < fields; ++f)
                w.type(1 + typist.pick(10), typist.text());

            const QString where = QStringLiteral("iteration %1 (seed %2)").arg(i).arg(seed);
            // Cleared after the typing, so that the count below belongs to the action alone.
            w.messages.clear();
            QElapsedTimer timer;
            timer.start();
            // Nine equal chances: 0 to 4 click a button of the main window, 5 switches its view, 6
            // to 8 act on a graph window. Those last three do nothing while the chosen graph does
            // not exist.
            const int action = typist.pick(9);
            if (action < 5) {
                w.click(commands[action]);
            } else if (action == 5) {
                form.findChild<QRadioButton*>(typist.pick(2) ? "Option1" : "Option2")->setChecked(true);
            } else {
                // The pointers are fetched anew in each iteration rather than kept. The casts
                // bring both to the common base, which the conditional needs.
                GraphWindow* g = typist.pick(2) ? static_cast<GraphWindow*>(form.form2())
                                                : static_cast<GraphWindow*>(form.form3());
                if (g && action == 6) {
                    (typist.pick(2) ? g->option1() : g->option2())->setChecked(true);
                } else if (g && action == 7) {
                    // Anywhere over the plot and a little beyond it, in pixels.
                    const int x = typist.pick(900) - 20;
                    const int y = typist.pick(620) - 20;
                    // moveTo takes twips and divides by 15, so the pixels are multiplied first: x
                    // runs from -20 to 879 and y from -20 to 599.
                    testing::moveTo(g, x * 15.0, y * 15.0);
                } else if (g) {
                    QTest::mouseClick(g->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                }
            }
            slowest = std::max(slowest, timer.elapsed());
            // The limit is per action, and the text names iteration and seed so that a failing
            // step can be found again.
            QVERIFY2(timer.elapsed() < 5000, qPrintable(where));
            QVERIFY2(w.messages.size() <= 1, qPrintable(where));
            totalMessages += static_cast<int>(w.messages.size());

            for (const char* name : mainResults) {
                const QString text = form.findChild<QLabel*>(QString::fromLatin1(name))->text();
                // The shown text is cut to 80 characters because the typed ones can be tens of
                // thousands long.
                QVERIFY2(sensible(text), qPrintable(where + ": " + name + " shows " + text.left(80)));
            }
            for (GraphWindow* g : {static_cast<GraphWindow*>(form.form2()), static_cast<GraphWindow*>(form.form3())}) {
                if (!g)
                    continue;
                for (const char* name : graphResults) {
                    const QString text = g->label(name)->text();
                    QVERIFY2(sensible(text), qPrintable(where + ": graph " + name + " shows " + text.left(80)));
                }
            }
        }
        qInfo("%d iterations, %d messages, slowest step %lld ms", iterations, totalMessages, slowest);
    }

    void graphsDoNotGrowMemory()
    {
        const int draws = envNumber("VORQUEL_SOAK_DRAWS", 10000);
        testing::Window w;
        w.click("Command1");
        // The first graph is opened before the loop, so that its window exists for the wait and
        // its creation is not counted as growth.
        w.click("Command6");
        QVERIFY(QTest::qWaitForWindowExposed(w.form.form2()));
        long before = 0;
        for (int i = 0; i < draws; ++i) {
            w.click("Command6");
            if (i % 50 == 0)
                QCoreApplication::processEvents(); // let the plot paint
            // The baseline is taken after a tenth of the draws, once caches and pools have filled.
            // With 10000 draws it is read at i = 1000, and the limit of 4096 KiB over the
            // remaining 8999 comes to about 466 bytes a draw.
            if (i == draws / 10)
                before = testing::residentKiB();
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.messages, QStringList{});
        const long after = testing::residentKiB();
        qInfo("%d graphs at N = 1000: resident %ld KiB after %d, %ld KiB at the end", draws, before, draws / 10,
              after);
        if (!Sanitized) // the sanitizer's quarantine holds freed memory back
            QVERIFY2(after - before < 4096, "resident memory grew by more than 4 MiB");
    }
};

// Q_OBJECT stands in a source file here, so the moc output has to be included after the class.
QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
