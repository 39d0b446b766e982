/*
 * Builds the stylesheet of a chosen skin and finds its pictures, both from an .rcc archive or a
 * plain folder under skinFolder(). setCurrentSkin drives the work: it registers the archive, lets
 * makeUpCSS gather CSS through the folder tree, has fitUserScreen scale the marked sizes, then
 * applies the text and emits skinChanged. makeUpCSS reads m_strSkinRCRoot and extends
 * m_skinResourceFiles, so both must describe the new skin before it runs.
 */
#include "uxSrcMgr.h"

#include "uxProductInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QTextStream>

namespace {

// Deep enough for any skin; stops a walk that a link would make endless.
const int kMaxSkinDepth = 16;

// Offered to the translation tool so skins can have display names.
[[maybe_unused]] const char* const szSkinNames[] = {
    QT_TRANSLATE_NOOP("uxSrcMgr", "BlueStyle"), QT_TRANSLATE_NOOP("uxSrcMgr", "Bright"),
    QT_TRANSLATE_NOOP("uxSrcMgr", "Classical"), QT_TRANSLATE_NOOP("uxSrcMgr", "ClassicGrey"),
    QT_TRANSLATE_NOOP("uxSrcMgr", "Elegance"),  QT_TRANSLATE_NOOP("uxSrcMgr", "Pure"),
    QT_TRANSLATE_NOOP("uxSrcMgr", "Dignified"), QT_TRANSLATE_NOOP("uxSrcMgr", "BlueRhyme"),
    QT_TRANSLATE_NOOP("uxSrcMgr", "Metallic"),  QT_TRANSLATE_NOOP("uxSrcMgr", "Grayish"),
    QT_TRANSLATE_NOOP("uxSrcMgr", "Native")};

QString skinFolder()
{
    return uxSrcMgr::resourcesPath() + "/uxsk";
}

// Compares name with the bare entries of the folder, so case must match even on a file system that
// ignores it, and a name holding a slash never matches.
bool folderHasEntry(const QString& folder, const QString& name)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .contains(name, Qt::CaseSensitive);
}

} // namespace

QStringList uxSrcMgr::installSkins() const
{
    return m_installedSkins;
}

bool uxSrcMgr::isSkinInstalled(const QString& name) const
{
    return m_installedSkins.contains(name, Qt::CaseSensitive);
}

QString uxSrcMgr::preferedSkin() const
{
    return m_installedSkins.isEmpty() ? QString() : m_installedSkins.first();
}

QString uxSrcMgr::currentSkin() const
{
    return m_strCurrentSkin;
}

QString uxSrcMgr::nativeSkinName(const QString& name) const
{
    return QCoreApplication::translate("uxSrcMgr", name.toLatin1().constData());
}

void uxSrcMgr::filterUnallowedSkins()
{
    uxProductInfo* info = uxProductInfo::instance();
    if (!info->filterProductResources())
        return;
    const QStringList allowed = info->allowedSkins();
    // An empty list means no restriction here, so the installed skins all stay.
    if (allowed.isEmpty())
        return;
    // Runs from the end, since removeAt shifts later entries down and a forward loop would skip
    // the one after each removal.
    for (int i = m_installedSkins.size() - 1; i >= 0; --i) {
        if (!allowed.contains(m_installedSkins.at(i), Qt::CaseSensitive))
            m_installedSkins.removeAt(i);
    }
}

void uxSrcMgr::unregisterSkinFiles(const QStringList& files, const QString& root)
{
    // The last registered goes first: makeUpCSS can append archives that lie inside an earlier
    // one, and these are released before their container.
    for (int i = files.size() - 1; i >= 0; --i)
        QResource::unregisterResource(files.at(i), root);
}

void uxSrcMgr::setCurrentSkin(const QString& name)
{
    if (!isSkinInstalled(name))
        return;

    // The new skin is put together beside the old one, which stays in force
    // until the new one is complete.
    const QString oldRoot = m_strSkinRCRoot;
    const QStringList oldFiles = m_skinResourceFiles;

    m_strSkinRCRoot = ":/skin/" + name;
    m_skinResourceFiles.clear();
    const QString rcc = skinFolder() + "/" + name + ".rcc";
    QString dir;
    // An archive wins over a folder of the same name. If it exists but fails to register, the
    // folder is not tried; dir stays empty and the old root and file list are put back.
    if (QFileInfo::exists(rcc)) {
        if (QResource::registerResource(rcc, m_strSkinRCRoot)) {
            m_skinResourceFiles.append(rcc);
            dir = m_strSkinRCRoot;
        }
    } else if (folderHasEntry(skinFolder(), name) && QFileInfo(skinFolder() + "/" + name).isDir()) {
        dir = skinFolder() + "/" + name;
    }
    if (dir.isEmpty()) {
        m_strSkinRCRoot = oldRoot;
        m_skinResourceFiles = oldFiles;
        return;
    }

    QString css;
    makeUpCSS(dir, css);
    css = fitUserScreen(css, getZoomDPI());

    unregisterSkinFiles(oldFiles, oldRoot);
    m_strCurrentSkin = name;
    m_strStyleSheet = css;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(css);
    // Sent last, so a listener that reads currentSkin() or styleSheet() gets the new values.
    // Choosing the current skin again also sends it.
    emit skinChanged(m_strCurrentSkin);
}

QString uxSrcMgr::styleSheet() const
{
    return m_strStyleSheet;
}

void uxSrcMgr::makeUpCSS(const QString& dir, QString& css)
{
    QSet<QString> visited;
    makeUpCSS(dir, css, visited, 0);
}

void uxSrcMgr::makeUpCSS(const QString& dir, QString& css, QSet<QString>& visited, int depth)
{
    const QFileInfo dirInfo(dir);
    // Resource paths are compared as written. For disk paths the canonical form makes two routes
    // to one folder count once, and it is empty when the folder does not exist.
    const QString canonical = dir.startsWith(':') ? dir : dirInfo.canonicalFilePath();
    if (depth > kMaxSkinDepth || canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);

    const QString p = platform();
    const QString v = versionString();
    // Order matters, as later rules override earlier ones of equal weight: public, then skin, then
    // project, each plain file before its platform and version forms. With platform() giving
    // linux, the second name is skin_publiclinux.css.
    const QStringList names = {"skin_public.css",  "skin_public" + p + ".css",  "skin_public" + v + ".css",
                               "skin.css",         "skin_" + p + ".css",        "skin_" + v + ".css",
                               "skin_project.css", "skin_project" + p + ".css", "skin_project" + v + ".css"};
    const QDir folder(dir);
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        if (!entries.contains(name))
            continue;
        QFile file(dir + "/" + name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        // Rebases resource-style paths on this folder: in /s/Blue, url(:/a.png) becomes
        // url(/s/Blue/a.png).
        css += stream.readAll().replace(":/", dir + "/");
    }

    for (const QString& rcc : folder.entryList({"*.rcc"}, QDir::Files, QDir::Unsorted)) {
        const QString path = dir + "/" + rcc;
        QResource::registerResource(path, m_strSkinRCRoot);
        m_skinResourceFiles.append(path);
        // The archive's content is looked for in a folder named up to the first dot: icons.v2.rcc
        // is read from icons below the skin root.
        makeUpCSS(m_strSkinRCRoot + "/" + rcc.section('.', 0, 0), css, visited, depth + 1);
    }

    const QStringList subFolders =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    // Framework goes before its siblings, so that their rules can override it.
    if (subFolders.contains("Framework"))
        makeUpCSS(dir + "/Framework", css, visited, depth + 1);
    for (const QString& sub : subFolders) {
        if (sub != "Framework")
            makeUpCSS(dir + "/" + sub, css, visited, depth + 1);
    }
}

// Replaces {{number}} by the number times zoom, cut to a whole: with zoom 1.25, {{10}}px becomes
// 12px. Text between the braces that is no integer counts as 0.
QString uxSrcMgr::fitUserScreen(const QString& text, double zoom)
{
    QString result;
    int pos = 0;
    while (true) {
        const int open = text.indexOf("{{", pos);
        if (open < 0)
            break;
        const int close = text.indexOf("}}", open + 2);
        const int nextOpen = text.indexOf("{{", open + 2);
        if (close < 0) {
            break;
        }
        if (nextOpen >= 0 && nextOpen < close) {
            // An unmatched "{{" stays as written.
            result += text.midRef(pos, nextOpen - pos);
            pos = nextOpen;
            continue;
        }
        result += text.midRef(pos, open - pos);
        const int n = text.midRef(open + 2, close - open - 2).toInt();
        result += QString::number(static_cast<long long>(n * zoom));
        pos = close + 2;
    }
    result += text.midRef(pos);
    return result;
}

QString uxSrcMgr::platform()
{
    return "linux";
}

QString uxSrcMgr::versionString()
{
    return "_unknown_version";
}

QString uxSrcMgr::systemVersion()
{
    return "_unknown_version";
}

// Returns an empty string when neither source has the picture, which callers take as the sign to
// use their own. An archive without it does not end the search: the folder of the same name is
// tried next.
QString uxSrcMgr::skinPicture(const QString& relative) const
{
    const QString rcc = skinFolder() + "/" + m_strCurrentSkin + ".rcc";
    if (!m_strCurrentSkin.isEmpty()) {
        if (QFileInfo::exists(rcc) && QFileInfo::exists(m_strSkinRCRoot + "/" + relative))
            return m_strSkinRCRoot + "/" + relative;
        const QString onDisk = skinFolder() + "/" + m_strCurrentSkin + "/" + relative;
        if (folderHasEntry(skinFolder(), m_strCurrentSkin) && QFileInfo::exists(onDisk))
            return onDisk;
    }
    return QString();
}

QString uxSrcMgr::applicationLargeIconPath()
{
    const QString skinned = instance()->skinPicture("Framework/appLarge.png");
    return skinned.isEmpty() ? resourcesPath() + "/appLarge.png" : skinned;
}

QString uxSrcMgr::aboutImagePath() const
{
    const QString skinned = skinPicture("Framework/about.png");
    if (!skinned.isEmpty())
        return skinned;
    // If the language is de, about_de.png is preferred over about.png.
    const QString localised = m_strProductResourceRoot + "/about_" + currentLanguage() + ".png";
    return QFileInfo::exists(localised) ? localised : m_strProductResourceRoot + "/about.png";
}

QString uxSrcMgr::previewInitPictruePath() const
{
    const QString skinned = skinPicture("Framework/initpreview.png");
    return skinned.isEmpty() ? m_strProductResourceRoot + "/initpreview.png" : skinned;
}
