// The "Distinta componenti" section of the tolerance window: the bill of
// materials (export/bom.h) of the circuit the person picks - the analysed
// verification circuit, or the nearest or best standard row of the last
// design in the chosen series - with the trimming plan put into it by "Usa
// questo piano", exported as CSV ("Esporta distinta (CSV)…") and given to
// the report.
//
// Object names: bomRow, bomResistors, bomCapacitors, bomTable (one row a
// line, columns as the CSV's), bomExport, bomTrimNote.
#pragma once

#include "bom.h"
#include "report.h"
#include "standard.h"

#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vorquel::ui {

class BomPanel : public QWidget {
    Q_OBJECT

public:
    enum Row { Verified, Nearest, Best };

    explicit BomPanel(QWidget* parent = nullptr);

    // The analysed circuit and its tolerances; a new circuit drops the trim.
    void setCircuit(const Parts& parts, const Tolerances& tolerance);
    // The last design, for the nearest and best rows; nothing: only the circuit.
    void setDesign(const std::optional<StandardRow>& ideal, const Targets& targets);
    void setTrim(const std::optional<BomTrim>& trim);
    void setAmplifier(const std::string& name);

    // The lines as shown; empty before a circuit.
    const std::vector<BomLine>& lines() const { return m_lines; }
    // The CSV of the lines (a point as separator).
    std::string csv() const;
    void exportCsv();

    std::optional<ReportBlock> reportBlock() const;

private:
    void refresh();
    Parts chosenParts() const;
    BomInput input() const;

    std::string m_separator;
    std::optional<Parts> m_circuit;
    Tolerances m_tolerance;
    std::optional<StandardRow> m_ideal;
    Targets m_targets;
    std::optional<BomTrim> m_trim;
    std::string m_amplifier;
    std::vector<BomLine> m_lines;

    QComboBox* m_row = nullptr;
    QComboBox* m_resistors = nullptr;
    QComboBox* m_capacitors = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_trimNote = nullptr;
    QPushButton* m_export = nullptr;
};

} // namespace vorquel::ui
