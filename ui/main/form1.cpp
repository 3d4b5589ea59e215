/*
 * Builds the main window from a table of controls and ties its fields, results and buttons to the
 * filter calculations. The design command reads its four fields, computes the parts and copies
 * inputs and results into the verification fields, from which the response and graph commands then
 * work. These commands share m_state, and each checks the field texts before it stores a value
 * there. Edits travel the other way through textChanged: they grey the results that no longer
 * match and tell the session. The order of the constructor's steps matters, as lookups and
 * connections need the controls in place.
 */
#include "form1.h"

#include "controls.h"
#include "filter.h"
#include "graphcommand.h"
#include "graphwindow.h"
#include "ladder.h"
#include "look.h"
#include "messages.h"
#include "numtext.h"
#include "plotarea.h"
#include "session.h"
#include "stale.h"
#include "twips.h"
#include "uitext.h"
#include "workbench.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace vorquel::ui {

namespace {

// Output is a QLabel like Label, but drawn as a box and filled by a command; the other kinds each
// get their own widget class in makeControl().
enum class Kind { Label, Output, Field, Button, Option, Picture, Frame };

// The bits can be combined, but Heading, DefaultFont and Contact each choose a font and
// makeControl() takes the first it finds in that order.
enum Style : unsigned {
    Plain = 0,
    DefaultFont = 1u << 0, // the window's default font, not bold
    Heading = 1u << 1,     // 13.5 points bold
    Strip = 1u << 2,       // the blue strip under the title
    Contact = 1u << 3,     // bordered, #8080FF, Arial
    Blue = 1u << 4,        // blue button
    Wrap = 1u << 5,        // caption wraps inside its box
    Selected = 1u << 6,    // option button selected at start
};

// The name becomes the widget's object name, by which the constructor finds the fields, results,
// options and buttons. Renaming a row therefore means changing the lookups, TabOrder and
// AccessibleNames with it.
struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height; // twips; a label without size fits its text
    const char* text; // a caption marked for translation, a field's start value or a picture
    unsigned style;
};

// One row per control, in the order the window is described; the tab order
// is set apart below.
constexpr Control Controls[] = {
    // Headings and pictures
    {"Label1", Kind::Label, 0, 0, 10815, 405,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1",
                       "Filtro attivo passa banda del secondo ordine a retroazione positiva, progetto"), Heading},
    {"Label8(1)", Kind::Label, 0, 315, 645, 15, "[dB]", Strip},
    {"Label2", Kind::Label, 0, 420, 3060, 330,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Dati: fo; B; R; RA determinare: C; A; RB"), DefaultFont},
    {"Label3", Kind::Label, 0, 735, 5055, 330,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1",
                       "A= amplificazione a frequenza di centrobanda fo espressa in dB "), DefaultFont},
    {"Label4", Kind::Label, 0, 1050, 4845, 330,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "B= larghezza di banda a -3 dB espressa in Hz"), DefaultFont},
    {"Label6", Kind::Label, 0, 1365, 2955, 330,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "fo = frequenza di centro banda"), DefaultFont},
    {"Image1", Kind::Picture, 90, 1830, 6705, 3480, ":/vorquel/schematic.svg", Plain},
    {"Label5", Kind::Label, 120, 5340, 1185, 285, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Verifica"), Heading},
    {"Label10", Kind::Label, 120, 5700, 4065, 255,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Dati: R;C;RA;RB; f determinare: Vo/Vi in modulo e fase"), DefaultFont},
    {"Label23", Kind::Label, 9780, 7500, 1800, 330, "vorquel@example.org", Contact},

    // Design section: caption, field or result, unit
    {"Label7(2)", Kind::Label, 8370, 540, 0, 0, "fo", Plain},
    {"Text2", Kind::Field, 8880, 510, 2055, 285, "2000", Plain},
    {"Label8(2)", Kind::Label, 11025, 525, 0, 0, "[Hz]", Plain},
    {"Label7(1)", Kind::Label, 8430, 990, 0, 0, "B", Plain},
    {"Text3", Kind::Field, 8880, 945, 2055, 285, "100", Plain},
    {"Label8(3)", Kind::Label, 11025, 1050, 0, 0, "[Hz]", Plain},
    {"Label8(8)", Kind::Label, 8430, 1470, 0, 0, "R", Plain},
    {"Text4", Kind::Field, 8880, 1470, 2055, 285, "10000", Plain},
    {"Label8(11)", Kind::Label, 11070, 1470, 0, 0, "[Ω]", Plain},
    {"Label8(4)", Kind::Label, 8430, 2130, 0, 0, "C", Plain},
    {"Label9", Kind::Output, 8880, 2130, 2055, 300, "", Plain},
    {"Label8(5)", Kind::Label, 11070, 2160, 0, 0, "[F]", Plain},
    {"Label8(10)", Kind::Label, 8430, 2520, 0, 0, "A", Plain},
    {"Label11", Kind::Output, 8880, 2520, 2055, 285, "", Plain},
    {"Label8(13)", Kind::Label, 11025, 2550, 0, 0, "[dB]", Plain},
    {"Label8(0)", Kind::Label, 8400, 2940, 0, 0, "RA", Plain},
    {"Text1", Kind::Field, 8880, 2910, 2055, 285, "10000", Plain},
    {"Label8(7)", Kind::Label, 11040, 2940, 0, 0, "[Ω]", Plain},
    {"Label8(6)", Kind::Label, 8370, 3330, 0, 0, "RB", Plain},
    {"Label16", Kind::Output, 8880, 3300, 2055, 285, "", Plain},
    {"Label8(14)", Kind::Label, 11025, 3300, 0, 0, "[Ω]", Plain},

    // Resistor suggestion box
    {"Image2", Kind::Frame, 7350, 3660, 4455, 1170, "", Plain},
    {"Label15", Kind::Label, 7470, 3750, 4215, 540,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1",
                       "Per assegnare un probabile valore a R, scegliere fo e cliccare su \"dimensiona\""), Wrap},
    {"Command4", Kind::Button, 7440, 4410, 1170, 345, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Dimensiona "), Blue},
    {"Label13", Kind::Label, 8700, 4440, 0, 0, "R", Plain},
    {"Label12", Kind::Output, 9000, 4380, 1965, 330, "", Plain},
    {"Label14", Kind::Label, 11040, 4410, 0, 0, "[Ω]", Plain},

    {"Command1", Kind::Button, 7020, 4920, 915, 375, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Calcola"), Plain},
    {"Command2", Kind::Button, 8160, 4920, 975, 375, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Azzera"), Plain},
    {"Command3", Kind::Button, 9330, 4920, 1095, 375, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Esci"), Plain},

    // Verification section
    {"Label18", Kind::Label, 4410, 5640, 0, 0, "f", Plain},
    {"Text5", Kind::Field, 4740, 5610, 1935, 285, "", Plain},
    {"Label8(9)", Kind::Label, 6750, 5640, 0, 0, "[Hz]", Plain},
    {"Label24", Kind::Label, 4410, 6090, 0, 0, "C", Plain},
    {"Text6", Kind::Field, 4740, 6060, 1965, 285, "", Plain},
    {"Label8(12)", Kind::Label, 6870, 6090, 0, 0, "[F]", Plain},
    {"Label8(15)", Kind::Label, 7560, 5700, 0, 0, "RA", Plain},
    {"Text7", Kind::Field, 8070, 5640, 2025, 285, "", Plain},
    {"Label8(16)", Kind::Label, 10170, 5670, 0, 0, "[Ω]", Plain},
    {"Label8(18)", Kind::Label, 7530, 6090, 0, 0, "RB", Plain},
    {"Text8", Kind::Field, 8070, 6060, 2025, 285, "", Plain},
    {"Label8(17)", Kind::Label, 10170, 6090, 0, 0, "[Ω]", Plain},
    {"Label8(20)", Kind::Label, 1380, 6060, 0, 0, "R", Plain},
    {"Text9", Kind::Field, 1770, 6030, 1995, 285, "", Plain},
    {"Label8(19)", Kind::Label, 3810, 6060, 0, 0, "[Ω]", Plain},
    {"Command5", Kind::Button, 480, 6570, 1005, 435, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Calcola Vo/Vi "), Plain},
    {"Label20", Kind::Label, 1650, 6600, 0, 0, "|Vo/Vi|", Plain},
    {"Label17", Kind::Output, 2370, 6570, 1965, 285, "", Plain},
    {"Label21", Kind::Label, 4800, 6600, 0, 0, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "fase"), Plain},
    {"Label19", Kind::Output, 5340, 6570, 2025, 285, "", Plain},
    {"Label22", Kind::Label, 7500, 6600, 0, 0, "[°]", Plain},

    // Graph controls
    {"Command6", Kind::Button, 330, 7320, 1635, 525,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Grafico di Vo/Vi"), Plain},
    {"Label25", Kind::Label, 2250, 7470, 0, 0, "N", Plain},
    {"Text10", Kind::Field, 2610, 7440, 1695, 285, "1000", Plain},
    {"Label26", Kind::Label, 4350, 7470, 0, 0, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "punti"), Plain},
    {"Option1", Kind::Option, 5430, 7410, 1395, 405, QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Vista in 2fo"), Selected},
    {"Option2", Kind::Option, 7080, 7350, 1965, 495,
     QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Vista panoramica in 20fo"), Plain},
};

// Tab moves in reading order: the design fields top to bottom, the
// suggestion, the buttons, the verification fields, then N and the view.
// Each result follows the button that writes it, so it can be reached and
// copied from the keyboard.
constexpr const char* TabOrder[] = {
    "Text2", "Text3", "Text4", "Text1", "Command4", "Label12", "Command1", "Label9", "Label11", "Label16",
    "Command2", "Command3", "Text5", "Text7", "Text9", "Text6", "Text8", "Command5", "Label17", "Label19",
    "Text10", "Option1", "Option2", "Command6"};

// What a screen reader announces: caption and unit, and the section.
struct Accessible {
    const char* name;
    const char* spoken;
    const char* section;
};
constexpr const char* DesignSection = QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Progetto");
constexpr const char* SuggestionSection = QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Valore suggerito di R");
constexpr const char* VerificationSection = QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Verifica");
constexpr const char* GraphSection = QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Grafico");
// Each name must also stand in Controls, because the constructor uses the widget it finds without
// testing for null. The spoken texts without a translation mark are symbols and units, which read
// the same in any language.
constexpr Accessible AccessibleNames[] = {
    {"Text2", "fo [Hz]", DesignSection},
    {"Text3", "B [Hz]", DesignSection},
    {"Text4", "R [Ω]", DesignSection},
    {"Text1", "RA [Ω]", DesignSection},
    {"Label9", "C [F]", DesignSection},
    {"Label11", "A [dB]", DesignSection},
    {"Label16", "RB [Ω]", DesignSection},
    {"Command1", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Calcola"), DesignSection},
    {"Command2", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Azzera"), DesignSection},
    {"Command3", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Esci"), DesignSection},
    {"Command4", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Dimensiona"), SuggestionSection},
    {"Label12", "R [Ω]", SuggestionSection},
    {"Text5", "f [Hz]", VerificationSection},
    {"Text6", "C [F]", VerificationSection},
    {"Text7", "RA [Ω]", VerificationSection},
    {"Text8", "RB [Ω]", VerificationSection},
    {"Text9", "R [Ω]", VerificationSection},
    {"Command5", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Calcola Vo/Vi"), VerificationSection},
    {"Label17", "|Vo/Vi|", VerificationSection},
    {"Label19", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "fase [°]"), VerificationSection},
    {"Command6", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Grafico di Vo/Vi"), GraphSection},
    {"Text10", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "N punti"), GraphSection},
    {"Option1", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Vista in 2fo"), GraphSection},
    {"Option2", QT_TRANSLATE_NOOP("vorquel::ui::Form1", "Vista panoramica in 20fo"), GraphSection},
};

// Outer size 12105 x 8100 twips less a frame; the height grows to hold the
// bottom row whole.
constexpr int ClientWidthTwips = 12105 - 120;
// The lowest controls, Command6 (7320 + 525) and Option2 (7350 + 495), both end at 7845; the other
// 120 twips are clear space below them.
constexpr int ClientHeightTwips = 7845 + 120;

// Makes the widget for one row as a child of parent, which owns it; the returned pointer is only
// for further use. The row's box is applied by placeLabel() for labels and outputs, and at the end
// of the function for the rest.
QWidget* makeControl(QWidget* parent, const Control& c)
{
    // A field's start value and a picture's resource are no words.
    const bool words = c.kind != Kind::Field && c.kind != Kind::Picture;
    const QString text = words ? Form1::tr(c.text) : QString::fromUtf8(c.text);
    QWidget* w = nullptr;
    switch (c.kind) {
    case Kind::Label:
    case Kind::Output: {
        auto* label = new QLabel(text, parent);
        if (c.style & Heading)
            label->setFont(uiFont(13.5, true));
        else if (c.style & DefaultFont)
            label->setFont(defaultFont());
        else if (c.style & Contact)
            label->setFont([] {
                QFont f = uiFont(8.25, true);
                f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("DejaVu Sans")});
                return f;
            }());
        else
            label->setFont(uiFont(8.25, true));
        label->setWordWrap(c.style & Wrap);
        if (c.style & Contact) {
            // Bordered before it is fitted, with a pixel clear of the border.
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setMargin(1);
        }
        // Font, wrapping and border have to be settled before this call: a row of size 0 by 0 is
        // fitted to its text, and a later change of any of them would leave the fitted box too
        // small or too large.
        placeLabel(label, c.left, c.top, c.width, c.height);
        if (c.kind == Kind::Output) {
            makeBox(label);
        } else if (c.style & Strip) {
            setBackground(label, QColor(0xC0, 0xC0, 0xFF));
        } else if (c.style & Contact) {
            setBackground(label, QColor(0x80, 0x80, 0xFF));
            label->setAlignment(Qt::AlignCenter);
        }
        w = label;
        break;
    }
    case Kind::Field: {
        auto* field = new QLineEdit(text, parent);
        field->setMaxLength(FieldMaxLength);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setFont(uiFont(8.25, true));
        w = field;
        break;
    }
    case Kind::Button: {
        auto* button = new WrapPushButton(text, parent);
        button->setFont(uiFont(8.25, true));
        if (c.style & Blue) {
            QPalette pal = button->palette();
            pal.setColor(QPalette::Button, LightBlue);
            pal.setColor(QPalette::ButtonText, Qt::white);
            button->setPalette(pal);
        }
        w = button;
        break;
    }
    case Kind::Option: {
        auto* option = new WrapRadioButton(text, parent);
        option->setFont(uiFont(8.25, true));
        // Radio buttons under one parent exclude each other, so Option1 and Option2 form a pair
        // simply by sharing the client area. One of them starts selected, so the graph command has
        // a view to draw.
        option->setChecked(c.style & Selected);
        w = option;
        break;
    }
    case Kind::Picture:
        w = new SvgPicture(parent, c.name, text);
        break;
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        w = frame;
        break;
    }
    }
    w->setObjectName(QString::fromLatin1(c.name));
    // Labels and outputs have had their place from placeLabel(). Applying the row's rectangle to
    // them here would shrink a fitted label, whose width and height are 0, to nothing.
    if (c.kind != Kind::Label && c.kind != Kind::Output)
        w->setGeometry(twipsRect(c.left, c.top, c.width, c.height));
    return w;
}

} // namespace

// The start values go in while the controls are made, before textChanged is connected, so filling
// the fields neither greys a result nor reports an edit to the session. The session is a child of
// the window and exists before the connections that use it.
Form1::Form1(QWidget* parent)
    : QWidget(parent), m_session(new Session(this)), m_separator(decimalSeparator())
{
    setUpWindow(this, "Form1", "Vorquel", ClientWidthTwips, ClientHeightTwips, 2130, 1860);
    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    // Takes the window's size as setUpWindow() left it, so it has to follow that call.
    m_clientArea->setFixedSize(size());

    for (const Control& c : Controls)
        makeControl(m_clientArea, c);

    // m_text is indexed by the number in the name, and index 0 is not used. The rest of the class
    // relies on the grouping: 1 to 4 are the design fields, 5 to 9 the verification fields and 10
    // the number of points.
    for (int i = 1; i <= 10; ++i)
        m_text[i] = findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
    m_label9 = findChild<QLabel*>(QStringLiteral("Label9"));
    m_label11 = findChild<QLabel*>(QStringLiteral("Label11"));
    m_label12 = findChild<QLabel*>(QStringLiteral("Label12"));
    m_label16 = findChild<QLabel*>(QStringLiteral("Label16"));
    m_label17 = findChild<QLabel*>(QStringLiteral("Label17"));
    m_label19 = findChild<QLabel*>(QStringLiteral("Label19"));
    m_option1 = findChild<QRadioButton*>(QStringLiteral("Option1"));
    m_option2 = findChild<QRadioButton*>(QStringLiteral("Option2"));

    // Each call puts one widget directly after the one before it, so the chain has to be built
    // from front to back; linking the pairs in another order would break links already made.
    for (std::size_t i = 1; i < std::size(TabOrder); ++i)
        setTabOrder(findChild<QWidget*>(QString::fromLatin1(TabOrder[i - 1])),
                    findChild<QWidget*>(QString::fromLatin1(TabOrder[i])));
    for (const Accessible& a : AccessibleNames) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(a.name));
        w->setAccessibleName(tr(a.spoken));
        w->setAccessibleDescription(tr(a.section));
    }
    // Enter in a field runs the command of its section.
    for (int i = 1; i <= 10; ++i) {
        // Enter in Text4 thus runs command1Click(), in Text9 command5Click() and in Text10
        // command6Click().
        void (Form1::*command)() = i <= 4 ? &Form1::command1Click
                                          : (i <= 9 ? &Form1::command5Click : &Form1::command6Click);
        connect(m_text[i], &QLineEdit::returnPressed, this, command);
    }
    // A result whose fields change after it was computed turns grey until
    // its command runs again: the design's from RA, fo, B and R, the
    // suggestion's from fo, the verification's from its five fields.
    for (int i = 1; i <= 9; ++i) {
        // textChanged is also sent when a command fills a field with a different text, not only
        // when the user types. That is why the commands clear the grey themselves, after the
        // fields their results depend on have been written.
        connect(m_text[i], &QLineEdit::textChanged, this, [this, i] {
            if (i <= 4) {
                markStale({m_label9, m_label11, m_label16}, true);
                m_session->designFieldsEdited();
            } else {
                markStale({m_label17, m_label19}, true);
                // Text5 is the frequency and no part of the circuit: changing it greys the
                // response but leaves the session's circuit and the status alone.
                if (i >= 6)
                    m_session->circuitFieldsEdited();
            }
            if (i == 2)
                markStale(m_label12, true);
            if (i >= 6)
                refreshStatus();
        });
    }

    using Handler = void (Form1::*)();
    // The order must follow the button numbers: entry i is connected to Command i + 1.
    constexpr Handler handlers[] = {&Form1::command1Click, &Form1::command2Click, &Form1::command3Click,
                                    &Form1::command4Click, &Form1::command5Click, &Form1::command6Click};
    for (int i = 0; i < 6; ++i) {
        auto* button = findChild<QPushButton*>(QStringLiteral("Command%1").arg(i + 1));
        connect(button, &QPushButton::clicked, this, handlers[i]);
    }
    // The session asks for the circuit through this function when it needs it, so it gets what the
    // fields hold at that moment; the result is empty when the fields are refused.
    m_session->setCircuitReader([this] { return checkedVerificationCircuit(); });
    connect(m_session, &Session::partsChosen, this, &Form1::partsChosen);
    buildMenus();
}

// Defined here, where the window types are complete: a unique_ptr member can only delete a type
// whose definition is known.
Form1::~Form1() = default;

// Answers through m_state.InputError and not by a return value: 0 for a good number, 1 once the
// message for a missing or bad text has been shown.
void Form1::CheckNumberText(const QString& text, std::string_view missingMessage,
                            std::string_view badMessage)
{
    m_state.InputError = 0;
    switch (CheckNumber(toStd(text))) {
    case TextCheck::Ok:
        return;
    case TextCheck::Missing:
        showMessage(this, missingMessage);
        break;
    case TextCheck::Bad:
        showMessage(this, badMessage);
        break;
    }
    m_state.InputError = 1;
}

// Gives the values in the order the fields are listed, or nothing after one message about the
// refused field. The position of that field in the list serves as index into both rules and
// fields, so the two must be filled in step.
std::optional<std::vector<double>>
Form1::readFields(std::initializer_list<std::pair<QLineEdit*, FieldRule>> fields)
{
    std::vector<std::string> texts;
    std::vector<FieldRule> rules;
    for (const auto& [field, rule] : fields) {
        texts.push_back(toStd(field->text()));
        rules.push_back(rule);
    }
    FieldsRead read = ReadFields(texts, rules);
    if (read.ok()) {
        m_state.InputError = 0;
        // A member of a local is not moved by a plain return, so without std::move the vector
        // would be copied.
        return std::move(read.values);
    }
    // InputError follows CheckNumberText: 1 after a missing or bad text.
    const msg::FieldMessages& refused = rules[read.refused].messages;
    // A refusal for another reason leaves InputError at 0 although nothing is returned. Callers
    // must therefore test the returned optional, not the flag.
    m_state.InputError = read.message == refused.missing || read.message == refused.bad ? 1 : 0;
    // A named object, so that it lives until showMessage() has returned; a temporary would be
    // destroyed before the message appears.
    const FocusAfterMessage focus(fields.begin()[read.refused].first);
    showMessage(this, read.message);
    return std::nullopt;
}

// Makes no check of its own: the commands call it after readFields() has accepted the same text.
double Form1::value(const QLineEdit* field) const
{
    return NumberValue(toStd(field->text()));
}

QString Form1::format(double x, std::string_view code) const
{
    // A value without digits reads as the undefined word of the language in use.
    const std::string text = NumberFormat(x, code, m_separator);
    return text == UndefinedWord ? translated(UndefinedWord) : fromStd(text);
}

// The inputs pass into the verification fields as typed text, so nothing is lost by formatting,
// while the results pass as their displayed text. Writing Text5 to Text9 with new texts greys the
// earlier response through the textChanged handlers, and it stays grey until command5Click() runs.
void Form1::command1Click()
{
    QLineEdit* const* t = m_text;
    if (!readFields({{t[1], {msg::RADesign}}, {t[2], {msg::Fo}}, {t[3], {msg::B}}, {t[4], {msg::RDesign}}}))
        return;

    m_state.Fo = value(t[2]);
    t[5]->setText(t[2]->text());
    const double B = value(t[3]);
    m_state.R = value(t[4]);
    t[9]->setText(t[4]->text());
    m_state.RA = value(t[1]);
    t[7]->setText(t[1]->text());

    const Design design = DesignFilter(m_state.Fo, B, m_state.R, m_state.RA);
    // By this point Fo, R and RA are already in m_state and in the verification fields; RB and the
    // result labels keep their earlier contents.
    if (design.status == DesignStatus::BandTooWide) {
        showMessage(this, msg::BandLimit);
        backToField(t[3]);
        return;
    }
    m_state.RB = design.RB;
    markStale({m_label9, m_label11, m_label16}, false);

    // The field is written only when the label shows a number. The test compares the shown text,
    // so designResultText() and this line must use the same translated word.
    const auto showResult = [this](QLabel* label, double x, QLineEdit* field, bool zeroTested) {
        label->setText(designResultText(x, zeroTested));
        if (field && label->text() != translated(UndefinedWord))
            field->setText(label->text());
    };
    // C is the one result tested for zero, since a C rounded to zero must not reach Text6. A has
    // no verification field and is only shown.
    showResult(m_label9, design.C, t[6], true);
    showResult(m_label11, design.A, nullptr, false);
    showResult(m_label16, m_state.RB, t[8], false);
    // The session receives the numbers as computed, while Text6 and Text8 hold texts rounded to
    // two decimals in the mantissa, so the two can differ slightly.
    m_session->setDesign({{m_state.Fo, B, design.A}, {m_state.R, design.C, m_state.RA, m_state.RB}});
    verificationChanged();
}

QString Form1::designResultText(double x, bool zeroTested) const
{
    // The results go on into fields that NumberValue reads: always a point.
    // A result whose text those fields would refuse (beyond the double
    // range once rounded, or zero where the field tests for zero) shows the
    // word and leaves its field as it was.
    const std::string text = FixDecimalPoint(NumberFormat(x, "000.00E+00", m_separator), m_separator);
    const bool readsBack = std::isfinite(x) && ReadsBackAsNumber(text, zeroTested);
    return readsBack ? fromStd(text) : translated(UndefinedWord);
}

// Empties the texts only; m_state and the graph windows keep what they have. The session hears of
// it through the textChanged signals of the fields that held something.
void Form1::command2Click()
{
    for (int i = 1; i <= 10; ++i)
        m_text[i]->clear();
    for (QLabel* label : {m_label9, m_label16, m_label11, m_label12, m_label17, m_label19})
        label->clear();
    // Has to come last, because clearing the fields has just greyed these labels through the
    // constructor's handlers.
    markStale({m_label9, m_label16, m_label11, m_label12, m_label17, m_label19}, false);
}

// Goes through closeEvent(), so this button asks the same question as closing the window by its
// frame.
void Form1::command3Click()
{
    close();
}

// The question comes before anything is closed: when maybeSave() gives false the event is ignored
// and the main and graph windows all stay open.
void Form1::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    // Closing the main window ends the program, graph windows included.
    if (m_form2)
        m_form2->close();
    // A graph window is made when its view is first drawn, so the pointer is null if that view was
    // never asked for.
    if (m_form3)
        m_form3->close();
    m_workbench->closeAll();
    event->accept();
    // Ends the event loop outright, without depending on whether another window still counts as
    // open.
    QCoreApplication::quit();
}

void Form1::command4Click()
{
    QLineEdit* fo = m_text[2];
    const std::optional<std::vector<double>> read = readFields({{fo, {msg::Fo}}});
    if (!read)
        return;
    // Below the ladder's first step there is nothing to suggest, and
    // nothing changes.
    const double foValue = read->front();
    const std::optional<double> suggested = SuggestedResistor(foValue);
    if (!suggested) {
        showMessage(this, msg::NoSuggestion);
        return;
    }
    // Stored only after both the check and the suggestion have succeeded, so a refusal leaves Fo
    // and R as they were.
    m_state.Fo = foValue;
    m_state.R = *suggested;

    // This code has no decimals, so the text holds no decimal separator and can be copied into
    // Text4 as it stands. A text with decimals would first need its separator turned into a point,
    // as in designResultText().
    m_label12->setText(format(m_state.R, "00E+00"));
    markStale(m_label12, false);
    QLineEdit* r = m_text[4];
    // A changed R greys the design results through the handler of Text4. The suggestion itself
    // stays current, since it depends on fo alone.
    r->setText(m_label12->text());
    QPalette pal = r->palette();
    pal.setColor(QPalette::Text, LightBlue);
    r->setPalette(pal);
}

void Form1::command5Click()
{
    QLineEdit* const* t = m_text;
    // The frequency is checked first, and the || stops there when it is refused, so its message is
    // not followed by one about the circuit.
    if (!readFields({{t[5], {msg::F}}}) || !checkedVerificationCircuit())
        return;

    const double f = value(t[5]);
    // Called for what it leaves in m_state: the C, R and K used next are read from there, so this
    // must come before responseTexts().
    takeVerificationCircuit();

    const auto [magnitude, phase] = responseTexts(f, m_state.C, m_state.R, m_state.K);
    m_label17->setText(magnitude);
    m_label19->setText(phase);
    markStale({m_label17, m_label19}, false);
}

// Works from its arguments and changes no member, so a response can be formatted without
// disturbing m_state. FilterResponse() delivers through its last two arguments.
std::pair<QString, QString> Form1::responseTexts(double f, double C, double R, double K) const
{
    double magnitude = 0;
    double phase = 0;
    FilterResponse(f, C, R, K, magnitude, phase);
    // A pole on the frequency axis (0/0) or a zero numerator and denominator
    // leave no response to show: both labels say so.
    if (!std::isfinite(magnitude) || !std::isfinite(phase)) {
        // One value that is not finite spoils the pair: an infinite magnitude with a phase of 90
        // becomes NaN twice, and format() then gives the undefined word for both.
        magnitude = phase = std::nan("");
    }
    return {format(magnitude, "00.00E+00"), format(phase, "00.00E+00")};
}

// Circuit and number of points are both checked before a window is made or cleared, so a refused
// input leaves the graphs already on screen untouched.
void Form1::command6Click()
{
    if (!checkedVerificationCircuit())
        return;

    const std::optional<double> points = checkedPoints();
    if (!points)
        return;
    const double N = *points;

    if (m_option1->isChecked()) {
        // The window is made once, without a parent, and then kept; later graphs are drawn into
        // the same window.
        if (!m_form2)
            m_form2 = std::make_unique<Form2>();
        drawView(*m_form2, N);
    }
    if (m_option2->isChecked()) {
        if (!m_form3)
            m_form3 = std::make_unique<Form3>();
        drawView(*m_form3, N);
    }
}

std::optional<double> Form1::checkedPoints()
{
    const std::string nText = toStd(m_text[10]->text());
    const double N = NumberValue(nText);
    // Written as a negated range so that NaN is refused too: each comparison with NaN is false,
    // and a test for N <= 0 or N > MaxPoints would let it pass. 0 is refused, MaxPoints itself is
    // accepted, and N is not required to be whole.
    if (CheckNumber(nText) != TextCheck::Ok || !(N > 0 && N <= MaxPoints)) {
        showMessage(this, msg::N);
        backToField(m_text[10]);
        return std::nullopt;
    }
    return N;
}

// Expects fields and N that command6Click() has already checked. The old picture is cleared and
// the readout marked stale first, as both belong to the previous curves.
void Form1::drawView(GraphWindow& window, double N)
{
    window.picture1()->clear();
    window.markReadoutStale();
    const Circuit circuit = takeVerificationCircuit();
    // Replaces the design's fo with the centre frequency of the circuit being drawn, so a graph of
    // edited R or C values is scaled to that circuit and not to Text2.
    m_state.Fo = CentreFrequency(circuit.R, circuit.C);
    // Both views use the same two sample members of m_state, so these belong to no particular
    // window.
    drawGraph(window, circuit, m_state.Fo, N, m_state.GainSamples, m_state.PhaseSamples);
    // The window comes forward with its new curves, also from the taskbar.
    bringForward(&window);
}

} // namespace vorquel::ui
