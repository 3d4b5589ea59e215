// Form1's tool windows, from the Strumenti menu: "Valori commerciali",
// "Tolleranze" and "Diagramma di Bode", each made on first use and owned by
// the main window. The standard values follow each successful "Calcola";
// the tolerance analysis takes the verification fields as its nominal
// circuit; the Bode view follows whatever circuit the verification fields
// hold after "Calcola", "Calcola Vo/Vi ", "Grafico di Vo/Vi" or "Usa questi
// valori". The tolerance and amplifier settings travel in the design file's
// "tolerance" and "amplifier" sections.
#include "form1.h"

#include "formbode.h"
#include "formstandard.h"
#include "formtolerance.h"
#include "look.h"
#include "messages.h"
#include "numtext.h"
#include "uitext.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace vorquel::ui {

namespace {

// The text goes through fromUtf8 because the menu titles hold a non-ASCII ellipsis, while the
// object name is plain Latin-1. The menu owns the returned action, so callers only connect it.
QAction* addToolAction(QMenu* menu, const char* name, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Wires callbacks and menu entries without making a tool window. The lambdas look at the window
// pointers when they run, so a window made later is still found.
void Form1::addToolActions()
{
    // ngspice's points go over the Bode view of the circuit they simulate.
    setSpiceViewer([this](const std::vector<double>& f, const std::vector<double>& magnitude,
                          const std::vector<double>& phase) {
        // Without a verified circuit there is nothing to lay the points over, so they are dropped
        // and no window is made.
        if (!m_verified)
            return;
        FormBode* window = formBode();
        // verificationChanged() may have moved the view to other field values without touching
        // m_verified, so the view is set back to the verified circuit before the points go in.
        window->setCircuit(*m_verified);
        window->showSpicePoints(f, magnitude, phase);
        bringForward(window);
    });
    // The report gets a section from each tool window that has something.
    addReportSection([this]() -> std::optional<ReportSection> {
        // A report must not make a window: one that was never opened gives no section.
        return m_formStandard ? m_formStandard->reportSection() : std::nullopt;
    });
    addReportSection([this]() -> std::optional<ReportSection> {
        return m_formTolerance ? m_formTolerance->reportSection() : std::nullopt;
    });
    addReportSection([this]() -> std::optional<ReportSection> {
        return m_formBode ? m_formBode->reportSection() : std::nullopt;
    });

    // Standard values and tolerances open without reading the fields. Only the Bode entry goes
    // through openBode(), which refuses to open on a bad field.
    connect(addToolAction(m_toolsMenu, "actionStandardValues", "&Valori commerciali…"), &QAction::triggered, this,
            [this] { bringForward(formStandard()); });
    connect(addToolAction(m_toolsMenu, "actionTolerance", "Analisi delle &tolleranze…"), &QAction::triggered, this,
            [this] { bringForward(formTolerance()); });
    connect(addToolAction(m_toolsMenu, "actionBode", "Diagramma di &Bode…"), &QAction::triggered, this,
            &Form1::openBode);
    m_toolsMenu->addSeparator();
    connect(addToolAction(m_toolsMenu, "actionCheckSpice", "Verifica con &ngspice"), &QAction::triggered, this,
            &Form1::checkSpice);
}

// Touches only the windows that exist. They stay owned by their pointers, so a later menu action
// shows the same object with its state.
void Form1::closeToolWindows()
{
    if (m_formStandard)
        m_formStandard->close();
    if (m_formTolerance) {
        // The run is cancelled before the window closes, so that no analysis goes on behind a
        // closed window.
        m_formTolerance->cancelRun();
        m_formTolerance->close();
    }
    if (m_formBode)
        m_formBode->close();
}

// Makes the window on first call and returns the same one afterwards. The connection sits inside
// the first-use branch; made on every call, it would run the handler several times for one choice.
FormStandard* Form1::formStandard()
{
    if (!m_formStandard) {
        m_formStandard = std::make_unique<FormStandard>();
        connect(m_formStandard.get(), &FormStandard::partsChosen, this,
                [this](const QString& R, const QString& C, const QString& RA, const QString& RB) {
                    // The field indices do not follow the argument order: 9 is R, 6 is C, 7 is RA
                    // and 8 is RB. All four texts go in before verificationChanged(), which would
                    // otherwise read a mix of old and new parts.
                    m_text[9]->setText(R);
                    m_text[6]->setText(C);
                    m_text[7]->setText(RA);
                    m_text[8]->setText(RB);
                    verificationChanged();
                });
        // designDone() reaches only a window that already exists, so one made after a design has
        // to be given the stored one here.
        if (m_lastDesign)
            m_formStandard->setDesign(m_lastDesign->first, m_lastDesign->second);
    }
    return m_formStandard.get();
}

FormTolerance* Form1::formTolerance()
{
    if (!m_formTolerance) {
        m_formTolerance = std::make_unique<FormTolerance>();
        // The source is asked at the time of the analysis, so it reads the fields as they stand
        // then. A refused field gives nothing instead of a circuit.
        m_formTolerance->setNominalSource([this]() -> std::optional<Parts> {
            const std::optional<Circuit> circuit = checkedVerificationCircuit();
            if (!circuit)
                return std::nullopt;
            return EqualParts(*circuit);
        });
        // The section callbacks keep this raw pointer. It stays good because the window is made
        // once and not replaced here; code that resets m_formTolerance would leave them dangling.
        FormTolerance* window = m_formTolerance.get();
        addFileSection(
            "tolerance", [window] { return window->settingsTexts(); },
            [window](const std::map<std::string, std::string>& texts) {
                window->setSettingsTexts(texts);
            });
        connect(window, &FormTolerance::settingsChanged, this, &Form1::refreshModified);
    }
    return m_formTolerance.get();
}

// Making the window also registers the "amplifier" section, so its settings have no reader or
// writer until something calls this.
FormBode* Form1::formBode()
{
    if (!m_formBode) {
        m_formBode = std::make_unique<FormBode>();
        FormBode* window = m_formBode.get();
        addFileSection(
            "amplifier", [window] { return window->settings(); },
            [window](const std::map<std::string, std::string>& settings) { window->setSettings(settings); });
        connect(window, &FormBode::settingsChanged, this, &Form1::refreshModified);
    }
    return m_formBode.get();
}

std::optional<Amplifier> Form1::realAmplifier()
{
    // Goes through formBode(), not m_formBode, so the settings can be asked for before the view
    // was ever opened. The window is made but not brought forward.
    return formBode()->realAmplifier();
}

bool Form1::netlistAmplifier(std::optional<Amplifier>& amplifier)
{
    return formBode()->amplifierForNetlist(amplifier);
}

void Form1::openBode()
{
    // The fields are checked first: after a refusal no window is made, and an open one keeps its
    // circuit.
    const std::optional<Circuit> circuit = checkedVerificationCircuit();
    if (!circuit)
        return;
    FormBode* window = formBode();
    window->setCircuit(*circuit);
    bringForward(window);
}

void Form1::designDone(const Targets& targets, const Circuit& circuit)
{
    // Stored even when no standard-values window exists, since formStandard() hands it to one made
    // later.
    m_lastDesign = {targets, circuit};
    if (m_formStandard)
        m_formStandard->setDesign(targets, circuit);
    // The Bode view is fed from the verification fields, not from the circuit argument, so it gets
    // whatever those fields hold at this moment.
    verificationChanged();
}

// Quiet counterpart of checkedVerificationCircuit(). If one of the four fields does not read as a
// number, the Bode view simply keeps its previous circuit.
void Form1::verificationChanged()
{
    // The verification command's checks, without their messages.
    const auto readsBack = [this](int field, const msg::FieldMessages& messages) {
        return ReadsBackAsNumber(toStd(m_text[field]->text()), !messages.zero.empty());
    };
    if (readsBack(6, msg::C) && readsBack(7, msg::RAVerify) && readsBack(8, msg::RB) && readsBack(9, msg::RVerify))
        showInBode(verificationFields());
}

void Form1::showInBode(const Circuit& circuit)
{
    // Does not make the window: openBode() reads the fields again when the view is first wanted.
    if (m_formBode)
        m_formBode->setCircuit(circuit);
}

std::optional<Circuit> Form1::checkedVerificationCircuit()
{
    QLineEdit* const* t = m_text;
    // The || chain stops at the first refused field, so the later ones are not checked.
    // verificationFields() runs only once C, RA, RB and R have all been accepted.
    if (!acceptField(t[6], msg::C) || !acceptField(t[7], msg::RAVerify) || !acceptField(t[8], msg::RB)
        || !acceptField(t[9], msg::RVerify))
        return std::nullopt;
    return verificationFields();
}

} // namespace vorquel::ui
