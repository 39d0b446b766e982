/*
 * Finds the installation's files and the user's folders, and reads the product files for the rest
 * of the program. The shared object is made on first use; its constructor scans the Resources
 * folder once, which fixes the product root and the skin and language lists that other methods
 * work from. Product texts pass through readInfoFile, which takes plain XML or deciphers an .info
 * file with the key from productKey. A path override or a key set by hand counts only for what is
 * computed after it.
 */
#include "uxSrcMgr.h"

#include "DES.h"
#include "ProductKey.h"
#include "uxBoundedXml.h"
#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QResource>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>

// Guarded by resourcesInstanceMutex() in instance() and release(); while it is null, the next
// instance() call creates the object and scans anew.
uxSrcMgr* uxSrcMgr::m_pInstance = nullptr;
QString uxSrcMgr::m_strCurrentSkin;
QString uxSrcMgr::m_strSkinRCRoot;

namespace {

const char kProductKeyOrganisation[] = "VConv";
const char kProductKeyApplication[] = "ProductFiles";
const char kProductKeySetting[] = "Product/DESKey";
// Product files are a few KiB; anything far larger is not one.
const qint64 kMaxInfoFileSize = 16 * 1024 * 1024;

// A function-local static is built on first use, so the override can be set at start-up without
// depending on the order of static initialisation. Empty means the default folder.
QString& resourcesOverride()
{
    static QString path;
    return path;
}

QMutex& resourcesInstanceMutex()
{
    static QMutex mutex;
    return mutex;
}

QString ensureDir(const QString& dir)
{
    if (!dir.isEmpty() && !QFileInfo(dir).isDir())
        QDir().mkpath(dir);
    return dir;
}

QString readText(const QString& path, const char* codec)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    // Without a codec QTextStream keeps its default, the locale's, so the result then depends on
    // the user's system unless a byte order mark decides it.
    if (codec)
        stream.setCodec(codec);
    return stream.readAll();
}

} // namespace

uxSrcMgr::uxSrcMgr(QObject* parent) : QObject(parent)
{
    scan();
}

uxSrcMgr::~uxSrcMgr()
{
    // The translators are ours; resource files stay registered.
    for (QTranslator* t : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

uxSrcMgr* uxSrcMgr::instance()
{
    QMutexLocker locker(&resourcesInstanceMutex());
    if (!m_pInstance)
        m_pInstance = new uxSrcMgr;
    return m_pInstance;
}

void uxSrcMgr::release()
{
    QMutexLocker locker(&resourcesInstanceMutex());
    delete m_pInstance;
    m_pInstance = nullptr;
}

void uxSrcMgr::setResourcesPathOverride(const QString& path)
{
    resourcesOverride() = path;
}

QString uxSrcMgr::resourcesPath()
{
    const QString base = resourcesOverride().isEmpty()
                             ? QCoreApplication::applicationDirPath() + "/../Resources"
                             : resourcesOverride();
    // cleanPath folds the dots by text alone: /opt/app/bin/../Resources becomes
    // /opt/app/Resources.
    return QDir::cleanPath(QDir(base).absolutePath());
}

void uxSrcMgr::scan()
{
    const QString res = resourcesPath();
    const QString cfg = res + "/cfg";
    const QString skins = res + "/uxsk";
    const QString langs = res + "/i18n";

    // A compiled cfg.data wins over the loose files in cfg; whichever root is chosen, the same
    // relative paths are appended to it later.
    if (QFileInfo::exists(cfg + "/cfg.data")) {
        QResource::registerResource(cfg + "/cfg.data", "/product");
        m_strProductResourceRoot = ":/product";
    } else {
        m_strProductResourceRoot = cfg;
    }

    const QDir skinDir(skins);
    if (skinDir.exists()) {
        // Compiled skins come first, in no sorted order, then folders by name; a skin present in
        // both forms is listed twice.
        for (const QFileInfo& f : skinDir.entryInfoList({"*.rcc"}, QDir::Files, QDir::Unsorted))
            m_installedSkins.append(f.completeBaseName());
        m_installedSkins += skinDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    const QDir langDir(langs);
    if (langDir.exists()) {
        const QFileInfoList rcc = langDir.entryInfoList({"*.rcc"}, QDir::Files, QDir::Unsorted);
        for (const QFileInfo& f : rcc)
            m_installedLanguages.append(f.completeBaseName());
        // Language folders count only when there is no .rcc file at all; unlike skins, the two
        // forms are not mixed.
        if (rcc.isEmpty())
            m_installedLanguages = langDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
}

QString uxSrcMgr::productResourceRoot() const
{
    return m_strProductResourceRoot;
}

double uxSrcMgr::getZoomDPI()
{
    return 1.0;
}

QString uxSrcMgr::profileFilePath() const
{
    return resourcesPath() + "/cfg" + "/profile.data";
}

QString uxSrcMgr::profileIconsPath() const
{
    return m_strProductResourceRoot + "/profile/icons";
}

QString uxSrcMgr::profileUserGroupFilePath() const
{
    return productDataDir() + "/user_profile.data";
}

QString uxSrcMgr::profileRecentUsedGroupFilePath() const
{
    return productDataDir() + "/recent_profile.data";
}

QString uxSrcMgr::convertOutputLogPath() const
{
    return productDataDir() + "/uxlog.txt";
}

QString uxSrcMgr::previewAudioPicturePath() const
{
    return m_strProductResourceRoot + "/audiopreview.png";
}

QString uxSrcMgr::splashScreenImagePath(const QString& lang)
{
    const QString localised = resourcesPath() + "/splashscreen_" + lang + ".png";
    return QFileInfo::exists(localised) ? localised : resourcesPath() + "/splashscreen.png";
}

QString uxSrcMgr::applicationIconPath()
{
    const QString png = resourcesPath() + "/app.png";
    return QFileInfo::exists(png) ? png : resourcesPath() + "/app.ico";
}

QString uxSrcMgr::productDataDir() const
{
    return ensureDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString uxSrcMgr::productTempDir() const
{
    return ensureDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
}

QString uxSrcMgr::testOutputDir() const
{
    // Debug copies are made only where the user created this folder, and it
    // is the user's own, never a shared one like /tmp.
    const QString base =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vconv_zoom";
    const QString dir = base + "/" + uxProductInfo::instance()->productNativeName();
    if (QFileInfo(base).isDir())
        QDir().mkpath(dir);
    // The path is returned even when the folder was not made, so a caller has to look whether it
    // exists.
    return dir;
}

QString uxSrcMgr::conversionLogDir() const
{
    return ensureDir(productDataDir() + "/testlog");
}

void uxSrcMgr::publishConversionLogDir() const
{
    qputenv("VC_CONVERT_LOG_DIR", QFile::encodeName(conversionLogDir()));
}

bool uxSrcMgr::setProductKey(const QByteArray& key)
{
    // A refused key leaves the earlier one in force.
    if (key.size() < int(DES::KeyLength))
        return false;
    m_productKey = key;
    return true;
}

QByteArray uxSrcMgr::productKey() const
{
    if (!m_productKey.isEmpty())
        return m_productKey;
    uxSettings::setAsideIfUndecodable(kProductKeyOrganisation, kProductKeyApplication);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, kProductKeyOrganisation,
                    kProductKeyApplication);
    const QByteArray stored = store.value(kProductKeySetting).toByteArray();
    // The setting is read afresh on each call that gets this far; a missing or short value falls
    // back to the built-in key.
    return stored.size() >= int(DES::KeyLength) ? stored : QByteArray(ProductKey::kBuiltin);
}

QString uxSrcMgr::decipherInfoContent(const QByteArray& data, const QByteArray& key, const QString& closing)
{
    // The cipher works on blocks of 8 bytes, so the length is rounded up: 13 bytes give (13 + 7) /
    // 8 = 2 blocks, a 16-byte buffer whose last 3 bytes are zeroed below.
    const long count = long((data.size() + 7) / 8);
    QByteArray buffer = data;
    buffer.resize(int(count * 8));
    for (int i = data.size(); i < buffer.size(); ++i)
        buffer[i] = '\0';
    DES des;
    if (!des.decrypt(std::string_view(key.constData(), std::size_t(key.size())),
                     reinterpret_cast<unsigned char*>(buffer.data()), count))
        return QString();
    // The text ends at the first zero byte, which drops the padding.
    const int zero = buffer.indexOf('\0');
    QString text = QString::fromUtf8(zero < 0 ? buffer : buffer.left(zero));
    // Bytes left after the closing tag would spoil the XML, so the text is cut at the first
    // closing tag and the tag put back; a text without one gets it appended.
    if (!text.endsWith(closing)) {
        const int at = text.indexOf(closing);
        if (at >= 0)
            text.truncate(at);
        text += closing;
    }
    return text;
}

QString uxSrcMgr::readInfoFile(const QString& stem, const QString& closing) const
{
    const QString info = m_strProductResourceRoot + "/" + stem + ".info";
    const QString xml = m_strProductResourceRoot + "/" + stem + ".xml";
    // The .xml is looked at only when no .info exists; an .info that cannot be read gives an empty
    // text, not the .xml.
    if (!QFileInfo::exists(info))
        return QFileInfo::exists(xml) ? readText(xml, "UTF-8") : QString();
    QFile file(info);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxInfoFileSize)
        return QString();
    const QByteArray data = file.readAll();
    if (data.isEmpty() || file.error() != QFileDevice::NoError)
        return QString();
    const QByteArray key = productKey();
    const QString text = decipherInfoContent(data, key, closing);
    // A damaged stored key must not leave the program without its product.
    if (key != ProductKey::kBuiltin && !uxBoundedXml::isReadable(text)) {
        const QString builtin = decipherInfoContent(data, ProductKey::kBuiltin, closing);
        // The built-in key's result is used only when it is readable; otherwise the text from the
        // configured key is returned as it came out.
        if (uxBoundedXml::isReadable(builtin))
            return builtin;
    }
    return text;
}

QString uxSrcMgr::productInfoContent() const
{
    return readInfoFile("cfg", "</Config>");
}

QString uxSrcMgr::productExtendInfoContent() const
{
    return readInfoFile("product_extend", "</Extend>");
}

QString uxSrcMgr::affiliateInfoContent() const
{
    const QString path = resourcesPath() + "/cfg" + "/affiliate.xml";
    return QFileInfo::exists(path) ? readText(path, nullptr) : QString();
}

QString uxSrcMgr::affiliateInfoExtContent(bool& foundInResources, QString& path) const
{
    // Both output values are set whatever happens: when nothing is found, foundInResources is
    // false and path names the outer candidate.
    foundInResources = true;
    path = resourcesPath() + "/auto_aff.ini";
    if (QFileInfo::exists(path))
        return readText(path, nullptr);
    foundInResources = false;
    // Four levels up from /S/Resources/a/b/Resources is /S, so the candidate there is
    // /S/Resources/auto_aff.ini.
    path = resourcesPath() + "/../../../../Resources/auto_aff.ini";
    return isInEnclosingInstallation(resourcesPath(), path) ? readText(path, nullptr) : QString();
}

bool uxSrcMgr::isInEnclosingInstallation(const QString& resources, const QString& file)
{
    // The outer file belongs to a suite only when this installation lies
    // inside that suite's Resources folder; anywhere else it could be any
    // other user's file.
    const QString outer = QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath();
    const QString ours = QFileInfo(resources + "/..").canonicalFilePath();
    const QFileInfo real(QFileInfo(file).canonicalFilePath());
    // The added slash keeps /S/Resources2 from passing as inside /S/Resources. canonicalFilePath()
    // is empty for a missing path and follows links, so a file linked in from another folder fails
    // the last comparison.
    return !outer.isEmpty() && !ours.isEmpty() && ours.startsWith(outer + "/") && real.isFile() &&
           real.absolutePath() == outer;
}
