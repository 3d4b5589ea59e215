/*
 * Gathers the texts a window shows and picks out those that still look Italian. readableTexts
 * walks the widget tree through addOne and addAction, which write entries of the form "objectName:
 * text". italianAmong strips that label again and judges the rest against the translation sources,
 * accented letters and a word list. The label format therefore ties the two halves together.
 * InEnglish switches the interface language for the length of a scope.
 */
#include "english.h"

#include "language.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <QXmlStreamReader>

namespace vorquel::test {

namespace {

// Blank texts are dropped here, so callers can pass on whatever a getter returns. The first ": "
// is where italianAmong cuts the label off, so an object name must not contain that pair itself.
void add(QStringList& out, const QObject* where, const QString& text)
{
    if (!text.trimmed().isEmpty())
        out << where->objectName() + QStringLiteral(": ") + text;
}

void addAction(QStringList& out, const QAction* action)
{
    add(out, action, action->text());
    // An action with no tool tip of its own returns one derived from its text: "&Open" gives
    // "Open". That copy becomes an empty string, which add drops, so the same words are not listed
    // twice.
    add(out, action, action->toolTip() == QString(action->text()).remove(QLatin1Char('&')) ? QString()
                                                                                          : action->toolTip());
    add(out, action, action->statusTip());
    if (action->menu()) {
        add(out, action->menu(), action->menu()->title());
        // Recursion reaches submenus at any depth.
        for (const QAction* inner : action->menu()->actions())
            addAction(out, inner);
    }
}

void addOne(QStringList& out, const QWidget* w)
{
    add(out, w, w->toolTip());
    add(out, w, w->whatsThis());
    add(out, w, w->accessibleName());
    if (w->isWindow())
        add(out, w, w->windowTitle());
    // These casts are separate tests, not an else chain, because each one adds only what its own
    // class holds.
    if (const auto* label = qobject_cast<const QLabel*>(w))
        add(out, w, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        add(out, w, button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        add(out, w, group->title());
    // Only the placeholder is taken from a line edit; its current contents are not collected.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        add(out, w, edit->placeholderText());
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
        add(out, w, edit->placeholderText());
        add(out, w, edit->toPlainText());
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        add(out, w, edit->toPlainText());
    if (const auto* tabs = qobject_cast<const QTabBar*>(w))
        for (int i = 0; i < tabs->count(); ++i) {
            add(out, w, tabs->tabText(i));
            add(out, w, tabs->tabToolTip(i));
        }
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i)
            add(out, w, combo->itemText(i));
    if (const auto* list = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i)
            add(out, w, list->item(i)->text());
    if (const auto* header = qobject_cast<const QHeaderView*>(w); header && header->model())
        for (int i = 0; i < header->count(); ++i)
            add(out, w, header->model()->headerData(i, header->orientation()).toString());
    if (const auto* table = qobject_cast<const QTableWidget*>(w))
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c)) {
                    add(out, w, item->text());
                    add(out, w, item->toolTip());
                }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(w))
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            for (int c = 0; c < tree->columnCount(); ++c)
                add(out, w, (*it)->text(c));
    for (const QAction* action : w->actions())
        addAction(out, action);
}

// Whole Italian words that English texts do not use.
const QRegularExpression& italianWords()
{
    // Without the Unicode option \b would not count "à" as a letter, and "capacità" followed by a
    // space would have no word boundary to match. The boundaries also keep "con" from matching
    // inside "control".
    static const QRegularExpression words(
        QStringLiteral("\\b(il|lo|gli|di|del|dello|della|delle|dei|degli|nel|nella|alla|alle|dal|dalla|con|"
                       "non|una|uno|che|sono|oppure|valore|valori|calcola|chiudi|annulla|salva|esporta|apri|"
                       "grafico|frequenza|guadagno|tolleranza|tolleranze|prove|circuito|progetto|resistenza|"
                       "capacità|banda|larghezza|fase|modulo|attenzione|errore|nessun|nessuna|migliore|"
                       "seme|finestra|taratura|distinta|componenti|rumore|segnale|massimo|tensione|"
                       "alimentazione|risposta|gradino|impulso|poli|punti|serie|ideale|reale|vista|intera|"
                       "relazione|aiuto|strumenti|nuovo|esci|lingua|verifica|dimensiona|ricalcola|usa|"
                       "questi|questo|centro|uscita|ingresso|amplificatore|prodotto|anello|aperto|circuiti|accettati|"
                       "instabili|stabili|dati|risultati|pagina|grafici|diagramma|commerciali|"
                       "sensibilità|parti|prova|minimo|caso|peggiore|curva|fissa|ritardo|gruppo|"
                       "poli|zeri|treno|onda|cicli|ampiezza|densità|quote|limite|pendenza)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return words;
}

QString withoutMnemonic(QString text)
{
    // Matches an ampersand not followed by another. "&File" becomes "File"; in "R && C" the first
    // is kept and the second removed, giving "R & C".
    static const QRegularExpression single(QStringLiteral("&(?!&)"));
    return text.remove(single).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

QStringList readableTexts(const QWidget* window)
{
    QStringList out;
    // findChildren goes through all descendants but leaves out the window itself, so that is added
    // first. The window must not be null.
    addOne(out, window);
    for (const QWidget* w : window->findChildren<QWidget*>())
        addOne(out, w);
    // An action can be reached both through its menu and through a widget that holds it, which
    // gives identical entries.
    out.removeDuplicates();
    return out;
}

const QStringList& italianSourceTexts()
{
    // Built on the first call and kept for the rest of the run. The order is arbitrary because it
    // comes from a set.
    static const QStringList texts = [] {
        QSet<QString> sources;
        const QDir dir(QStringLiteral(VORQUEL_TRANSLATIONS_DIR));
        for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QXmlStreamReader xml(&file);
            QString source;
            while (!xml.atEnd()) {
                // False means an end tag was met or reading stopped; going round again climbs out
                // one level, until atEnd ends the loop, also after a parse error.
                if (!xml.readNextStartElement())
                    continue;
                if (xml.name() == QLatin1String("source"))
                    source = xml.readElementText();
                else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source)
                    sources.insert(withoutMnemonic(source));
            }
        }
        return QStringList(sources.begin(), sources.end());
    }();
    return texts;
}

QStringList italianAmong(const QStringList& texts, const QStringList& allowed)
{
    static const QRegularExpression letters(QStringLiteral("[àèéìòùÀÈÉÌÒÙ]"));
    QSet<QString> sources;
    for (const QString& s : italianSourceTexts())
        sources.insert(s);
    QStringList italian;
    for (const QString& found : texts) {
        const qsizetype colon = found.indexOf(QStringLiteral(": "));
        // "saveAction: &Salva" has its colon at 10, so the text from 12 on is taken and becomes
        // "Salva".
        const QString text = withoutMnemonic(colon < 0 ? found : found.mid(colon + 2));
        // Entries in allowed must match the whole text, written without label or mnemonic. They
        // override all three tests below.
        if (allowed.contains(text))
            continue;
        if (sources.contains(text) || text.contains(letters) || text.contains(italianWords()))
            italian << found;
    }
    return italian;
}

InEnglish::InEnglish() : installed(ui::useLanguage(ui::Language::English)) {}

InEnglish::~InEnglish()
{
    // Goes back to Italian whatever language was active before, so an inner InEnglish ends English
    // for an outer one too.
    ui::useLanguage(ui::Language::Italian);
}

} // namespace vorquel::test
