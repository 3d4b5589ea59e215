// The window tests in English, shared by the tolerance and the
// standard-values windows' tests: the program in English while a guard
// lives, with the plain libraries' texts marked (their English is the
// common translation file's), what a control shows, the Italian a window
// still holds of its own, and the labels cut where they stand.
#pragma once

#include "english.h"
#include "language.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTranslator>

#include <algorithm>

namespace testing {

// The plain libraries' texts (context "vorquel": the fields' captions, the
// messages) have their English in the common translation file; here they
// come back with this mark, which tells a text shown through translated()
// from one shown as it is.
inline const QString LibraryMark = QStringLiteral("[vorquel] ");

class LibraryTexts : public QTranslator {
public:
    LibraryTexts() { QCoreApplication::installTranslator(this); }
    ~LibraryTexts() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "vorquel") == 0 ? LibraryMark + QString::fromUtf8(source) : QString();
    }
};

// The program in English while it lives (the libraries' texts marked),
// then in Italian again.
struct English {
    const bool installed = vorquel::ui::useLanguage(vorquel::ui::Language::English);
    LibraryTexts libraries;
    ~English() { vorquel::ui::useLanguage(vorquel::ui::Language::Italian); }
};

// What a control shows: a button's or label's text, a combo box's items
// or a tab widget's titles joined by "|", else the window title.
inline QString shownText(const QWidget* w)
{
    QStringList items;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    else if (const auto* t = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i)
            items << t->tabText(i);
    else
        return w->windowTitle();
    return items.join(QLatin1Char('|'));
}

// What the control named `name` in window shows (the window's title for
// its own name).
inline QString shownText(const QWidget* window, const QString& name)
{
    const QWidget* control = name == window->objectName() ? window : window->findChild<QWidget*>(name);
    return control ? shownText(control) : QStringLiteral("<no control %1>").arg(name);
}

// The texts of the window still Italian, but for those of the libraries
// (marked) and of the widgets named in `others`, whose texts other folders
// translate.
inline QStringList italianLeft(const QWidget* window, const QStringList& others)
{
    QStringList mine;
    for (const QString& entry : vorquel::test::readableTexts(window))
        if (!entry.contains(LibraryMark) && !others.contains(entry.section(QStringLiteral(": "), 0, 0)))
            mine << entry;
    return vorquel::test::italianAmong(mine);
}

// The labels of the window shown now narrower than their text.
inline QStringList cutLabels(const QWidget* window)
{
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap())
            continue;
        int widest = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (label->width() < widest + 2 * label->margin() + 2 * label->frameWidth())
            cut << QStringLiteral("%1 \"%2\": %3 px for %4").arg(label->objectName(), label->text())
                       .arg(label->width()).arg(widest);
    }
    return cut;
}

} // namespace testing
