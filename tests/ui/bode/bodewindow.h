// The fixture of the Bode window tests: the window, shown with the default
// design's circuit, its messages caught, and its controls by object name;
// and the window in English, with the texts that other folders make for it.
#pragma once

#include "circuit.h"
#include "formbode.h"
#include "language.h"
#include "message.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <memory>
#include <utility>

namespace testing {

// The default design as the verification fields show it.
inline const vorquel::Circuit Designed{10000, 1.1254e-8, 10000, 29293};

class BodeWindowTest : public QObject {
protected:
    std::unique_ptr<vorquel::ui::FormBode> m_window;
    QStringList m_messages;

    // For init() and cleanup().
    void openWindow()
    {
        m_messages.clear();
        vorquel::ui::setMessageSink([this](const QString& m) { m_messages << m; });
        m_window = std::make_unique<vorquel::ui::FormBode>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->setCircuit(Designed);
    }
    void closeWindow()
    {
        m_window.reset();
        vorquel::ui::setMessageSink({});
        if (std::exchange(m_english, false))
            vorquel::ui::useLanguage(vorquel::ui::Language::Italian);
    }

    QLabel* label(const char* name) const { return m_window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) const
    {
        return m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QCheckBox* realAmp() const { return m_window->findChild<QCheckBox*>(QStringLiteral("bodeRealAmp")); }

    // The window made again in English, which lasts until closeWindow().
    void reopenInEnglish()
    {
        m_window.reset();
        QVERIFY(vorquel::ui::useLanguage(vorquel::ui::Language::English));
        m_english = true;
        openWindow();
    }

    // The readable texts ("name: text") the window shows that other
    // folders make and translate: the shared close button, the supply's
    // caption and field (the op-amp fields) and the amplifier library's
    // names in the amplifier box (all but its last item, "Personalizzato").
    QStringList foreignTexts() const
    {
        QStringList texts;
        const auto add = [&texts](const QWidget* w, const QString& text) {
            texts << w->objectName() + QStringLiteral(": ") + text;
        };
        const auto* close = m_window->findChild<QPushButton*>(QStringLiteral("bodeClose"));
        add(close, close->text());
        QLineEdit* supply = field("bodeSupply");
        for (const QString& text : {supply->toolTip(), supply->accessibleName(), supply->placeholderText()})
            if (!text.isEmpty())
                add(supply, text);
        if (const QLabel* caption = captionBefore(supply->parentWidget()->layout(), supply))
            add(caption, caption->text());
        const auto* model = m_window->findChild<QComboBox*>(QStringLiteral("bodeAmplifierModel"));
        for (int i = 0; i + 1 < model->count(); ++i)
            add(model, model->itemText(i));
        return texts;
    }

private:
    // The label just before a widget in the layout that holds it.
    static const QLabel* captionBefore(const QLayout* layout, const QWidget* widget)
    {
        for (int i = 0; layout && i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == widget)
                return i > 0 ? qobject_cast<const QLabel*>(layout->itemAt(i - 1)->widget()) : nullptr;
            if (const QLabel* found = captionBefore(item->layout(), widget))
                return found;
        }
        return nullptr;
    }

    bool m_english = false;
};

} // namespace testing
