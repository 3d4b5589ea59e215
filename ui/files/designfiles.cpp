#include "designfiles.h"

#include "filedialogs.h"
#include "message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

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

std::string toUtf8(const QString& s)
{
    return s.toStdString();
}

// The file's bytes, refused before reading when it is not a readable
// regular file or is over the size limit.
DesignReadResult readDesignFile(const QString& path)
{
    const auto refused = [](DesignError error) {
        DesignReadResult result;
        result.problem.error = error;
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return refused(DesignError::FileMissing);
    if (info.isDir())
        return refused(DesignError::Folder);
    if (!info.isFile())
        return refused(DesignError::NotRegularFile); // a pipe or a device would never end
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(DesignError::Unreadable);
    const auto limit = static_cast<qint64>(MaxDesignFileBytes);
    if (file.size() > limit)
        return refused(DesignError::TooLarge);
    // One byte more than allowed tells a file that grew since it was measured.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(DesignError::Unreadable);
    if (bytes.size() > limit)
        return refused(DesignError::TooLarge);
    return ReadDesign(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

DesignFiles::DesignFiles(Window window, DesignDocument startUp, QObject* parent)
    : QObject(parent), m_window(std::move(window)), m_startUp(std::move(startUp))
{
    setFile({});
}

void DesignFiles::addSection(const std::string& name, SectionSave save, SectionLoad load)
{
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
}

DesignDocument DesignFiles::current() const
{
    DesignDocument document = m_window.take();
    document.sections = m_unclaimed;
    // A section with no texts yet (a tool never opened, no file) is left out.
    for (const auto& [name, section] : m_sections)
        if (SectionTexts texts = section.save(); !texts.empty())
            document.sections[name] = std::move(texts);
    return document;
}

bool DesignFiles::isModified() const
{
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
    QWidget* w = m_window.widget;
    if (path.isEmpty()) {
        w->setWindowFilePath({});
        w->setWindowTitle(QStringLiteral("Vorquel"));
        w->setWindowModified(false);
        return;
    }
    m_saved = current();
    w->setWindowFilePath(path);
    w->setWindowTitle(QStringLiteral("%1[*] — Vorquel").arg(displayName(path)));
    w->setWindowModified(false);
}

void DesignFiles::loadSections(const std::map<std::string, SectionTexts>& sections)
{
    m_unclaimed.clear();
    for (const auto& [name, texts] : sections)
        if (!m_sections.contains(name))
            m_unclaimed[name] = texts;
    static const SectionTexts none;
    for (const auto& [name, section] : m_sections) {
        const auto found = sections.find(name);
        section.load(found == sections.end() ? none : found->second);
    }
}

void DesignFiles::newDesign()
{
    if (!maybeSave())
        return;
    m_window.show(m_startUp);
    loadSections({});
    setFile({});
}

void DesignFiles::openDesign()
{
    if (!maybeSave())
        return;
    const QStringList recent = recentFiles();
    const QString folder = !m_path.isEmpty() ? QFileInfo(m_path).absolutePath()
                         : !recent.isEmpty() ? QFileInfo(recent.constFirst()).absolutePath()
                                             : QDir::homePath();
    const QString path = askOpenFileName(m_window.widget, folder);
    if (!path.isEmpty())
        openFile(path);
}

bool DesignFiles::openFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const DesignReadResult result = readDesignFile(absolute);
    if (result.problem) {
        showMessage(m_window.widget, QString::fromStdString(DesignErrorMessage(result.problem, toUtf8(displayName(path)))));
        if (result.problem.error == DesignError::FileMissing)
            removeRecent(absolute);
        return false;
    }
    m_window.show(result.document);
    loadSections(result.document.sections);
    setFile(absolute);
    addRecent(absolute);
    return true;
}

bool DesignFiles::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool DesignFiles::saveAs()
{
    QString suggestion = m_path;
    if (suggestion.isEmpty()) {
        const QStringList recent = recentFiles();
        const QString folder = recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.constFirst()).absolutePath();
        suggestion = QDir(folder).filePath(QStringLiteral("filtro.vorquel"));
    }
    const QString path = askSaveFileName(m_window.widget, suggestion);
    return !path.isEmpty() && writeTo(QFileInfo(path).absoluteFilePath());
}

bool DesignFiles::writeTo(const QString& path)
{
    const std::string name = toUtf8(displayName(path));
    const DesignDocument document = current();
    if (const DesignProblem problem = CheckDesign(document)) {
        showMessage(m_window.widget, QString::fromStdString(SaveErrorMessage(SaveError::TooLong, problem.where, name)));
        return false;
    }
    const std::string text = WriteDesign(document);
    // QSaveFile writes beside the target and renames over it at commit, so
    // a failure leaves the old file as it was. Its commit renames even after
    // the buffered bytes failed to reach the disk (a full disk, a size
    // limit): the bytes are flushed and checked here first.
    QSaveFile file(path);
    const auto size = static_cast<qint64>(text.size());
    const bool written = file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size && file.flush()
        && file.error() == QFileDevice::NoError && file.commit();
    if (!written) {
        // Qt reports a refused folder or file as a failure to open: ask them.
        const QFileInfo target(path);
        const bool denied = file.error() == QFileDevice::PermissionsError
            || (target.dir().exists() && !QFileInfo(target.absolutePath()).isWritable())
            || (target.exists() && !target.isWritable());
        const SaveError error = file.error() == QFileDevice::ResourceError ? SaveError::Full
                              : denied                                     ? SaveError::Denied
                                                                           : SaveError::Failed;
        file.cancelWriting();
        showMessage(m_window.widget, QString::fromStdString(SaveErrorMessage(error, {}, name)));
        return false;
    }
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
    list.removeAll(QString());
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    return list;
}

void DesignFiles::addRecent(const QString& path)
{
    QStringList list = recentFiles();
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
