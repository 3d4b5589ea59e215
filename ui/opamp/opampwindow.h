// OpAmpWindow, what the Rumore and Segnale massimo windows share: a
// ToolWindow with a log-log plot on top, a column of selectable figure
// lines under it, and a row of typed settings (opampfields.h) with
// "Chiudi". The settings are the row's texts; Enter in the row reads them
// with their messages and, when they pass, the window refreshes and says
// its settings changed. FormNoise and FormLimits set it up from their
// constructors and draw in refresh().
#pragma once

#include "fieldrow.h"
#include "loglogplot.h"
#include "toolwindow.h"

#include <initializer_list>
#include <span>
#include <vector>

class QLabel;

namespace vorquel::ui {

class OpAmpWindow : public ToolWindow {
    Q_OBJECT

public:
    Settings settings() const override { return m_fields->texts(); }
    void setSettings(const Settings& texts) override;

protected:
    explicit OpAmpWindow(QWidget* parent) : ToolWindow(parent) {}

    // Builds the window: `picture` painted by a plot named `plotName`, a
    // label for each name, the settings' row and a "Chiudi" named closeName.
    void setUp(const LogLogPicture& picture, const char* plotName, std::initializer_list<const char*> labels,
               std::span<const RangeField> fields, const char* closeName);

    LogLogPlot* plot() const { return m_plot; }
    QLabel* label(std::size_t i) const { return m_labels[i]; }
    // The settings as last read: NaN for an empty text that may be empty.
    const std::vector<double>& values() const { return m_values; }

    virtual void refresh() = 0;
    virtual void showReadout(double f) = 0;

private:
    void fieldsEntered();

    FieldRow* m_fields = nullptr;
    LogLogPlot* m_plot = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<double> m_values;
};

} // namespace vorquel::ui
