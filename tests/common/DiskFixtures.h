#pragma once

#include "TestEnv.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Filesystems that run out of room where a test wants them to.
namespace DiskFixtures {

// Where the last part an MP4 or Matroska file gets when its writer ends
// starts: the index box after the media data, or the last cluster with the
// cues; -1 when the file is neither.
qint64 trailerStart(const QString& path);

// A folder whose files can hold `bytes` and no more. A tmpfs of that size
// (in whole pages) mounted on the folder where mounting is allowed (as root);
// elsewhere a plain folder and a wrapper of the ffmpeg program that limits
// the size of the files it writes (RLIMIT_FSIZE, SIGXFSZ ignored): give
// program() as VC_FFMPEG. Unmounted when it goes.
class SmallDisk
{
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }
    // The program to run as ffmpeg: empty when mounted.
    QString program() const { return m_program; }
    // The environment entries a child run needs ("VC_FFMPEG=...").
    QStringList environment() const;
    // What the writer is told when the room runs out.
    QString reason() const;

private:
    QString m_folder;
    QString m_program;
    bool m_mounted = false;
};

// A folder on a file system of its own, made in an image file and mounted
// on the folder where the machine allows it (root, the tools named).
// Unmounted, and its image removed, when it goes.
class ImageDisk
{
public:
    ~ImageDisk();
    ImageDisk(const ImageDisk&) = delete;
    ImageDisk& operator=(const ImageDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }
    // Why it is not mounted, or why the last change of its state failed.
    QString error() const { return m_error; }

protected:
    // An image of bytes (sparse) that mkfs and its arguments format, then
    // mount and its arguments mount; the image and the folder follow each
    // list of arguments.
    ImageDisk(const QString& folder, const QString& type, qint64 bytes, const QStringList& mkfs,
              const QStringList& mount);
    bool run(const QStringList& command);

    QString m_folder;
    QString m_image;
    QString m_error;
    bool m_mounted = false;
};

// A small ext4 file system (mkfs.ext4, a free loop device). Unlike a tmpfs,
// ext4 gives a file the room a failed reservation took.
class Ext4Disk : public ImageDisk
{
public:
    Ext4Disk(const QString& folder, qint64 bytes);
};

// A file system (XFS, ext4...) mounted through a loop device with the
// options given, whose power can be cut: the file system is shut down as a
// cut stops it, nothing more reaching the image, and mounted again, its
// journal replayed as after a restart.
class PowerCutDisk : public ImageDisk
{
public:
    PowerCutDisk(const QString& folder, const QString& type, const QString& options);
    // Cuts the power and mounts the file system again, read-write, once the
    // one that was cut has gone from the image (within goneWithin ms).
    // journalCommitted: the journal's last commit reaches the image first,
    // as when another program synced a file of its own just before. False
    // (and error()) when the file system could not be cut, did not go or did
    // not come back.
    bool cut(bool journalCommitted, int goneWithin = TestEnv::kStateLimit);

private:
    // The loop device of device (the st_dev of its files) reads the image.
    bool holdsImage(dev_t device) const;
    // The device's folder in /sys.
    static QString loopDevice(dev_t device);

    QStringList m_mount;
};

// A FAT file system mounted through FUSE (fusefat, /dev/fuse), as a memory
// card or a stick is where the kernel has no FAT of its own: it keeps no
// modes, owners, links nor extended attributes.
class FatDisk : public ImageDisk
{
public:
    FatDisk(const QString& folder, qint64 bytes);
};

// Fills the file system of folder with a file of its own, then gives `bytes`
// of it back; false (and *error) when it cannot.
bool fillAllBut(const QString& folder, qint64 bytes, QString* error);

// A tmpfs on folder whose every inode is then taken by files; false (and
// *error) when it cannot be mounted.
bool mountWithoutInodes(const QString& folder, QString* error);
// Unmounts what mountWithoutInodes or SmallDisk mounted.
void unmount(const QString& folder);

} // namespace DiskFixtures
