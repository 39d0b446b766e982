#pragma once

#include <QString>
#include <QStringList>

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

// A folder on a small ext4 file system of its own, an image file mounted
// through a loop device, where the machine allows it (root, a free loop
// device, mkfs.ext4). Unlike a tmpfs, ext4 gives a file the room a failed
// reservation took. Unmounted, and its image removed, when it goes.
class Ext4Disk
{
public:
    Ext4Disk(const QString& folder, qint64 bytes);
    ~Ext4Disk();
    Ext4Disk(const Ext4Disk&) = delete;
    Ext4Disk& operator=(const Ext4Disk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }
    // Why it is not mounted.
    QString error() const { return m_error; }

private:
    QString m_folder;
    QString m_image;
    QString m_error;
    bool m_mounted = false;
};

// A folder on a file system of its own (XFS, ext4...), an image file mounted
// through a loop device with the options given, whose power can be cut: the
// file system is shut down as a cut stops it, nothing more reaching the
// image, and mounted again, its journal replayed as after a restart. Needs
// root, a free loop device and the file system's mkfs. Unmounted, and its
// image removed, when it goes.
class PowerCutDisk
{
public:
    PowerCutDisk(const QString& folder, const QString& type, const QString& options);
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }
    // Why it is not mounted, or why the last cut failed.
    QString error() const { return m_error; }
    // Cuts the power and mounts the file system again. journalCommitted:
    // the journal's last commit reaches the image first, as when another
    // program synced a file of its own just before.
    bool cut(bool journalCommitted);

private:
    bool run(const QString& program, const QStringList& args);
    QString m_folder;
    QString m_image;
    QString m_options;
    QString m_error;
    bool m_mounted = false;
};

// A folder on a FAT file system, an image mounted through FUSE (fusefat),
// as a memory card or a stick is where the kernel has no FAT of its own: it
// keeps no modes, owners, links nor extended attributes. Needs root and
// /dev/fuse. Unmounted, and its image removed, when it goes.
class FatDisk
{
public:
    FatDisk(const QString& folder, qint64 bytes);
    ~FatDisk();
    FatDisk(const FatDisk&) = delete;
    FatDisk& operator=(const FatDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QString m_folder;
    QString m_image;
    QString m_error;
    bool m_mounted = false;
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
