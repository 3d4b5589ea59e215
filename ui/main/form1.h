// Form1, Vorquel's main window: the schematic, the design section
// ("Calcola"), the resistor suggestion ("Dimensiona "), the verification
// section ("Calcola Vo/Vi ") and the controls of the response graphs
// ("Grafico di Vo/Vi").
//
// Each command reads its fields, checks them in a fixed order and stops at
// the first failure with one message box, converts the texts with
// NumberValue, calls the filter model and writes NumberFormat texts into the
// labels and fields. The window state below is shared by the commands and
// lives as long as the window. The graph windows Form2 and Form3 are made by
// the first graph command for their view and belong to this window.
// Messages go through showMessage() (message.h); the formulas, the
// resistor ladder and the circuit's K are the model's (filter.h, ladder.h,
// circuit.h).
//
// Above the controls a menu bar holds File (design files, through
// DesignFiles; form1files.cpp), Strumenti (the tool windows, which the
// Workbench owns, and the ngspice check) and Aiuto. The controls sit in a
// client area below the bar, at their twips places; under it a status bar
// (object "StatusBar") says in red, whenever the verification fields hold a
// circuit that oscillates (StableGain, performance.h), that the values shown
// describe no filter (form1circuit.cpp, with the reading of the
// verification circuit for the session). After each successful command the
// window writes the design Session (session.h) that the tool windows, the
// exports (form1export.cpp) and the report read.
//
// The captions, menus, messages and report texts are Italian, marked for
// translation under this class's name; the window speaks the language in
// use when it is made (language.h). In English the captions keep the fixed
// boxes of the Italian ones.
#pragma once

#include "amplifier.h"
#include "circuit.h"
#include "fields.h"
#include "language.h"
#include "message.h"
#include "report.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vorquel {
struct DesignDocument;
}

namespace vorquel::ui {
struct ReportSubject;
class DesignFiles;
class Form2;
class Form3;
class GraphWindow;
class Session;
class Workbench;
}

namespace vorquel::ui {

class Form1 : public QWidget {
    Q_OBJECT

public:
    struct State {
        double R = 0;
        double C = 0;
        double RA = 0;
        double RB = 0;
        double K = 0;
        double Fo = 0;
        std::int16_t InputError = 0;
        std::vector<double> GainSamples;
        std::vector<double> PhaseSamples;
    };

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    const State& state() const { return m_state; }

    // Every user message goes through showMessage() (message.h); a sink
    // set here, as with vorquel::ui::setMessageSink(), takes the texts
    // instead of the modal box (tests, the soak).
    using MessageSink = vorquel::ui::MessageSink;
    static void setMessageSink(MessageSink sink) { vorquel::ui::setMessageSink(std::move(sink)); }

    // Sets InputError: 0 when the text is a number, else 1 after showing
    // the missing or the bad message.
    void CheckNumberText(const QString& text, std::string_view missingMessage,
                         std::string_view badMessage);

    // The graph windows, null until the first graph of their view.
    Form2* form2() const { return m_form2.get(); }
    Form3* form3() const { return m_form3.get(); }

    // The menu bar's "Strumenti" menu.
    QMenu* toolsMenu() const { return m_toolsMenu; }
    // A tool's settings in design files, as texts under `name` ("tolerance",
    // "amplifier"): `save` gives them when a file is written, `load` takes
    // them when one is opened and gets an empty map on "Nuovo" or from a
    // file without the section (the tool's defaults, then). A tool that
    // registers after a file was opened gets that file's section at once;
    // until then the section is kept and written back on save. Texts of up
    // to 1000 characters; after a change of settings the tool calls
    // refreshModified() so the title's modified mark follows.
    using FileSectionSave = std::function<std::map<std::string, std::string>()>;
    using FileSectionLoad = std::function<void(const std::map<std::string, std::string>&)>;
    void addFileSection(const std::string& name, FileSectionSave save, FileSectionLoad load);
    void refreshModified();
    // Opens a design file as "Apri…" does but without asking first (the
    // command line); false after the file's message, the fields unchanged.
    bool openFile(const QString& path);
    DesignFiles* files() const { return m_files; }
    // What leaves the program (form1export.cpp): the verified circuit as an
    // ngspice netlist, its check in ngspice, and the PDF report.
    void exportSpice();
    void checkSpice();
    void saveReport();

    // The design as the commands left it, which the tool windows follow.
    Session& session() const { return *m_session; }
    // The tool windows of Strumenti, made on first use.
    Workbench* workbench() const { return m_workbench; }
    // The amplifier of the netlist and its check: the one the Bode view
    // draws when it is made (a change typed without Enter drawn first),
    // else the session's; false after the message about its settings.
    bool netlistAmplifier(std::optional<Amplifier>& amplifier);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void command1Click(); // Calcola
    void command2Click(); // Azzera
    void command3Click(); // Esci
    void command4Click(); // Dimensiona
    void command5Click(); // Calcola Vo/Vi
    void command6Click(); // Grafico di Vo/Vi

    // The fields read in order by their rules (fields.h); after the first
    // refusal its message, the focus back on that field, and nothing.
    std::optional<std::vector<double>>
    readFields(std::initializer_list<std::pair<QLineEdit*, FieldRule>> fields);
    double value(const QLineEdit* field) const;
    // A design result as its label shows it (a point always, as its field
    // reads it back), or the undefined word.
    QString designResultText(double x, bool zeroTested) const;
    // |Vo/Vi| and the phase at f as the verification shows them.
    std::pair<QString, QString> responseTexts(double f, double C, double R, double K) const;
    // N checked as the graph command checks it; nothing after its message.
    std::optional<double> checkedPoints();
    QString format(double x, std::string_view code) const;
    // The circuit of the verification fields (R Text9, C Text6, RA Text7,
    // RB Text8) as their texts read, unchecked.
    Circuit verificationFields() const;
    // That circuit, kept in the window state with its K.
    Circuit takeVerificationCircuit();
    void drawView(GraphWindow& window, double N);

    void buildMenus();
    bool maybeSave(); // false when the person keeps the window open
    void fillRecentMenu();
    void aboutVorquel();
    void chooseLanguage(Language language);
    DesignDocument takeDesign() const;
    void showDesign(const DesignDocument& design);
    // The report's subject from the fields as they are: the verification
    // fields checked with their messages as "Calcola Vo/Vi" checks them
    // (nothing after a message), the design fields read quietly.
    std::optional<ReportSubject> reportSubject();
    // Every section recomputed for that subject, f and N points.
    std::vector<ReportSection> reportSections(const ReportSubject& subject, double f, double N);
    bool circuitForExport();

    // The verification fields may hold another circuit: the session shows
    // it when they give one, silently otherwise.
    void verificationChanged();
    // The verification fields' circuit when they read by their rules,
    // without a message; nothing otherwise.
    std::optional<Circuit> quietVerificationCircuit() const;
    // The status bar's warning for the verification fields' circuit.
    void refreshStatus();
    // "Usa questi valori": a row of parts into the verification fields.
    void partsChosen(const QString& R, const QString& C, const QString& RA, const QString& RB);
    // The verification fields C, RA, RB, R checked in the verification
    // command's order with its messages; nothing after the first message.
    std::optional<Circuit> checkedVerificationCircuit();

    State m_state;
    Session* m_session = nullptr;
    std::string m_separator;

    QLineEdit* m_text[11] = {}; // Text1 .. Text10 at their numbers
    QLabel* m_label9 = nullptr;
    QLabel* m_label11 = nullptr;
    QLabel* m_label12 = nullptr;
    QLabel* m_label16 = nullptr;
    QLabel* m_label17 = nullptr;
    QLabel* m_label19 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;

    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;

    QWidget* m_clientArea = nullptr;
    QLabel* m_status = nullptr; // in the status bar
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    DesignFiles* m_files = nullptr;
    Workbench* m_workbench = nullptr;
};

} // namespace vorquel::ui
