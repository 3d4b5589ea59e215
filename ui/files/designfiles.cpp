/*
 * Keeps the window's design, the file it came from and the last saved state in step. Opening reads
 * the file first, then fills the window, hands the sections to their tools and ends in setFile(),
 * which takes the snapshot that isModified() compares with. Saving runs the other way: current()
 * gathers window, kept values and sections, writeTo() checks and writes them, and setFile() renews
 * the snapshot. Commands that would drop the design go through maybeSave() first. A section name
 * lives either in m_sections or in m_unclaimed, so current() can merge both without a clash.
 */
#include "designfiles.h"

#include "filedialogs.h"
#include "message.h"
#include "savedialog.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>


#include <sys/stat.h>

namespace vorquel::ui {

namespace {

const QString RecentKey = QStringLiteral("recentFiles");

// The organisation and program names are the window's own, whatever the
// application calls itself.
struct Settings : QSettings {
    Settings() : QSettings(QStringLiteral("Vorquel"), QStringLiteral("Vorquel")) {}
};

QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The title's placeholder written twice stands for itself, so a name that
// holds "[*]" leaves the modified mark where the title puts it.
QString titleName(const QString& path)
{
    return displayName(path).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// Device and inode are part of the stamp because a file replaced by a rename can keep its size and
// time yet is another file. A failed stat gives five zeros, which changedOnDisk() reads as no
// file.
std::array<long long, 5> stampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
            static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
            static_cast<long long>(info.st_mtim.tv_nsec)};
}

std::string toUtf8(const QString& s)
{
    return s.toStdString();
}

} // namespace

DesignFiles::DesignFiles(Window window, DesignDocument startUp, QObject* parent)
    : QObject(parent), m_window(std::move(window)), m_startUp(std::move(startUp))
{
    // With an empty path setFile() returns before current(), so the window's take function is not
    // called during construction; the widget must already exist, since its title is set.
    setFile({});
}

void DesignFiles::addSection(const std::string& name, SectionSave save, SectionLoad load)
{
    // Texts from the open file come before those of a tool being replaced. The old tool's save has
    // to run before its entry is overwritten below.
    const auto waiting = m_unclaimed.find(name);
    if (waiting != m_unclaimed.end()) {
        load(waiting->second);
        m_unclaimed.erase(waiting);
    } else if (const auto before = m_sections.find(name); before != m_sections.end()) {
        // A tool taking the place of another gets the texts it held.
        if (const SectionTexts texts = before->second.save(); !texts.empty())
            load(texts);
    }
    m_sections[name] = {std::move(save), std::move(load)};
    sectionSettled(name);
}

void DesignFiles::sectionSettled(const std::string& name)
{
    // The open file holds this tool's settings as the tool now reads them
    // (its defaults, when the file was saved before the tool had any), so
    // a tool opened later changes neither the mark nor the question.
    const auto section = m_sections.find(name);
    // With no file open there is no snapshot to adjust. An empty answer leaves the saved texts for
    // this name as they were.
    if (!m_path.isEmpty() && section != m_sections.end()) {
        if (SectionTexts texts = section->second.save(); !texts.empty())
            m_saved.sections[name] = std::move(texts);
    }
    refreshModified();
}

DesignDocument DesignFiles::current() const
{
    // Unclaimed sections go in first, so settings of a tool that was not opened in this session
    // are written back unchanged.
    DesignDocument document = m_window.take();
    document.kept = m_kept;
    document.sections = m_unclaimed;
    // A section with no texts yet (a tool never opened, no file) is left out.
    for (const auto& [name, section] : m_sections)
        if (SectionTexts texts = section.save(); !texts.empty())
            document.sections[name] = std::move(texts);
    return document;
}

bool DesignFiles::isModified() const
{
    // A design without a file never counts as modified, so maybeSave() lets it go without a
    // question.
    return !m_path.isEmpty() && !(current() == m_saved);
}

void DesignFiles::refreshModified()
{
    if (!m_path.isEmpty())
        m_window.widget->setWindowModified(isModified());
}

void DesignFiles::setFile(const QString& path)
{
    m_path = path;
    // The exports start beside the design.
    setDesignFolder(path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    QWidget* w = m_window.widget;
    if (path.isEmpty()) {
        w->setWindowFilePath({});
        w->setWindowTitle(QStringLiteral("Vorquel"));
        w->setWindowModified(false);
        return;
    }
    // The snapshot is taken back from the window, not from the document read, so a value the
    // fields hold in another form does not show as an edit. Window and sections must therefore be
    // filled before setFile() is called.
    m_saved = current();
    w->setWindowFilePath(path);
    w->setWindowTitle(QStringLiteral("%1[*] — Vorquel").arg(titleName(path)));
    w->setWindowModified(false);
    m_stamp = stampOf(path);
}

bool DesignFiles::changedOnDisk() const
{
    const std::array<long long, 5> now = stampOf(m_path);
    // A file that has vanished is not reported as changed: save() then writes it anew without
    // asking.
    return now != std::array<long long, 5>{} && now != m_stamp;
}

void DesignFiles::loadSections(const std::map<std::string, SectionTexts>& sections)
{
    // Leftovers of the previous file go first, or they would be saved into the next one.
    m_unclaimed.clear();
    for (const auto& [name, texts] : sections)
        if (!m_sections.contains(name))
            m_unclaimed[name] = texts;
    static const SectionTexts none;
    for (const auto& [name, section] : m_sections) {
        const auto found = sections.find(name);
        // A tool the file says nothing about is still called, with empty texts, so it hears of the
        // change of design.
        section.load(found == sections.end() ? none : found->second);
    }
}

void DesignFiles::newDesign()
{
    if (!maybeSave())
        return;
    m_window.show(m_startUp);
    // Unknown values belong to the file being left and must not be written into the new design.
    m_kept.clear();
    loadSections({});
    setFile({});
}

void DesignFiles::openDesign()
{
    if (!maybeSave())
        return;
    const QStringList recent = recentFiles();
    // The dialog starts beside the open file, else beside the newest recent one, else in the home
    // folder.
    const QString folder = !m_path.isEmpty() ? QFileInfo(m_path).absolutePath()
                         : !recent.isEmpty() ? QFileInfo(recent.constFirst()).absolutePath()
                                             : QDir::homePath();
    const QString path = askOpenFileName(m_window.widget, folder);
    if (!path.isEmpty())
        openFile(path);
}

bool DesignFiles::openFile(const QString& path)
{
    // The absolute path keeps m_path and the recent list independent of the working folder. The
    // window is touched after the read has succeeded, so a bad file leaves the present design in
    // place.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DesignReadResult result = ReadDesignFile(QFile::encodeName(absolute).constData());
    if (result.problem) {
        showMessage(m_window.widget, QString::fromStdString(DesignErrorMessage(result.problem, toUtf8(displayName(path)))));
        // Other errors keep the entry in the recent list, since the file is still there.
        if (result.problem.error == DesignError::FileMissing)
            removeRecent(absolute);
        return false;
    }
    m_window.show(result.document);
    m_kept = result.document.kept;
    loadSections(result.document.sections);
    setFile(absolute);
    addRecent(absolute);
    return true;
}

bool DesignFiles::save()
{
    if (m_path.isEmpty())
        return saveAs();
    if (changedOnDisk() && !askOverwriteChanged(m_window.widget, displayName(m_path)))
        return false;
    return writeTo(m_path);
}

bool DesignFiles::openNativeFile(const QByteArray& nativePath)
{
    // The decoded name serves for display; the read uses the original bytes, which decoding may
    // not give back.
    const QString shown = QFile::decodeName(nativePath);
    const DesignReadResult result = ReadDesignFile(nativePath.constData());
    if (result.problem) {
        showMessage(m_window.widget, QString::fromStdString(DesignErrorMessage(result.problem, toUtf8(displayName(shown)))));
        return false;
    }
    m_window.show(result.document);
    loadSections(result.document.sections);
    setFile({});
    showMessage(m_window.widget, tr("Il nome del file \"%1\" non è un testo UTF-8 valido: il progetto è "
                                    "aperto senza nome e \"Salva\" chiederà dove salvarlo.")
                                     .arg(displayName(shown)));
    return true;
}

bool DesignFiles::saveAs()
{
    QString suggestion = m_path;
    if (suggestion.isEmpty()) {
        const QStringList recent = recentFiles();
        const QString folder = recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.constFirst()).absolutePath();
        suggestion = QDir(folder).filePath(tr("filtro.vorquel"));
    }
    const QString path = askSaveFileName(m_window.widget, suggestion);
    return !path.isEmpty() && writeTo(QFileInfo(path).absoluteFilePath());
}

bool DesignFiles::writeTo(const QString& path)
{
    const std::string name = toUtf8(displayName(path));
    const DesignDocument document = current();
    // A design that does not pass the check stops here, before the file on disk is touched.
    if (const DesignProblem problem = CheckDesign(document)) {
        showMessage(m_window.widget, QString::fromStdString(SaveErrorMessage(SaveError::TooLong, problem.where, name)));
        return false;
    }
    const std::string text = WriteDesign(document);
    SaveFailure failure;
    const bool written = saveFile(
        path,
        [&](QIODevice& device) {
            // A short write counts as a failure, so a partly written text is not taken for a saved
            // design.
            const auto size = static_cast<qint64>(text.size());
            return device.write(text.data(), size) == size;
        },
        failure);
    if (!written) {
        const SaveError error = failure.kind == SaveFailure::Full             ? SaveError::Full
                              : failure.kind == SaveFailure::Denied           ? SaveError::Denied
                              : failure.kind == SaveFailure::NotRegularFile   ? SaveError::NotRegularFile
                                                                              : SaveError::Failed;
        showMessage(m_window.widget, QString::fromStdString(SaveErrorMessage(error, {}, name)));
        return false;
    }
    // Reached after a successful write alone: after a failure the old snapshot and stamp stay, and
    // the design still counts as modified.
    setFile(path);
    addRecent(path);
    return true;
}

bool DesignFiles::maybeSave()
{
    if (!isModified())
        return true;
    switch (askSaveChanges(m_window.widget, displayName(m_path))) {
    case SaveChoice::Save:
        // A cancelled name dialog or a failed write returns false here, which stops the caller
        // from dropping the design.
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

QStringList DesignFiles::recentFiles() const
{
    Settings settings;
    QStringList list = settings.value(RecentKey).toStringList();
    // Stored settings may hold empty or surplus entries; they are dropped on reading, so callers
    // see at most eight paths.
    list.removeAll(QString());
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    return list;
}

void DesignFiles::addRecent(const QString& path)
{
    QStringList list = recentFiles();
    // Removing before prepending moves a known path to the front instead of listing it twice. With
    // eight other paths stored, the list grows to nine and the oldest goes.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    Settings settings;
    settings.setValue(RecentKey, list);
    emit recentFilesChanged();
}

void DesignFiles::removeRecent(const QString& path)
{
    QStringList list = recentFiles();
    if (list.removeAll(path) == 0)
        return;
    Settings settings;
    settings.setValue(RecentKey, list);
    emit recentFilesChanged();
}

} // namespace vorquel::ui
