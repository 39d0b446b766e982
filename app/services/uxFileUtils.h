#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QFile;
class QWidget;

class uxFileUtils
{
public:
    struct MountEntry
    {
        int id = 0;
        QString mountPoint;
        QString source;
        QString fsType;
    };

    uxFileUtils() = default;

    static QString makeOSLikePath(const QString& path);
    // The file path names as the kernel walks it, absolute: its folder
    // resolved through symlinks, then its name, not followed. "S/link/../x"
    // is x beside the folder the link leads to, never S/x.
    static QString kernelPath(const QString& path);
    static bool isFolderPathWritable(const QString& folder);
    static QString getCDVolumeName(const QString& path);
    static int getDeviceIDFromVolumePath(const QString& path);
    static bool isDVDDiscInDriver(const QString& folder);
    static bool isBDDiscInDriver(const QString& folder);
    static bool getCDDrivers(QStringList& list);
    static bool isCDDriver(const QString& path);
    static QString getTempDirectory();

    static bool getMacOSVersion(int& major, int& minor, int& bugfix);
    static bool isCurMacOSSupportBookmark();
    static bool isCurMacOSSupportSandbox();
    static bool createMacBookmarkData(const QString& path, QByteArray& data);
    static bool accessMacBookmarkData(const QByteArray& data, bool start);

    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter);
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter);
    // The size a chooser opens at: room for its columns, within the screen.
    static QSize chooserSize(const QSize& hint, const QSize& available);
    // The filter in the form Qt's chooser reads: the patterns of each entry
    // separated by one blank. Ours may separate them by ";" as well.
    static QString dialogFilter(const QString& filter);
    // Lets tests answer the open-file, save-file and folder choosers: the hook gets the
    // caption, start folder and filter, and its answer stands for the user's
    // (the first path for a one-path chooser). Null to stop.
    using ChooserHook = QStringList (*)(const QString& caption, const QString& dir, const QString& filter);
    static void setChooserHook(ChooserHook hook);
    static QStringList getOpenFileOrDirectory(bool chooseFiles, bool multiple, const QString& caption,
                                              const QString& dir, const QString& filter);

    // The pieces behind the disc functions, on plain values so they can be
    // tried against any mount table and any /sys/block tree.
    static QVector<MountEntry> parseMountInfo(const QByteArray& text);
    static bool isPathOnMount(const QString& path, const QString& mountPoint);
    static int volumeIdForPath(const QVector<MountEntry>& mounts, const QString& path);
    static bool isOpticalDevice(const QString& source, const QString& sysBlockRoot);
    static QStringList opticalMountPoints(const QVector<MountEntry>& mounts, const QString& sysBlockRoot);

    static QByteArray readMountTable();
    static QString sysBlockRoot();

    // Opens a file for writing, creating it private to the user, but never
    // through a symbolic link; mode says append or truncate, text or not.
    static bool openNoFollow(QFile& file, const QString& path, QIODevice::OpenMode mode);

    // Where the mount table and the block-device tree are read: the
    // system's unless VC_MOUNT_TABLE / VC_SYS_BLOCK or a setter names
    // others, so that a test can stand a folder in as a mounted disc. An
    // empty path goes back to the default.
    static QString mountTablePath();
    static void setMountTablePath(const QString& path);
    static void setSysBlockRoot(const QString& path);
};
