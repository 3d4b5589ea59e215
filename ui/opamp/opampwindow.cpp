/*
 * Assembles the window around a derived class's picture and keeps the last accepted settings.
 * Texts come in through setSettings() or the row's entered signal, and both store the numbers
 * before calling refresh(), which reads them through values(). setUp() must run first, since it
 * creates the row they use.
 */
#include "opampwindow.h"

#include "controls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace vorquel::ui {

void OpAmpWindow::setUp(const LogLogPicture& picture, const char* plotName, std::initializer_list<const char*> labels,
                        std::span<const RangeField> fields, const char* closeName)
{
    setWindowIcon(QIcon(QStringLiteral(":/vorquel/vorquel.svg")));
    m_plot = new LogLogPlot(picture, QString::fromLatin1(plotName), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_plot, 1);
    for (const char* name : labels) {
        m_labels.push_back(selectableLabel(name));
        m_labels.back()->setWordWrap(true);
        layout->addWidget(m_labels.back());
    }
    auto* row = new QHBoxLayout;
    m_fields = new FieldRow(fields, row, this);
    row->addStretch(1);
    row->addWidget(closeButton(closeName, nullptr));
    layout->addLayout(row);
    connect(m_fields, &FieldRow::entered, this, &OpAmpWindow::fieldsEntered);
    connect(m_plot, &LogLogPlot::cursorMoved, this, [this](double f) { showReadout(f); });
    // Read without a test, so each default text must pass its own range. refresh() is not called
    // here.
    m_values = *m_fields->values();
}

void OpAmpWindow::setSettings(const Settings& texts)
{
    m_fields->setTexts(texts);
    // Refused texts stay in the row while the last good numbers remain in use.
    if (const auto values = m_fields->values())
        m_values = *values;
    refresh();
}

void OpAmpWindow::fieldsEntered()
{
    std::vector<double> values;
    if (!m_fields->read(this, values))
        return;
    m_values = values;
    refresh();
    // Only typed entry is announced; setSettings() emits nothing.
    emit settingsChanged();
}

} // namespace vorquel::ui
