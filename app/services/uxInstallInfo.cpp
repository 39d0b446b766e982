/*
 * Keeps the per-user install record in one QSettings store that is opened on first use and then
 * shared by the methods here. Registering and deregistering read the current product's whole map,
 * change the entry for the running program's path, write the map back and sync. Product id,
 * version and company name come from uxProductInfo, so it must be filled in before the first call.
 */
#include "uxInstallInfo.h"

#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

namespace {

const char kInstalledApplication[] = "Installed";

QSettings* g_store = nullptr;

void dropStore()
{
    delete g_store;
    g_store = nullptr;
}

} // namespace

QSettings* uxInstallInfo::setting()
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!g_store) {
        uxSettings::setAsideIfUndecodable(uxProductInfo::instance()->companyFullName(),
                                          kInstalledApplication);
        g_store = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                uxProductInfo::instance()->companyFullName(), kInstalledApplication);
        // Runs while the application object is being destroyed; a later setting() call would open
        // the store anew.
        qAddPostRoutine(dropStore);
    }
    return g_store;
}

QVariantMap uxInstallInfo::installedVersions(const QString& productId)
{
    return setting()->value(productId).toMap();
}

QVariantMap uxInstallInfo::installedVersions()
{
    return installedVersions(uxProductInfo::instance()->productID());
}

void uxInstallInfo::registerInstall()
{
    const QString id = uxProductInfo::instance()->productID();
    QVariantMap map = installedVersions(id);
    map.insert(QCoreApplication::applicationFilePath(), uxProductInfo::instance()->productVersion());
    setting()->setValue(id, map);
    setting()->sync();
}

void uxInstallInfo::deregisterInstall()
{
    const QString id = uxProductInfo::instance()->productID();
    QVariantMap map = installedVersions(id);
    map.remove(QCoreApplication::applicationFilePath());
    // With no copies left the product's key goes too, not just its contents.
    if (map.isEmpty())
        setting()->remove(id);
    else
        setting()->setValue(id, map);
    setting()->sync();
}

QString uxInstallInfo::latestVersion(const QString& productId)
{
    const QVariantMap map = installedVersions(productId);
    QString bestPath;
    QString bestVersion;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!QFileInfo::exists(it.key()))
            continue;
        const QString version = it.value().toString();
        // On a tie the path that sorts first stays; if no file exists the result is an empty path.
        if (uxSettings::versionCompareResult(version, bestVersion) == 1) {
            bestPath = it.key();
            bestVersion = version;
        }
    }
    return bestPath;
}
