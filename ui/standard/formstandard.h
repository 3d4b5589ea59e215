// FormStandard, "Valori commerciali": the last design rebuilt from parts one
// can buy. Three rows - the ideal parts, each part at its nearest standard
// value, and the best standard combination - each with what that circuit
// really gives (fo, B, A, Q) and its errors against the design's targets;
// an oscillating row keeps its fo and says "instabile" for B, A and Q. A
// line under the rows says what the search for the best row went through.
//
// Every successful "Calcola" comes through setDesign() (from the session's
// last design, once the window follows one); the rows come from
// model/standard.h and are only formatted here. "Usa questi valori" sends
// a row's parts as texts that NumberValue reads back to the same values;
// the session asks Form1 to put them into its verification fields.
// reportSection() gives the rows, as shown, to the PDF report.
#pragma once

#include "circuit.h"
#include "toolwindow.h"
#include "standard.h"

#include <QString>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace vorquel::ui {

class FormStandard : public ToolWindow {
    Q_OBJECT

public:
    explicit FormStandard(QWidget* parent = nullptr);

    // The targets (fo, B typed; A computed) and the designed parts.
    void setDesign(const Targets& targets, const Circuit& designed);
    bool hasDesign() const { return m_design.has_value(); }

    // The session's last design, and "Usa questi valori" into its
    // verification fields.
    void follow(Session& session) override;

    // The series, the three rows and the sensitivity as the window shows
    // them; nothing before a design.
    std::optional<ReportSection> reportSection() const override;

    // The numbers behind the rows shown: 0 ideal, 1 nearest, 2 best.
    const StandardRow& shownRow(int row) const { return m_rows[row]; }

    // A value as a text NumberValue reads back exactly: "1.05E+04",
    // whatever the regional setting.
    static QString exactText(double x);

signals:
    // R, C, RA, RB of the chosen row, as exactText() writes them.
    void partsChosen(const QString& R, const QString& C, const QString& RA, const QString& RB);

private:
    enum Row { Ideal, Nearest, Best, Rows };

    void refresh();
    void showRow(Row row, const StandardRow& values);
    // What the search for the best row went through, in one sentence.
    void showSearch(const StandardSearch& covered);
    void useRow(Row row);
    ESeries resistorSeries() const;
    ESeries capacitorSeries() const;

    struct Design {
        Targets targets;
        StandardRow ideal;
    };
    std::optional<Design> m_design;
    StandardRow m_rows[Rows];
    std::string m_separator;

    QLabel* m_prompt = nullptr;
    QComboBox* m_resistors = nullptr;
    QComboBox* m_capacitors = nullptr;
    QLabel* m_sensitivity = nullptr;
    QLabel* m_search = nullptr;
    QPushButton* m_use[Rows] = {};
};

} // namespace vorquel::ui
