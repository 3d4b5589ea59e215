// The design held by the main window as a file: "Nuovo", "Apri…", "Salva",
// "Salva con nome…", the list of recent files and the question before
// changes are dropped.
//
// DesignFiles knows the window only through two functions it is given:
// take the fields and the view as they stand, and put a design into them;
// its messages go through showMessage() (message.h). It reads and writes with designfile.h's plain reader and
// writer, asks through filedialogs.h, writes atomically with QSaveFile, and
// keeps the window's title ("NAME[*] — Vorquel", or "Vorquel" with no file)
// and modified mark. Tool windows add a section each for their settings.
// The recent files are kept with QSettings under "Vorquel"/"Vorquel".
#pragma once

#include "designfile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace vorquel::ui {

class DesignFiles : public QObject {
    Q_OBJECT

public:
    struct Window {
        QWidget* widget = nullptr; // parent of the dialogs; its title shows the file
        std::function<DesignDocument()> take;                     // fields and view, no sections
        std::function<void(const DesignDocument&)> show;          // into the fields, results cleared
    };
    using SectionSave = std::function<SectionTexts()>;
    using SectionLoad = std::function<void(const SectionTexts&)>;

    static constexpr int MaxRecentFiles = 8;

    // `startUp` is the design "Nuovo" puts back.
    DesignFiles(Window window, DesignDocument startUp, QObject* parent = nullptr);

    // A tool's settings under `name`; see Form1::addFileSection.
    void addSection(const std::string& name, SectionSave save, SectionLoad load);
    // The section's tool has just been made and reads its settings as it
    // will from now on: the open file counts as holding them so.
    void sectionSettled(const std::string& name);

    void newDesign();
    void openDesign();
    // Opens without asking first; false after the file's message, with the
    // window unchanged.
    bool openFile(const QString& path);
    // The same for a name in the system's own bytes that is no valid text
    // (not UTF-8): the design opens without a file, and says so, so that
    // "Salva" asks for a name instead of writing under a garbled one.
    bool openNativeFile(const QByteArray& nativePath);
    bool save();
    bool saveAs();
    // True when the design may be dropped: no file, no change, saved, or
    // the person chose "Non salvare".
    bool maybeSave();

    QString filePath() const { return m_path; }
    bool isModified() const;
    // Brings the modified mark up to date; the window calls it on each edit.
    void refreshModified();
    QStringList recentFiles() const;

signals:
    void recentFilesChanged();

private:
    DesignDocument current() const;
    bool writeTo(const QString& path);
    void loadSections(const std::map<std::string, SectionTexts>& sections);
    void setFile(const QString& path);
    // Whether the file on disk is no longer the one last opened or saved.
    bool changedOnDisk() const;
    void addRecent(const QString& path);
    void removeRecent(const QString& path);

    struct Section {
        SectionSave save;
        SectionLoad load;
    };

    Window m_window;
    DesignDocument m_startUp;
    std::map<std::string, Section> m_sections;
    // Sections of the open file that no tool has claimed yet: kept for the
    // tool that registers later and written back on save.
    std::map<std::string, SectionTexts> m_unclaimed;
    std::map<std::string, std::string> m_kept; // the open file's values this version does not know
    QString m_path;
    DesignDocument m_saved;
    // The file as last opened or saved: device, inode, size, modification time.
    std::array<long long, 5> m_stamp{};
};

} // namespace vorquel::ui
