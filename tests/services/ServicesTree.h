#pragma once

#include "TestEnv.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <ostream>

// A fixture installation: the committed Resources tree copied to a fresh
// folder, with the test language compiled at build time, and the services
// started over on it.
namespace ServicesTree {

inline void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Resources with skins Classical, languages de, en and fr.
inline QString make(const QString& name = "tree", const QString& parent = QString())
{
    const QString root = (parent.isEmpty() ? TestEnv::newDir(name) : parent) + "/Resources";
    copyTree(VC_SERVICES_DATA_DIR "/Resources", root);
    QDir().mkpath(root + "/i18n/de");
    QFile::copy(VC_SERVICES_QM_DIR "/app_de.qm", root + "/i18n/de/app_de.qm");
    QDir().mkpath(root + "/i18n/en");
    QDir().mkpath(root + "/i18n/fr");
    return root;
}

// Forgets what earlier tests of this process stored for the fixture product
// (its main store and the store named by its GUID).
inline void clearStores()
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "VConv Software", "Video Converter").clear();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "1234-ABCD-5678").clear();
}

inline void stopServices()
{
    uxSettings::release();
    uxProductInfo::release();
    uxSrcMgr::release();
}

// Starts the services on a tree, as start-up does: product information,
// extend parameters, then the settings store.
inline uxSrcMgr* start(const QString& resources, bool loadProduct = true)
{
    stopServices();
    uxSrcMgr::setResourcesPathOverride(resources);
    uxSrcMgr* mgr = uxSrcMgr::instance();
    if (loadProduct) {
        uxProductInfo::instance()->parseProductInfoContent(mgr->productInfoContent());
        uxProductInfo::instance()->parseProductExtendInfoContent(mgr->productExtendInfoContent());
    }
    return mgr;
}

} // namespace ServicesTree

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
