#pragma once

#include <QString>
#include <QVariantMap>

class QSettings;

// Per-user record of the installed copies of each product: product id ->
// (program file path -> version).
class uxInstallInfo
{
public:
    static QSettings* setting();
    static QVariantMap installedVersions(const QString& productId);
    static QVariantMap installedVersions();
    static void registerInstall();
    static void deregisterInstall();
    static QString latestVersion(const QString& productId);
};
