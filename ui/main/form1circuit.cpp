// Form1's verification circuit as the rest of the program sees it: read
// from the four fields for a command (with its messages) or quietly for the
// session and the tool windows, the parts a tool window chooses put back
// into the fields, and the status bar's warning while the fields hold a
// circuit that oscillates.
#include "form1.h"

#include "circuittext.h"
#include "fields.h"
#include "messages.h"
#include "numtext.h"
#include "session.h"
#include "uitext.h"

#include <QLabel>
#include <QLineEdit>

namespace vorquel::ui {

Circuit Form1::verificationFields() const
{
    return {value(m_text[9]), value(m_text[6]), value(m_text[7]), value(m_text[8])};
}

Circuit Form1::takeVerificationCircuit()
{
    const Circuit circuit = verificationFields();
    m_state.R = circuit.R;
    m_state.C = circuit.C;
    m_state.RA = circuit.RA;
    m_state.RB = circuit.RB;
    m_state.K = circuit.K();
    m_session->setVerified(circuit);
    return circuit;
}

// The verification command's checks, without their messages.
constexpr FieldRule VerificationRules[] = {{msg::C}, {msg::RAVerify}, {msg::RB}, {msg::RVerify}};

std::optional<Circuit> Form1::quietVerificationCircuit() const
{
    const std::string texts[] = {toStd(m_text[6]->text()), toStd(m_text[7]->text()), toStd(m_text[8]->text()),
                                 toStd(m_text[9]->text())};
    if (!ReadFields(texts, VerificationRules).ok())
        return std::nullopt;
    return verificationFields();
}

void Form1::verificationChanged()
{
    if (const std::optional<Circuit> circuit = quietVerificationCircuit())
        m_session->setCircuit(*circuit);
}

void Form1::refreshStatus()
{
    const std::optional<Circuit> circuit = quietVerificationCircuit();
    m_status->setText(circuit ? fromStd(OscillationWarning(circuit->K(), m_separator)) : QString());
}

void Form1::partsChosen(const QString& R, const QString& C, const QString& RA, const QString& RB)
{
    m_text[9]->setText(R);
    m_text[6]->setText(C);
    m_text[7]->setText(RA);
    m_text[8]->setText(RB);
    verificationChanged();
}

std::optional<Circuit> Form1::checkedVerificationCircuit()
{
    QLineEdit* const* t = m_text;
    const FieldRule* rule = VerificationRules;
    if (!readFields({{t[6], rule[0]}, {t[7], rule[1]}, {t[8], rule[2]}, {t[9], rule[3]}}))
        return std::nullopt;
    return verificationFields();
}

} // namespace vorquel::ui
