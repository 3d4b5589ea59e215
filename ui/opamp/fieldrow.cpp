/*
 * Builds a caption and a line edit for each row of a RangeField table and moves their texts in and
 * out. m_edits[i] belongs to m_fields[i], and the loops index both by that pairing. m_fields is a
 * span that owns nothing, so the table must outlive the row. read() and values() run the same
 * check and differ in whether a refusal is reported.
 */
#include "fieldrow.h"

#include "controls.h"
#include "language.h"
#include "message.h"
#include "uitext.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vorquel::ui {

FieldRow::FieldRow(std::span<const RangeField> fields, QBoxLayout* layout, QObject* parent)
    : QObject(parent), m_fields(fields)
{
    for (const RangeField& f : fields) {
        auto* edit = new QLineEdit(QString::fromUtf8(f.defaultText));
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(110);
        edit->setMaxLength(FieldMaxLength);
        edit->setAccessibleName(translated(f.caption));
        layout->addWidget(new QLabel(translated(f.caption)));
        layout->addWidget(edit);
        connect(edit, &QLineEdit::returnPressed, this, &FieldRow::entered);
        m_edits.push_back(edit);
    }
}

FieldTexts FieldRow::texts() const
{
    FieldTexts out;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        out[m_fields[i].name] = toStd(m_edits[i]->text());
    return out;
}

void FieldRow::setTexts(const FieldTexts& texts)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const auto text = texts.find(m_fields[i].name);
        m_edits[i]->setText(text == texts.end() ? QString::fromUtf8(m_fields[i].defaultText) : fromStd(text->second));
    }
}

bool FieldRow::read(QWidget* parent, std::vector<double>& values) const
{
    const FieldTexts all = texts();
    const auto message = ReadRangeTexts(m_fields, all, values);
    if (!message)
        return true;
    // The refused field is found by its message text, so of two rows sharing a message the first
    // would get the focus.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (*message == m_fields[i].message) {
            // Lives across showMessage() and is destroyed on return, after the message has been
            // shown.
            FocusAfterMessage focus(m_edits[i]);
            showMessage(parent, *message);
            return false;
        }
    // Reached when the message is no row's own: it is still shown, with no field to focus.
    showMessage(parent, *message);
    return false;
}

std::optional<std::vector<double>> FieldRow::values() const
{
    std::vector<double> out;
    if (ReadRangeTexts(m_fields, texts(), out))
        return std::nullopt;
    return out;
}

} // namespace vorquel::ui
