#pragma once

#include "ff_records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// Decisions of disc loading, on plain values.
namespace DiscRules {

// The folder holding a disc's key folder ("BDMV" or "VIDEO_TS"), with a
// trailing "/", or empty. The key counts only as a whole path component;
// otherwise the folders from the path up to the top level under "/" are
// listed (through list) for an entry named key. Backslashes become "/" only
// when the path does not exist as written (exists says so).
QString discRoot(const QString& path, const QString& key,
                 const std::function<QStringList(const QString&)>& list,
                 const std::function<bool(const QString&)>& exists);
QString discRoot(const QString& path, const QString& key);

// Whether path lies on one of the mount points, on component boundaries.
bool isOnAnyMount(const QString& path, const QStringList& mountPoints);

// The remembered DVD loading mode fitted to the modes a product offers.
int adjustDVDLoadingMode(int loadingModeType, int mode);

// The mode dialog's variant for the product's loading-mode type (0 counts
// as 1), the button a remembered mode checks, and the code its buttons give.
enum ModeButton
{
    ButtonNavigator,
    ButtonParser,
    ButtonDeep,
    ButtonFast
};
int dialogVariant(int loadingModeType);
ModeButton defaultModeButton(int variant, int mode);
int modeForButton(int variant, ModeButton checked);

// What the disc button does.
enum DiscAction
{
    ActionNothing,
    ActionLoadBDDisc,
    ActionLoadDVDDisc,
    ActionBDFolder,
    ActionDVDFolder
};
DiscAction discButtonAction(bool bdInput, bool dvdInput, bool bdMounted, bool dvdMounted);

// The numbers (from 1) of the chapters a title lists: those of one second
// or more, and none unless there are two such.
QVector<int> listedChapters(const QVector<double>& chapterSeconds);

// The number after the last "/" of a disc address; 0 when it is none.
int addressNumber(const QString& address);
// The number before the first "." of a playlist id or stream file name.
int discFileNumber(const QString& name);
// The title set number of "VTS_nn_0.IFO", or 0.
int titleSetNumber(const QString& ifoPath);

// A stream as the disc's own tables declare it.
struct DiscStream
{
    int id = 0;
    QByteArray codec;
    QByteArray language;
};
// The probed entries that the disc declares, in the disc's order and with
// its languages; the disc streams that found a probed twin go to kept.
void keepDeclaredAudio(AVFileMediaInfo& info, const QVector<DiscStream>& declared, QVector<DiscStream>* kept);
void keepDeclaredSubtitles(AVFileMediaInfo& info, const QVector<DiscStream>& declared,
                           QVector<DiscStream>* kept);

// The DVD engine's audio coding names.
QString dvdAudioEncoder(int type);

// The mount point a DVD root stands for: the root itself, or the folder
// above when the root names the VIDEO_TS folder.
QString dvdMountPointFor(const QString& dvdPath);

} // namespace DiscRules
