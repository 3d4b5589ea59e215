// The fixture of the Bode window tests: the window, shown with the default
// design's circuit, its messages caught, and its controls by object name.
#pragma once

#include "circuit.h"
#include "formbode.h"
#include "message.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QtTest>

#include <memory>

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
    }

    QLabel* label(const char* name) const { return m_window->findChild<QLabel*>(QString::fromLatin1(name)); }
    QLineEdit* field(const char* name) const
    {
        return m_window->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QCheckBox* realAmp() const { return m_window->findChild<QCheckBox*>(QStringLiteral("bodeRealAmp")); }
};

} // namespace testing
