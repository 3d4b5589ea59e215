// The text writers: CSV fields and numbers against RFC 4180 and the
// shortest exact decimal forms, and the ngspice netlist run in ngspice
// against the circuit's closed form with the netlist's finite amplifier
// gain, and with a real amplifier against AmplifierResponse; the bill of
// materials of the default design's rows against the lines written out here.
#include "amplifier.h"
#include "bom.h"
#include "csv.h"
#include "filter.h"
#include "netlist.h"
#include "ngspicebatch.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <charconv>
#include <cmath>
#include <complex>

using namespace vorquel;

namespace {

// G(jw) = jK wRC / (2 - (wRC)^2 + j(4 - K) wRC), with pi in full.
std::complex<double> closedForm(double f, double C, double R, double K)
{
    // At the centre (wRC)^2 = 2, the real part of the denominator vanishes and the gain is K / (4
    // - K). With R 10 k, C 11.254 nF and f 2000 Hz, wRC is 1.4142; K = 3.9293 then gives 3.9293 /
    // 0.0707, about 55.6. R and C enter only as their product.
    const double wrc = 2 * M_PI * f * R * C;
    return std::complex<double>(0, K * wrc) / std::complex<double>(2 - wrc * wrc, (4 - K) * wrc);
}

} // namespace

// addColumn, the row's << and QFETCH carry values by their metatype, so BomInput has to be known
// to it. The macro belongs at global scope, outside any namespace, and ahead of the first use in
// the class.
Q_DECLARE_METATYPE(vorquel::BomInput)

class TestWriters : public QObject {
    Q_OBJECT

private slots:
    // The default design (fo 2000 Hz, B 100 Hz, R = RA = 10 k) at 1/5/1/1 %.
    void billOfMaterials_data()
    {
        // QtTest fills this table first, then runs the slot of the same name without _data once a
        // row. QFETCH looks a column up by its name and type, so both must match what is declared
        // here.
        QTest::addColumn<vorquel::BomInput>("input");
        QTest::addColumn<QString>("csv");
        const QString header = "riferimento,valore,serie,tolleranza,quantita,nota\r\n";
        const QString c0g = "C0G/NP0 consigliato: la capacità dei multistrato X7R varia con la tensione";
        vorquel::BomInput nearest;
        // The arguments go R, C, RA, RB. RA equals R in value and tolerance, so the four resistors
        // share one row with quantity 4. K = 1 + 30/10 = 4 makes the 4 - K of the closed form
        // zero, hence the note that the circuit oscillates. The tolerances stay at the defaults of
        // BomInput.
        nearest.parts = vorquel::EqualParts(10e3, 12e-9, 10e3, 30e3);
        QTest::newRow("nearest E24/E12, K = 4") << nearest
                                                << header + "\"R1, R2, R3, RA\",10 kΩ,E24,1 %,4,\r\n"
                                                            "\"C1, C2\",12 nF,E12,5 %,2," + c0g + "\r\n"
                                                            "RB,30 kΩ,E24,1 %,1,con questi valori il circuito oscilla\r\n";
        vorquel::BomInput best;
        // RA now differs from R, so it leaves the shared row and R1, R2, R3 count 3.
        best.parts = vorquel::EqualParts(9.1e3, 12e-9, 7.5e3, 22e3);
        // S^Q_RB = (K - 1)/(4 - K) = 2.9333/0.0667 = 44.
        QTest::newRow("best E24/E12") << best
                                      << header + "\"R1, R2, R3\",9.1 kΩ,E24,1 %,3,\r\n"
                                                  "\"C1, C2\",12 nF,E12,5 %,2," + c0g + "\r\n"
                                                  "RA,7.5 kΩ,E24,1 %,1,\r\n"
                                                  "RB,22 kΩ,E24,1 %,1,un errore dell'1 % in RB/RA sposta Q di circa 44 %\r\n";
        vorquel::BomInput verified;
        verified.parts = vorquel::EqualParts(10e3, 11.254e-9, 10e3, 29293);
        // The order is again R, C, RA, RB. R and RA are both 10 k, but 0.5 % against 0.1 % keeps
        // them on separate rows: a row is shared only when the tolerance agrees too. The values
        // 11.254 nF and 29293 ohm are written to four digits, with an empty series column because
        // no series holds them. The sensitivity is 2.9293 / 0.0707, about 41.
        verified.tolerance = {0.5, 2, 0.1, 0.1};
        QTest::newRow("verification circuit, 0.5/2/0.1/0.1 %")
            << verified
            << header + "\"R1, R2, R3\",10 kΩ,E24,0.5 %,3,\r\n"
                        "\"C1, C2\",11.25 nF,,2 %,2,valore fuori serie; " + c0g + "\r\n"
                        "RA,10 kΩ,E24,0.1 %,1,\r\n"
                        "RB,29.29 kΩ,,0.1 %,1,valore fuori serie; un errore dell'1 % in RB/RA sposta Q di circa 41 %\r\n";
        vorquel::BomInput trimmed = nearest;
        // RB is split into a fixed RB1 of 27 k and a 5 k trimmer in series, which together span 27
        // k to 32 k around the 30 k wanted. The last member picks the note: true says the trimmer
        // sets B, false that it sets fo. The oscillation note goes away with the plain RB row.
        trimmed.trim = vorquel::BomTrim{vorquel::Part::RB, 27e3, 5e3, 20, true};
        trimmed.amplifier = "TL072";
        QTest::newRow("nearest with RB trimmed, amplifier")
            << trimmed
            << header + "\"R1, R2, R3, RA\",10 kΩ,E24,1 %,4,\r\n"
                        "\"C1, C2\",12 nF,E12,5 %,2," + c0g + "\r\n"
                        "RB1,27 kΩ,E24,1 %,1,in serie al trimmer RV1\r\n"
                        "RV1,5 kΩ,1-2-5,20 %,1,\"trimmer multigiro per la taratura di B, in serie a RB1\"\r\n"
                        "U1,TL072,,,1,amplificatore operazionale\r\n";
        vorquel::BomInput foTrim = best;
        // R2 leaves the group of equal resistors, so R1 and R3 remain with quantity 2 and R2A gets
        // a row straight after them. 8.2 k plus 0 to 2 k spans 8.2 k to 10.2 k around 9.1 k. RV1
        // still comes after the RB row, wherever its partner stands.
        foTrim.trim = vorquel::BomTrim{vorquel::Part::R2, 8.2e3, 2e3, 10, false};
        QTest::newRow("best with R2 trimmed for fo")
            << foTrim
            << header + "\"R1, R3\",9.1 kΩ,E24,1 %,2,\r\n"
                        "R2A,8.2 kΩ,E24,1 %,1,in serie al trimmer RV1\r\n"
                        "\"C1, C2\",12 nF,E12,5 %,2," + c0g + "\r\n"
                        "RA,7.5 kΩ,E24,1 %,1,\r\n"
                        "RB,22 kΩ,E24,1 %,1,un errore dell'1 % in RB/RA sposta Q di circa 44 %\r\n"
                        "RV1,2 kΩ,1-2-5,10 %,1,\"trimmer multigiro per la taratura di fo, in serie a R2A\"\r\n";
    }
    void billOfMaterials()
    {
        QFETCH(vorquel::BomInput, input);
        QFETCH(QString, csv);
        const std::string text = vorquel::BomCsv(vorquel::BillOfMaterials(input, "."));
        QCOMPARE(QString::fromStdString(text), csv);
        // With "," in place of "." only the start of the list is checked: R1 leads the first row
        // in every case of the table, trimmed or not.
        QVERIFY(QString::fromStdString(vorquel::BillOfMaterials(input, ",")[0].reference).startsWith("R1"));
    }

    void csvNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Seventeen significant digits are enough to give any double back exactly. Trailing zeros
        // are dropped, so 2000 stays short while 0.1 shows the digits of its nearest double.
        QTest::newRow("whole number") << 2000.0 << "2000";
        QTest::newRow("0.1 with all its 17 digits") << 0.1 << "0.10000000000000001";
        QTest::newRow("1/3") << 1.0 / 3 << "0.33333333333333331";
        QTest::newRow("small, exponent form") << 1.1254e-8 << "1.1253999999999999e-08";
        QTest::newRow("negative") << -89.5 << "-89.5";
        // At the top of the range a last digit rounded upwards would be read back as an overflow.
        QTest::newRow("largest double") << 1.7976931348623157e308 << "1.7976931348623157e+308";
        // NaN and infinity have no number in CSV, so the field stays empty and the column keeps
        // its place.
        QTest::newRow("NaN is an empty field") << std::nan("") << "";
        QTest::newRow("infinity is an empty field") << HUGE_VAL << "";
    }
    void csvNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const std::string written = CsvNumber(value);
        QCOMPARE(QString::fromStdString(written), text);
        // An empty field holds no number, so the way back is tested for finite values only. The
        // bits are compared because QCOMPARE takes doubles that are merely close as equal, which
        // would hide a lost last digit. If the text could not be read, back would stay 0 and the
        // comparison fail.
        if (!written.empty()) {
            double back = 0;
            std::from_chars(written.data(), written.data() + written.size(), back);
            QCOMPARE(std::memcmp(&back, &value, sizeof value), 0);
        }
    }

    void csvField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        // Quotes are added only where the text needs them: a comma, a quote, or either line break
        // character, even alone. A quote inside is doubled, so a\"b grows from three characters to
        // six. Plain and empty texts pass unchanged.
        QTest::newRow("plain") << "f_Hz" << "f_Hz";
        QTest::newRow("comma quoted") << "a,b" << "\"a,b\"";
        QTest::newRow("quote doubled") << "a\"b" << "\"a\"\"b\"";
        QTest::newRow("line break quoted") << "a\nb" << "\"a\nb\"";
        QTest::newRow("carriage return quoted") << "a\rb" << "\"a\rb\"";
        QTest::newRow("empty") << "" << "";
    }
    void csvField()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(QString::fromStdString(CsvField(text.toStdString())), field);
    }

    void csvRecordsEndInCrLf()
    {
        std::string out;
        // The sink appends, since the text may come in more than one block, and returns true to
        // let the writer go on.
        CsvWriter writer([&out](std::string_view block) {
            out += block;
            return true;
        });
        QVERIFY(writer.header({"f_Hz", "modulo", "fase_gradi"}));
        QVERIFY(writer.row({1.5, std::nan(""), -2.0}));
        // finish() has to come before the comparison, so that text the writer may still hold
        // reaches the sink.
        QVERIFY(writer.finish());
        // The NaN leaves nothing between its two commas, so -2 stays in the third column. The last
        // record ends in CR LF as well.
        QCOMPARE(QString::fromStdString(out), QStringLiteral("f_Hz,modulo,fase_gradi\r\n1.5,,-2\r\n"));
    }

    void csvWriterStopsWhenTheSinkFails()
    {
        int calls = 0;
        CsvWriter writer([&calls](std::string_view) {
            ++calls;
            return false;
        });
        bool ok = true;
        // The writer may gather rows before it calls the sink, so one row need not show the
        // failure. The bound of 100000 rows, about 1.09 MB of text, ends the loop if no failure is
        // ever reported.
        for (int i = 0; i < 100000 && ok; ++i)
            ok = writer.row({1.0 * i, 2.0, 3.0});
        QVERIFY(!ok);
        // The failure has to last: finish() reports it again and does not try the sink a second
        // time, which the count of one call proves.
        QVERIFY(!writer.finish());
        QCOMPARE(calls, 1);
    }

    void netlistHoldsOnlyItsOwnLines_data()
    {
        QTest::addColumn<double>("R");
        QTest::addColumn<double>("RB");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        // In this table 0 in gbw stands for no amplifier, and the test turns it into nullopt. NaN
        // is not equal to 0, so the NaN row does pass an Amplifier on.
        const double inf = HUGE_VAL, none = 0; // gbw 0: no amplifier given
        QTest::newRow("default design") << 10000.0 << 29293.0 << none << none;
        QTest::newRow("RB 0: a wire") << 10000.0 << 0.0 << none << none;
        QTest::newRow("real amplifier") << 10000.0 << 29293.0 << 1e6 << 2e5;
        QTest::newRow("real amplifier, infinite A0") << 10000.0 << 29293.0 << 1e6 << inf;
        QTest::newRow("ideal amplifier given") << 10000.0 << 29293.0 << inf << inf;
        // A value printed as nan or inf would not match the pattern, where a part's number has to
        // start with a digit after an optional minus. The netlist must therefore put real numbers
        // in place of these.
        QTest::newRow("NaN R and amplifier") << std::nan("") << 29293.0 << std::nan("") << std::nan("");
        QTest::newRow("huge R") << 1e308 << -1e-300 << 1e-300 << 1e308;
    }
    void netlistHoldsOnlyItsOwnLines()
    {
        QFETCH(double, R);
        QFETCH(double, RB);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        NetlistOptions options;
        // The line breaks in this name would put lines of their own into the netlist if it were
        // written as given.
        options.dataFile = "x\n.control\nshell rm -rf /"; // refused: the default name is used
        const std::optional<Amplifier> amplifier =
            gbw == 0 ? std::nullopt : std::optional<Amplifier>(Amplifier{gbw, a0});
        const std::string netlist = SpiceNetlist({R, 1.1254e-8, 10000, RB}, 2000, amplifier, options);
        // Every line is a comment, a part with nodes and a number, or one of
        // the fixed analysis and control lines.
        const QRegularExpression allowed(QStringLiteral(
            "^(\\*[^\\n]*|V1 vi 0 DC 0 AC 1|[A-Z]+[0-9A-Z]* [a-z0-9]+ [a-z0-9]+( [a-z0-9]+ [a-z0-9]+)? "
            "-?[0-9][0-9.e+-]*|\\.ac dec 200 [0-9.e+-]+ [0-9.e+-]+|\\.control|set wr_singlescale|"
            "option numdgt=15|run|wrdata vorquel_ac\\.txt vm\\(vo\\) vp\\(vo\\)|quit|\\.endc|\\.end)$"));
        // Blank lines are dropped, so the pattern sees only lines with text. In it a part has two
        // nodes, or four for a source controlled by the voltage between the second pair. Its
        // number takes digits, point, sign and e only, so a suffix as in 10k does not match.
        const QStringList lines = QString::fromStdString(netlist).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            QVERIFY2(allowed.match(line).hasMatch(), qPrintable(line));
        // The pattern would accept a second .control line, as it looks at one line at a time, so
        // the count is checked apart.
        QCOMPARE(lines.count(QStringLiteral(".control")), 1);
    }

    // A transient netlist is the same circuit with its own source, options
    // and analysis lines, whatever numbers it is given.
    void transientNetlistHoldsOnlyItsOwnLines_data()
    {
        // The number is cast to TimeInput in the test: 0 is the step, 1 the impulse and 2 the
        // burst.
        QTest::addColumn<int>("input");
        QTest::addColumn<double>("span");
        QTest::newRow("step") << 0 << 0.01;
        QTest::newRow("impulse") << 1 << 0.01;
        QTest::newRow("burst") << 2 << 0.01;
        QTest::newRow("burst, NaN span") << 2 << std::nan("");
    }
    void transientNetlistHoldsOnlyItsOwnLines()
    {
        QFETCH(int, input);
        QFETCH(double, span);
        NetlistOptions options;
        options.dataFile = "vorquel_tran.txt";
        // The third member follows the span, so a span of 0.01 gives 1e-5 and a NaN span makes
        // that one NaN too. The netlist still has to hold plain numbers.
        options.transient = TransientAnalysis{TimeInput(input), span, span / 1000, 1e-7, 2000, 10};
        const std::string netlist = SpiceNetlist({10000, 1.1254e-8, 10000, 29293}, 2000, options);
        // Each # in the pattern below is replaced by this one, so # cannot be used there as a
        // literal character.
        const QString number = QStringLiteral("-?[0-9][0-9.e+-]*");
        // The burst is two sine sources in series. The second has the opposite sign and starts
        // after a delay; when the delay is a whole number of periods, it cancels the first from
        // then on, and the input falls to zero. Step and impulse use the piecewise linear source
        // instead.
        const QRegularExpression allowed(
            QStringLiteral("^(\\*[^\\n]*|V1 vi 0 PWL\\(0 0 #( #)+\\)|V1 vi vb SIN\\(0 1 # 0 0 0\\)|"
                           "VB vb 0 SIN\\(0 -1 # # 0 0\\)|[A-Z]+[0-9A-Z]* [a-z0-9]+ [a-z0-9]+( [a-z0-9]+ [a-z0-9]+)? #|"
                           "\\.options reltol=1e-8 abstol=1e-15 vntol=1e-12 method=trap|\\.tran # # 0 #|\\.control|"
                           "set wr_singlescale|option numdgt=15|run|wrdata vorquel_tran\\.txt v\\(vo\\)|quit|\\.endc|"
                           "\\.end)$")
                .replace(QStringLiteral("#"), number));
        const QStringList lines = QString::fromStdString(netlist).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            QVERIFY2(allowed.match(line).hasMatch(), qPrintable(line));
        QCOMPARE(lines.filter(QStringLiteral(".tran ")).size(), 1);
        QVERIFY(lines.filter(QStringLiteral(".ac ")).isEmpty());
        // The pattern allows either kind of source for any input, so the count ties the kind to
        // the input: two sines for the burst, none for the others.
        QCOMPARE(lines.filter(QStringLiteral("SIN(")).size(), input == 2 ? 2 : 0);
    }

    void amplifierInTheOptionsIsTheSameNetlist()
    {
        const Circuit circuit{10000, 1.1254e-8, 10000, 29293};
        NetlistOptions options;
        // The amplifier can be given in the options or as an argument of its own, and both ways
        // must give the same text. Options left at their defaults mean no amplifier.
        options.gainBandwidth = 1e6;
        options.openLoopGain = 2e5;
        QCOMPARE(SpiceNetlist(circuit, 2000, options), SpiceNetlist(circuit, 2000, Amplifier{1e6, 2e5}));
        QCOMPARE(SpiceNetlist(circuit, 2000, NetlistOptions{}), SpiceNetlist(circuit, 2000));
        // Without this line the test would also pass if the amplifier were ignored in both forms.
        QVERIFY(SpiceNetlist(circuit, 2000, options) != SpiceNetlist(circuit, 2000));
    }

    void readsWhatNgspiceWrites()
    {
        // Only lines of exactly three numbers count, so the blank line, the words, the pair and
        // the line of four are skipped and two points remain. The third number comes in radians
        // and is turned into degrees: pi/2 becomes 90.
        const std::vector<SpicePoint> points =
            ReadSpiceData(" 1.0e+01  2.5e-02  1.5707963267948966 \n\nno numbers here\n 2e1 1 -3.1415926535897931\n"
                          " 3e1 1\n 4e1 1 2 3\n");
        QCOMPARE(points.size(), std::size_t(2));
        QCOMPARE(points[0].f, 10.0);
        QVERIFY(std::fabs(points[0].phaseDegrees - 90) < 1e-12);
        QVERIFY(std::fabs(points[1].phaseDegrees + 180) < 1e-12);
        // The wave reader wants exactly two finite numbers a line. The lines with nan, inf, three
        // numbers or a letter are skipped, which leaves the first two samples.
        const std::vector<SpiceSample> wave = ReadSpiceWave(" 0.0e+00  0.0e+00 \n 1e-3 -2.5\nnan 1\n 2e-3 1 2\nx\n 3e-3 inf\n");
        QCOMPARE(wave.size(), std::size_t(2));
        QCOMPARE(wave[1].t, 1e-3);
        QCOMPARE(wave[1].v, -2.5);
        QCOMPARE(QString::fromStdString(FirstSpiceError("Circuit: x\nError on line 3 : r1 a b\nmore\n")),
                 QStringLiteral("Error on line 3 : r1 a b"));
        // An empty string means that no error line was found.
        QVERIFY(FirstSpiceError("all well\n").empty());
        // The line that only announces the faulty line takes that line along,
        // as ngspice writes it; at the end of the output it stands alone.
        QCOMPARE(QString::fromStdString(FirstSpiceError("Circuit: x\nError on line 3 or its substitute:\n"
                                                        "  r1 vi 0 abc\n  unknown parameter (abc)\n")),
                 QStringLiteral("Error on line 3 or its substitute: r1 vi 0 abc"));
        QCOMPARE(QString::fromStdString(FirstSpiceError("Error on line 3 or its substitute:\r\n\r\n")),
                 QStringLiteral("Error on line 3 or its substitute:"));
    }

    // ngspice runs the netlist as written. Its amplifier is a source of
    // finite gain A = 1e6, so the circuit's gain is K' = A / (1 + A / K)
    // rather than K: near fo, at this Q, that alone moves the response by
    // about 2e-4 from FilterResponse with K, so the comparison is with K'.
    void defaultDesignRunsInNgspice()
    {
        if (QStandardPaths::findExecutable("ngspice").isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        const Circuit circuit{10000, 1.1254e-8, 10000, 29293};
        const double fo = CentreFrequency(circuit.R, circuit.C);
        // simulate() gives no points when the run leaves no data, so the count on the next line
        // also fails for a run that went wrong.
        const std::vector<SpicePoint> points = simulate(SpiceNetlist(circuit, fo));
        QCOMPARE(points.size(), std::size_t(4 * 200 + 1)); // four decades, both ends

        const double A = 1e6, K = circuit.K();
        // Here K' = 1e6 / (1 + 1e6 / 3.9293), which is 1.54e-5 below K. The denominator's 4 - K is
        // only 0.0707, so near fo that shift counts as 1.54e-5 / 0.0707, about 2.2e-4.
        const double finiteK = A / (1 + A / K);
        double worst = 0, worstIdeal = 0;
        for (const SpicePoint& p : points) {
            // Magnitude and phase are joined into one complex number, with the phase back in
            // radians. One distance then covers both, and a phase written as -180 instead of 180
            // makes no difference.
            const std::complex<double> spice = std::polar(p.magnitude, p.phaseDegrees * M_PI / 180);
            const std::complex<double> g = closedForm(p.f, circuit.C, circuit.R, finiteK);
            const std::complex<double> ideal = closedForm(p.f, circuit.C, circuit.R, K);
            worst = std::max(worst, std::abs(spice - g) / std::abs(g));
            worstIdeal = std::max(worstIdeal, std::abs(spice - ideal) / std::abs(ideal));
        }
        qInfo("worst difference from K' %.2e relative; from the ideal K %.2e", worst, worstIdeal);
        QVERIFY(worst <= 1e-6);
        // This lower bound shows that the comparison is fine enough to tell K' from K; without it
        // the check against K' would prove less.
        QVERIFY(worstIdeal > 1e-4); // the finite gain does show
    }

    // With a real amplifier the netlist's op-amp is the one-pole model
    // itself, so ngspice and AmplifierResponse agree to ngspice's own
    // precision (the model's Pi moves frequencies by 1.3e-10 relative); and
    // they sit far from the ideal response, so the amplifier is really in.
    void realAmplifierRunsInNgspice_data()
    {
        // awayFromIdeal is the least that the worst point must differ from the ideal response. It
        // is set for each row, since the amplifier's effect depends on it and on K.
        QTest::addColumn<double>("RB");
        QTest::addColumn<double>("gbw");
        QTest::addColumn<double>("a0");
        QTest::addColumn<double>("awayFromIdeal");
        QTest::newRow("default amplifier") << 29293.0 << 1e6 << 2e5 << 1e-2;
        QTest::newRow("slow amplifier") << 29293.0 << 1e5 << 2e5 << 0.1;
        QTest::newRow("infinite A0: an integrator") << 29293.0 << 1e5 << HUGE_VAL << 0.1;
        // With a gain of 1000, K' = 1000 / (1 + 1000 / 3.9293) = 3.9139, so the peak K' / (4 - K')
        // drops from about 55.6 to 45.5, far more than the 1e-2 asked for.
        QTest::newRow("infinite GBW: finite gain only") << 29293.0 << HUGE_VAL << 1e3 << 1e-2;
        // With K = 1 the denominator's 4 - K is 3, so the response is broad and an amplifier error
        // is hardly magnified. The limit is therefore the lowest of the table.
        QTest::newRow("K 1: RB a wire") << 0.0 << 1e5 << 2e5 << 1e-3;
    }
    void realAmplifierRunsInNgspice()
    {
        if (QStandardPaths::findExecutable("ngspice").isEmpty())
            QSKIP("ngspice is not installed (scripts/setup test installs it)");
        QFETCH(double, RB);
        QFETCH(double, gbw);
        QFETCH(double, a0);
        QFETCH(double, awayFromIdeal);
        const Circuit circuit{10000, 1.1254e-8, 10000, RB};
        const Amplifier amplifier{gbw, a0};
        const double fo = CentreFrequency(circuit.R, circuit.C);
        const std::vector<SpicePoint> points = simulate(SpiceNetlist(circuit, fo, amplifier));
        QCOMPARE(points.size(), std::size_t(4 * 200 + 1));
        double worst = 0, worstIdeal = 0;
        for (const SpicePoint& p : points) {
            const std::complex<double> spice = std::polar(p.magnitude, p.phaseDegrees * M_PI / 180);
            // AmplifierResponse takes R before C, closedForm C before R. The latter uses only
            // their product, so a swap there would not show.
            const std::complex<double> model = AmplifierResponse(p.f, circuit.R, circuit.C, circuit.K(), amplifier);
            const std::complex<double> ideal = closedForm(p.f, circuit.C, circuit.R, circuit.K());
            worst = std::max(worst, std::abs(spice - model) / std::abs(model));
            worstIdeal = std::max(worstIdeal, std::abs(spice - ideal) / std::abs(ideal));
        }
        qInfo("worst difference from AmplifierResponse %.2e relative; from the ideal response %.2e", worst, worstIdeal);
        QVERIFY(worst <= 1e-6);
        QVERIFY(worstIdeal > awayFromIdeal);
    }

private:
    // The netlist run by ngspice in a folder of its own, and its data read.
    static std::vector<SpicePoint> simulate(const std::string& netlist)
    {
        // The file name has to be the one the netlist's wrdata line writes, which is the default
        // name of the AC netlist.
        const auto data = testing::runNgspiceBatch(netlist, QStringLiteral("vorquel_ac.txt"), 30000);
        // A run without data becomes an empty list, and the callers' check on the number of points
        // turns that into a failure.
        return data ? ReadSpiceData(data->toStdString()) : std::vector<SpicePoint>{};
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
