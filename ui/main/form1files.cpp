// Form1's menu bar, and the window seen as a design: the ten field texts and
// the view, taken for a file and put back from one.
#include "form1.h"

#include "designfile.h"
#include "designfiles.h"
#include "language.h"
#include "look.h"
#include "message.h"
#include "uitext.h"
#include "workbench.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace vorquel::ui {

namespace {

// The texts are marked with QT_TR_NOOP where they are written.
QAction* addMenuAction(QMenu* menu, const char* name, const char* text, QKeySequence key = {})
{
    // Form1::tr is named in full because this is a free function; the texts are translated under
    // that class's name.
    QAction* action = menu->addAction(Form1::tr(text));
    action->setObjectName(QString::fromLatin1(name));
    // The default key is an empty sequence, which leaves the action without a shortcut.
    action->setShortcut(key);
    return action;
}

QMenu* addMenu(QWidget* parent, const char* name, const char* title)
{
    // The parent owns the menu but does not show it: the caller still has to insert it with
    // addMenu.
    auto* menu = new QMenu(Form1::tr(title), parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

// The session, the client area, the ten fields and both option buttons must exist before this
// runs: takeDesign reads the fields and the view at once, and the layout and connections use the
// rest.
void Form1::buildMenus()
{
    DesignFiles::Window window;
    window.widget = this;
    window.take = [this] { return takeDesign(); };
    window.show = [this](const DesignDocument& design) { showDesign(design); };
    // The design passed here is the window's content at this moment, before anyone has edited it.
    m_files = new DesignFiles(std::move(window), takeDesign(), this);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = addMenu(bar, "menuFile", QT_TR_NOOP("&File"));
    connect(addMenuAction(file, "actionNew", QT_TR_NOOP("&Nuovo"), QKeySequence::New), &QAction::triggered, m_files,
            &DesignFiles::newDesign);
    connect(addMenuAction(file, "actionOpen", QT_TR_NOOP("&Apri…"), QKeySequence::Open), &QAction::triggered, m_files,
            &DesignFiles::openDesign);
    m_recentMenu = addMenu(file, "menuRecent", QT_TR_NOOP("Apri &recenti"));
    m_recentMenu->setToolTipsVisible(true);
    // The actions are made once, as many as the list can hold, and stay for the window's life;
    // fillRecentMenu only relabels, shows or hides them.
    for (int i = 1; i <= DesignFiles::MaxRecentFiles; ++i) {
        QAction* recent = m_recentMenu->addAction(QString());
        recent->setObjectName(QStringLiteral("actionRecent%1").arg(i));
        connect(recent, &QAction::triggered, this, [this, recent] {
            // The path is copied before maybeSave, because saving can change the recent list, and
            // fillRecentMenu would then give this action another file's path.
            const QString path = recent->data().toString();
            if (m_files->maybeSave())
                m_files->openFile(path);
        });
    }
    file->addMenu(m_recentMenu);
    file->addSeparator();
    connect(addMenuAction(file, "actionSave", QT_TR_NOOP("&Salva"), QKeySequence::Save), &QAction::triggered, m_files,
            &DesignFiles::save);
    connect(addMenuAction(file, "actionSaveAs", QT_TR_NOOP("Salva &con nome…"), QKeySequence::SaveAs), &QAction::triggered,
            m_files, &DesignFiles::saveAs);
    file->addSeparator();
    connect(addMenuAction(file, "actionExportSpice", QT_TR_NOOP("Esporta netlist &SPICE…")), &QAction::triggered, this,
            &Form1::exportSpice);
    connect(addMenuAction(file, "actionReport", QT_TR_NOOP("&Relazione PDF…")), &QAction::triggered, this, &Form1::saveReport);
    file->addSeparator();
    // Quitting goes through close, and so through closeEvent, like the window's own close button.
    connect(addMenuAction(file, "actionQuit", QT_TR_NOOP("&Esci"), QKeySequence::Quit), &QAction::triggered, this, &QWidget::close);
    bar->addMenu(file);

    m_toolsMenu = addMenu(bar, "menuTools", QT_TR_NOOP("&Strumenti"));
    bar->addMenu(m_toolsMenu);
    // Made before the separator, so that tool actions added during its construction stand above
    // the ngspice check.
    m_workbench = new Workbench(*m_session, *m_files, m_toolsMenu, this);
    m_toolsMenu->addSeparator();
    connect(addMenuAction(m_toolsMenu, "actionCheckSpice", QT_TR_NOOP("Verifica con &ngspice")), &QAction::triggered, this,
            &Form1::checkSpice);

    QMenu* help = addMenu(bar, "menuHelp", QT_TR_NOOP("&Aiuto"));
    connect(addMenuAction(help, "actionAbout", QT_TR_NOOP("&Informazioni su Vorquel")), &QAction::triggered, this,
            &Form1::aboutVorquel);
    // Each language by its own name; the choice takes effect at the next start.
    QMenu* language = addMenu(help, "menuLanguage", QT_TR_NOOP("&Lingua"));
    help->addMenu(language);
    auto* languages = new QActionGroup(language);
    // The stored choice is ticked, which may differ from the language the windows speak now.
    const Language chosen = chosenLanguage();
    for (const auto& [name, text, choice] : {std::tuple{"actionLanguageItalian", "Italiano", Language::Italian},
                                             std::tuple{"actionLanguageEnglish", "English", Language::English}}) {
        QAction* action = language->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(choice == chosen);
        // A QActionGroup is exclusive by default, so ticking one language clears the other.
        languages->addAction(action);
        // The handler keeps its own copy of choice, since the loop's tuples are gone by the time
        // it runs. It listens to triggered, which setChecked does not emit, so ticking the stored
        // choice above stores nothing.
        connect(action, &QAction::triggered, this, [this, choice = choice] { chooseLanguage(choice); });
    }
    bar->addMenu(help);
    // The button the bar shows when its menus do not fit.
    for (QToolButton* more : bar->findChildren<QToolButton*>())
        more->setAccessibleName(tr("Altri menu"));

    // Under the client area, the status bar: a line in red while the
    // verification fields hold a circuit that oscillates, empty otherwise.
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    // The window has a fixed size, so a grip would have nothing to resize.
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusMessage"));
    m_status->setFont(uiFont(8.25, true));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(m_status, LightRed);
    status->addWidget(m_status, 1);
    // The height is fixed from the font, with 6 pixels to spare: a hint of 13 gives 19. The window
    // therefore keeps its size when a warning comes or goes.
    status->setFixedHeight(m_status->sizeHint().height() + 6);

    // The bar above, the client area below at its fixed size and the status
    // bar under it: the window is exactly the three together.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(m_clientArea);
    layout->addWidget(status);
    // The layout holds the window at its size hint, so it can be neither stretched nor shrunk.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The first filling is done by hand, because the signal is connected only on the next line.
    fillRecentMenu();
    connect(m_files, &DesignFiles::recentFilesChanged, this, &Form1::fillRecentMenu);
    for (int i = 1; i <= 10; ++i)
        connect(m_text[i], &QLineEdit::textChanged, m_files, &DesignFiles::refreshModified);
    // One connection is enough for the two views: the buttons exclude each other, so Option1
    // toggles on a change in either direction.
    connect(m_option1, &QRadioButton::toggled, m_files, &DesignFiles::refreshModified);
}

void Form1::fillRecentMenu()
{
    const QStringList recent = m_files->recentFiles();
    const QList<QAction*> actions = m_recentMenu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* action = actions[i];
        // Actions beyond the end of the list are hidden and keep their old text and path, which
        // nobody can trigger from the menu.
        action->setVisible(i < recent.size());
        if (i >= recent.size())
            continue;
        QString name = QFileInfo(recent[i]).fileName();
        // The number becomes the access key, and an ampersand in the name is doubled to show as
        // itself: a first file a&b gives "&1 a&&b". The name is inserted last, so a percent sign
        // followed by a digit in it is not taken for a placeholder.
        action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setToolTip(QDir::toNativeSeparators(recent[i]));
        // The click handler reads the path from here; the visible text holds only the file name.
        action->setData(recent[i]);
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void Form1::aboutVorquel()
{
    // Label23 must already exist under this window with exactly this object name, as the result is
    // used without a null test.
    const QString contact = findChild<QLabel*>(QStringLiteral("Label23"))->text();
    showMessage(this, tr("Vorquel %1\n"
                         "Progetto e verifica di un filtro attivo passa banda del secondo ordine "
                         "a retroazione positiva.\n\n"
                         "Licenza: GNU General Public License, versione 3 o successiva.\n"
                         "Contatto: %2\n"
                         "Qt %3")
                          .arg(QStringLiteral(VORQUEL_VERSION), contact, QString::fromLatin1(qVersion())));
}

void Form1::chooseLanguage(Language language)
{
    // Said whenever the windows speak another language than the one chosen.
    storeLanguageChoice(language);
    // With the windows in Italian, choosing English stores it and shows the note; going back to
    // Italian stores that and says nothing, as nothing will change at the next start.
    if (language != currentLanguage())
        showMessage(this, tr("La lingua scelta sarà usata dal prossimo avvio di Vorquel."));
}

bool Form1::maybeSave()
{
    return m_files->maybeSave();
}

void Form1::addFileSection(const std::string& name, FileSectionSave save, FileSectionLoad load)
{
    m_files->addSection(name, std::move(save), std::move(load));
}

void Form1::refreshModified()
{
    m_files->refreshModified();
}

bool Form1::openFile(const QString& path)
{
    return m_files->openFile(path);
}

DesignDocument Form1::takeDesign() const
{
    DesignDocument design;
    // m_text is indexed from 1 and the document from 0, so Text1 goes to texts[0] and Text10 to
    // texts[9]; showDesign uses the same shift.
    for (int i = 1; i <= 10; ++i)
        design.texts[i - 1] = toStd(m_text[i]->text());
    design.view = m_option2->isChecked() ? DesignView::TwentyFo : DesignView::TwoFo;
    return design;
}

void Form1::showDesign(const DesignDocument& design)
{
    // Each setText emits textChanged, so refreshModified also runs while the fields are still a
    // mixture of the old design and the new.
    for (int i = 1; i <= 10; ++i)
        m_text[i]->setText(fromStd(design.texts[i - 1]));
    (design.view == DesignView::TwentyFo ? m_option2 : m_option1)->setChecked(true);
    // The results shown belong to the previous texts, so they are cleared and not recomputed. An
    // empty Label12 also keeps the suggested resistor out of the report.
    for (QLabel* label : {m_label9, m_label16, m_label11, m_label12, m_label17, m_label19})
        label->clear();
    // R's suggested colour belongs to the design it was suggested for.
    m_text[4]->setPalette(QPalette());
}

} // namespace vorquel::ui
