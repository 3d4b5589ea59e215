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
#pragma once

#include "circuit.h"
#include "message.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorquel::msg {
struct FieldMessages;
}

namespace vorquel::ui {
class Form2;
class Form3;
class GraphWindow;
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void command1Click(); // Calcola
    void command2Click(); // Azzera
    void command3Click(); // Esci
    void command4Click(); // Dimensiona
    void command5Click(); // Calcola Vo/Vi
    void command6Click(); // Grafico di Vo/Vi

    // Zero test, CheckNumberText and, for a field with a zero test, a value
    // that converts to zero; false after the field's message.
    bool acceptField(const QLineEdit* field, const msg::FieldMessages& messages);
    double value(const QLineEdit* field) const;
    QString format(double x, std::string_view code) const;
    // The circuit of the verification fields (R Text9, C Text6, RA Text7,
    // RB Text8), kept in the window state with its K.
    Circuit takeVerificationCircuit();
    void drawView(GraphWindow& window, double N);

    State m_state;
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
};

} // namespace vorquel::ui
