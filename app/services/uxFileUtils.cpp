#include "uxFileUtils.h"

#include "KernelPath.h"
#include "uxFileDialogModel.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kMountInfoPath[] = "/proc/self/mountinfo";
const char kSysBlockPath[] = "/sys/block";
// SCSI peripheral type of CD, DVD and Blu-ray drives.
const char kScsiTypeRom[] = "5";

uxFileUtils::ChooserHook g_chooserHook = nullptr;
QString g_mountTablePath;
QString g_sysBlockRoot;

QString pathOr(const QString& set, const char* variable, const char* system)
{
    if (!set.isEmpty())
        return set;
    const QString fromEnvironment = QFile::decodeName(qgetenv(variable));
    return fromEnvironment.isEmpty() ? QString::fromLatin1(system) : fromEnvironment;
}

QString firstOf(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

// A click beside the name completer's list closes the list and goes on to
// what it was aimed at, so one click on Choose chooses. Qt hands such a
// press on only later, after the click's release went to the closed list:
// the button was pressed but never clicked.
class CompleterClickPassing : public QObject
{
public:
    explicit CompleterClickPassing(QFileDialog* chooser) : m_chooser(chooser)
    {
        for (QCompleter* completer : chooser->findChildren<QCompleter*>()) {
            QAbstractItemView* list = completer->popup();
            list->setAttribute(Qt::WA_NoMouseReplay);
            m_lists << list;
        }
        // Before the completer's own filter on its list, which eats the press.
        qApp->installEventFilter(this);
    }
    ~CompleterClickPassing() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            return onPress(watched, static_cast<QMouseEvent*>(event));
        if (event->type() == QEvent::MouseButtonRelease && m_aimed)
            return onRelease(watched, static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    bool onPress(QObject* watched, QMouseEvent* press)
    {
        QWidget* list = listOf(watched);
        if (!list || !list->isVisible() || list->rect().contains(list->mapFromGlobal(press->globalPos())))
            return false;
        list->hide();
        // Within the chooser only: the windows behind it take no input.
        QWidget* target = QApplication::widgetAt(press->globalPos());
        if (target && target->window() == m_chooser && target->isEnabled()) {
            m_aimed = target;
            send(target, QEvent::MouseButtonPress, press);
        }
        return true;
    }

    // Qt sends the release to the list's window, or to the chooser's which
    // drops it as it saw no press: either way it is the pressed widget's.
    bool onRelease(QObject* watched, QMouseEvent* release)
    {
        if (!watched->isWindowType())
            return false;
        const QPointer<QWidget> target = m_aimed;
        m_aimed = nullptr;
        send(target, QEvent::MouseButtonRelease, release);
        return true;
    }

    QWidget* listOf(QObject* watched) const
    {
        for (QWidget* list : m_lists) {
            if (watched == list ||
                (watched->isWindowType() && watched == static_cast<QObject*>(list->windowHandle())))
                return list;
        }
        return nullptr;
    }

    void send(QWidget* target, QEvent::Type type, const QMouseEvent* from)
    {
        if (!target)
            return;
        QMouseEvent aimed(type, target->mapFromGlobal(from->globalPos()),
                          m_chooser->mapFromGlobal(from->globalPos()), from->screenPos(), from->button(),
                          from->buttons(), from->modifiers(), from->source());
        QApplication::sendEvent(target, &aimed);
    }

    QFileDialog* m_chooser;
    QList<QWidget*> m_lists;
    QPointer<QWidget> m_aimed;
};

// The names typed in quotes into the name field, as Qt reads the field.
QStringList quotedNames(const QString& text)
{
    QStringList names;
    const QStringList parts = text.split(QLatin1Char('"'));
    for (int i = 1; i < parts.size(); i += 2)
        names << parts.at(i);
    return names;
}

// Qt selects the rows of the names typed in quotes as they are typed, and
// compares the rows it had selected with the typed names in its own
// model's terms, which the rows of the chooser's proxy model never equal:
// each keystroke turned the rows already named off again, and Return took
// whichever were left. After Qt's turn, the rows are the names typed.
void selectTypedNames(QFileDialog* chooser)
{
    auto* field = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = chooser->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!field || !list)
        return;
    QObject::connect(field, &QLineEdit::textChanged, chooser, [chooser, field, list](const QString& text) {
        auto* proxy = qobject_cast<QAbstractProxyModel*>(chooser->proxyModel());
        auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
        QItemSelectionModel* selection = list->selectionModel();
        // Qt's own rule: only what the user types, not the names Qt writes
        // into the field for rows clicked in the list.
        if (!files || !selection || !field->hasFocus() || !text.contains(QLatin1Char('"')))
            return;
        QItemSelection named;
        for (const QString& name : quotedNames(text)) {
            const QModelIndex row =
                proxy->mapFromSource(files->index(chooser->directory().absoluteFilePath(name)));
            if (row.isValid())
                named.select(row, row);
        }
        selection->select(named, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

// The folder typed into the name field, to be walked as the kernel does.
// Qt answers with the entry its model holds for the text, and once the model
// has listed the folder that holds a link it takes "link/.." for that folder.
QStringList typedAsWalked(const QFileDialog& dialog, const QStringList& chosen)
{
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (chosen.size() != 1 || !field || field->text().isEmpty())
        return chosen;
    const QString typed = dialog.directory().absoluteFilePath(field->text());
    if (typed != chosen.first() && QDir::cleanPath(typed) == QDir::cleanPath(chosen.first()) &&
        QFileInfo(typed).isDir())
        return {typed};
    return chosen;
}

// Qt's own chooser, with sizes and dates in the program's language and
// opened large enough for its columns.
QStringList runChooser(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       QFileDialog::FileMode mode, QFileDialog::AcceptMode accept,
                       QFileDialog::Options options = QFileDialog::Options())
{
    QFileDialog dialog(parent, caption, dir, uxFileUtils::dialogFilter(filter));
    dialog.setOptions(options);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setProxyModel(new uxFileDialogModel(&dialog));
    selectTypedNames(&dialog);
    const CompleterClickPassing clicks(&dialog);
    // Size, type and date as wide as what they show, the rest to the names.
    if (auto* list = dialog.findChild<QTreeView*>()) {
        list->header()->setSectionResizeMode(uxFileDialogModel::NameColumn, QHeaderView::Stretch);
        for (int column :
             {uxFileDialogModel::SizeColumn, uxFileDialogModel::TypeColumn, uxFileDialogModel::DateColumn})
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const QScreen* screen =
        parent && parent->window()->screen() ? parent->window()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog.resize(uxFileUtils::chooserSize(dialog.sizeHint(), screen->availableGeometry().size()));
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return typedAsWalked(dialog, dialog.selectedFiles());
}

// The mount table writes blank, tab, newline and backslash as \ooo.
QString unescapeMountField(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
            bool ok = false;
            const int v = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

// Links are followed for paths that exist, so /cdrom finds /media/cdrom0.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

bool entryListHas(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return false;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return entries.contains(name, Qt::CaseSensitive);
}

} // namespace

QString uxFileUtils::makeOSLikePath(const QString& path)
{
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString uxFileUtils::kernelPath(const QString& path)
{
    return QFile::decodeName(KernelPath::Of(QFile::encodeName(path).toStdString()).c_str());
}

bool uxFileUtils::isFolderPathWritable(const QString& folder)
{
    QString probe = folder + "/1.temp";
    for (int n = 0; QFileInfo::exists(probe) || QFileInfo(probe).isSymLink(); ++n)
        probe = folder + "/" + QString("1(%1).temp").arg(n);
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly))
        return false;
    const bool written = file.write("1234567890") == 10 && file.flush();
    file.close();
    const bool removed = file.remove();
    return written && removed;
}

QString uxFileUtils::getCDVolumeName(const QString&)
{
    return QString();
}

int uxFileUtils::getDeviceIDFromVolumePath(const QString& path)
{
    return volumeIdForPath(parseMountInfo(readMountTable()), resolved(path));
}

bool uxFileUtils::isDVDDiscInDriver(const QString& folder)
{
    return entryListHas(folder, "VIDEO_TS");
}

bool uxFileUtils::isBDDiscInDriver(const QString& folder)
{
    return entryListHas(folder, "BDMV") || entryListHas(folder, "BDAV");
}

bool uxFileUtils::getCDDrivers(QStringList& list)
{
    list = opticalMountPoints(parseMountInfo(readMountTable()), sysBlockRoot());
    return !list.isEmpty();
}

bool uxFileUtils::isCDDriver(const QString& path)
{
    QStringList mounts;
    if (!getCDDrivers(mounts) || path.isEmpty())
        return false;
    const QString p = cleanAbsolute(resolved(path));
    for (const QString& m : mounts) {
        if (isPathOnMount(p, m))
            return true;
    }
    return false;
}

QString uxFileUtils::getTempDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

bool uxFileUtils::getMacOSVersion(int& major, int& minor, int& bugfix)
{
    major = minor = bugfix = 0;
    return true;
}

bool uxFileUtils::isCurMacOSSupportBookmark()
{
    return false;
}

bool uxFileUtils::isCurMacOSSupportSandbox()
{
    return false;
}

bool uxFileUtils::createMacBookmarkData(const QString&, QByteArray&)
{
    return false;
}

bool uxFileUtils::accessMacBookmarkData(const QByteArray&, bool)
{
    return false;
}

QString uxFileUtils::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    if (g_chooserHook)
        return firstOf(g_chooserHook(caption, dir, filter));
    return firstOf(
        runChooser(parent, caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen));
}

QStringList uxFileUtils::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    if (g_chooserHook)
        return g_chooserHook(caption, dir, filter);
    return runChooser(parent, caption, dir, filter, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString uxFileUtils::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    if (g_chooserHook)
        return firstOf(g_chooserHook(caption, dir, QString()));
    return firstOf(runChooser(parent, caption, dir, QString(), QFileDialog::Directory,
                              QFileDialog::AcceptOpen,
                              QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks));
}

void uxFileUtils::setChooserHook(ChooserHook hook)
{
    g_chooserHook = hook;
}

QString uxFileUtils::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    if (g_chooserHook)
        return firstOf(g_chooserHook(caption, dir, filter));
    return firstOf(runChooser(parent, caption, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave));
}

QSize uxFileUtils::chooserSize(const QSize& hint, const QSize& available)
{
    const QSize wanted = hint.expandedTo(QSize(900, 560));
    return wanted.boundedTo(available * 3 / 4).expandedTo(hint.boundedTo(available));
}

QString uxFileUtils::dialogFilter(const QString& filter)
{
    // Qt takes the text inside the last parentheses, or the whole entry
    // without them, and splits it at blanks only.
    static const QRegularExpression labelled(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList entries = filter.split(QStringLiteral(";;"));
    for (QString& entry : entries) {
        const QRegularExpressionMatch match = labelled.match(entry);
        const QString patterns = match.hasMatch() ? match.captured(2) : entry;
        const QString joined = patterns.split(separators, Qt::SkipEmptyParts).join(QLatin1Char(' '));
        entry = match.hasMatch() ? match.captured(1) + QLatin1Char('(') + joined + QLatin1Char(')') : joined;
    }
    return entries.join(QStringLiteral(";;"));
}

QStringList uxFileUtils::getOpenFileOrDirectory(bool chooseFiles, bool multiple, const QString& caption,
                                                const QString& dir, const QString& filter)
{
    const QString start = (dir.isEmpty() || dir == ".") ? QDir::homePath() : dir;
    if (!chooseFiles) {
        const QString folder = getExistingDirectory(nullptr, caption, start);
        return folder.isEmpty() ? QStringList() : QStringList(folder);
    }
    if (multiple)
        return getOpenFileNames(nullptr, caption, start, filter);
    const QString file = getOpenFileName(nullptr, caption, start, filter);
    return file.isEmpty() ? QStringList() : QStringList(file);
}

QVector<uxFileUtils::MountEntry> uxFileUtils::parseMountInfo(const QByteArray& text)
{
    // id parent major:minor root mount-point options [optional...] - fstype source super-options
    QVector<MountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        const int sep = f.indexOf("-");
        if (f.size() < 6 || sep < 6 || sep + 2 >= f.size())
            continue;
        bool ok = false;
        MountEntry e;
        e.id = f[0].toInt(&ok);
        if (!ok || e.id <= 0)
            continue;
        e.mountPoint = unescapeMountField(f[4]);
        e.fsType = unescapeMountField(f[sep + 1]);
        e.source = unescapeMountField(f[sep + 2]);
        if (!e.mountPoint.startsWith('/'))
            continue;
        mounts.append(e);
    }
    return mounts;
}

bool uxFileUtils::isPathOnMount(const QString& path, const QString& mountPoint)
{
    if (path.isEmpty() || mountPoint.isEmpty())
        return false;
    QString m = mountPoint;
    while (m.size() > 1 && m.endsWith('/'))
        m.chop(1);
    if (m == "/")
        return path.startsWith('/');
    return path == m || (path.startsWith(m) && path.at(m.size()) == '/');
}

int uxFileUtils::volumeIdForPath(const QVector<MountEntry>& mounts, const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QString p = cleanAbsolute(path);
    int best = 0;
    int bestLength = 0;
    // Later entries shadow earlier ones mounted at the same place.
    for (const MountEntry& e : mounts) {
        if (e.mountPoint.size() <= 1 || !isPathOnMount(p, e.mountPoint))
            continue;
        if (e.mountPoint.size() >= bestLength) {
            best = e.id;
            bestLength = e.mountPoint.size();
        }
    }
    return best;
}

bool uxFileUtils::isOpticalDevice(const QString& source, const QString& sysBlockRoot)
{
    if (!source.startsWith("/dev/"))
        return false;
    const QFileInfo info(source);
    const QString name = QFileInfo(info.exists() ? info.canonicalFilePath() : source).fileName();
    if (name.isEmpty() || name.contains('/'))
        return false;
    if (name.startsWith("sr") || name.startsWith("scd")) {
        bool ok = false;
        name.mid(name.startsWith("sr") ? 2 : 3).toInt(&ok);
        if (ok)
            return true;
    }
    QFile type(sysBlockRoot + "/" + name + "/device/type");
    if (!type.open(QIODevice::ReadOnly))
        return false;
    return type.read(16).trimmed() == kScsiTypeRom;
}

QStringList uxFileUtils::opticalMountPoints(const QVector<MountEntry>& mounts, const QString& sysBlockRoot)
{
    QStringList list;
    for (const MountEntry& e : mounts) {
        if (isOpticalDevice(e.source, sysBlockRoot) && !list.contains(e.mountPoint))
            list.append(e.mountPoint);
    }
    return list;
}

QByteArray uxFileUtils::readMountTable()
{
    QFile file(mountTablePath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString uxFileUtils::sysBlockRoot()
{
    return pathOr(g_sysBlockRoot, "VC_SYS_BLOCK", kSysBlockPath);
}

QString uxFileUtils::mountTablePath()
{
    return pathOr(g_mountTablePath, "VC_MOUNT_TABLE", kMountInfoPath);
}

void uxFileUtils::setMountTablePath(const QString& path)
{
    g_mountTablePath = path;
}

void uxFileUtils::setSysBlockRoot(const QString& path)
{
    g_sysBlockRoot = path;
}

bool uxFileUtils::openNoFollow(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    flags |= (mode & QIODevice::Append) ? O_APPEND : O_TRUNC;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0600);
    if (fd < 0)
        return false;
    if (!file.open(fd, mode | QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
