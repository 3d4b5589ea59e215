// A row of typed settings made from a RangeField table (opampfields.h): a
// caption and a field for each row, named as the table names it, read back
// as texts and checked in the table's order. The noise and limits views and
// the Bode window's supply use it; Enter in any of its fields emits
// entered().
#pragma once

#include "opampfields.h"

#include <QObject>

#include <span>
#include <vector>

class QBoxLayout;
class QLineEdit;
class QWidget;

namespace vorquel::ui {

class FieldRow : public QObject {
    Q_OBJECT

public:
    // The captions and fields go into layout, one after another.
    FieldRow(std::span<const RangeField> fields, QBoxLayout* layout, QObject* parent);

    FieldTexts texts() const;
    // A name missing from texts takes its default.
    void setTexts(const FieldTexts& texts);
    // The values, or false after the first refused field's message (over
    // parent) with the focus back in that field.
    bool read(QWidget* parent, std::vector<double>& values) const;
    // The values without a message; nullopt when a field is refused.
    std::optional<std::vector<double>> values() const;

signals:
    void entered();

private:
    std::span<const RangeField> m_fields;
    std::vector<QLineEdit*> m_edits;
};

} // namespace vorquel::ui
