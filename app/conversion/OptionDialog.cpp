/*
 * Reads and writes single settings through the application parameters of uxSettings, and works out
 * processor masks and thread counts. A getter passes its key and a default to read(), and the
 * matching setter passes the same key to write() without checking the value. The thread count
 * combines the stored affinity mask with the number of processors. Questions about graphics
 * hardware go straight to FfmpegWrapper.
 */
#include "OptionDialog.h"

#include "FfmpegWrapper.h"
#include "uxSettings.h"

namespace {

// Getter and setter must share a key. Renaming one leaves values stored earlier unread, and the
// getter falls back to its default.
const char kDoneAction[] = "Conversion/DoneAction";
const char kCPUAffinity[] = "Conversion/CPUAffinity";
const char kCUDAEnabled[] = "Conversion/CUDAEnabled";
const char kATIEnabled[] = "Conversion/ATIEnabled";
const char kATISupportShow[] = "Conversion/ATISupportShowAtStartUp";
const char kLastVideoFilePath[] = "Edit/LastVideoFilePath";
const char kLastVideoFolder[] = "Edit/LastVideoFolder";
const char kLastDVD[] = "Edit/DVD";
const char kLastDVDFolder[] = "Edit/LastDVDFolder";
const char kLastDVDIfoPath[] = "Edit/LastDVDIfoPath";
const char kLastBDPlaylist[] = "Edit/LastBDPlaylist";
const char kLastBDFolder[] = "Edit/LastBDFolder";
const char kVideoViewShowMode[] = "VideoView/showMode";
const char kShowDVDModeSel[] = "DVD/ShowModeSel";
const char kDVDLoadingMode[] = "DVD/DVDLoadingMode";

QVariant read(const char* key, const QVariant& def)
{
    // Callers convert the result themselves; toInt() gives 0 for stored text that is not a number.
    return uxSettings::instance()->applicationParam(QLatin1String(key), def);
}

void write(const char* key, const QVariant& value)
{
    uxSettings::instance()->setApplicationParam(QLatin1String(key), value);
}

QString readText(const char* key)
{
    return read(key, QString()).toString();
}

} // namespace

int OptionDialog::m_nProcessorsCount = 0;

bool OptionDialog::isShutDownWhenConvertionDone()
{
    // The action is stored as text, so any value other than kShutDown counts as no shutdown.
    return read(kDoneAction, QString(kNoAction)).toString() == QLatin1String(kShutDown);
}

void OptionDialog::setShutDownWhenConvertionDone(bool on)
{
    write(kDoneAction, QString(on ? kShutDown : kNoAction));
}

int OptionDialog::CPUAffinity()
{
    // The stored mask is not checked against the processors present; convertThreadsCount() skips
    // the surplus bits.
    return read(kCPUAffinity, defaultCPUAffinity()).toInt();
}

void OptionDialog::setCPUAffinity(int mask)
{
    write(kCPUAffinity, mask);
}

bool OptionDialog::isCUDAAccelerationEnabled()
{
    return read(kCUDAEnabled, true).toBool();
}

void OptionDialog::setCUDAAccelerationEnabled(bool on)
{
    write(kCUDAEnabled, on);
}

bool OptionDialog::isATIAccelerationEnabled()
{
    return read(kATIEnabled, true).toBool();
}

void OptionDialog::setATIAccelerationEnabled(bool on)
{
    write(kATIEnabled, on);
}

bool OptionDialog::isShowATISupportAtStartUp()
{
    return read(kATISupportShow, true).toBool();
}

void OptionDialog::setShowATISupportAtStartUp(bool on)
{
    write(kATISupportShow, on);
}

QString OptionDialog::lastSelectedVideoFilePath()
{
    return readText(kLastVideoFilePath);
}

void OptionDialog::setLastSelectedVideoFilePath(const QString& path)
{
    write(kLastVideoFilePath, path);
}

QString OptionDialog::lastSelectedVideoFolder()
{
    return readText(kLastVideoFolder);
}

void OptionDialog::setLastSelectedVideoFolder(const QString& path)
{
    write(kLastVideoFolder, path);
}

QString OptionDialog::lastSelectedDVD()
{
    return readText(kLastDVD);
}

void OptionDialog::setLastSelectedDVD(const QString& path)
{
    write(kLastDVD, path);
}

QString OptionDialog::lastSelectedDVDFolder()
{
    return readText(kLastDVDFolder);
}

void OptionDialog::setLastSelectedDVDFolder(const QString& path)
{
    write(kLastDVDFolder, path);
}

QString OptionDialog::lastSelectedDVDIfoPath()
{
    return readText(kLastDVDIfoPath);
}

void OptionDialog::setLastSelectedDVDIfoPath(const QString& path)
{
    write(kLastDVDIfoPath, path);
}

QString OptionDialog::lastSelectedBDPlaylist()
{
    return readText(kLastBDPlaylist);
}

void OptionDialog::setLastSelectedBDPlaylist(const QString& path)
{
    write(kLastBDPlaylist, path);
}

QString OptionDialog::lastSelectedBDFolder()
{
    return readText(kLastBDFolder);
}

void OptionDialog::setLastSelectedBDFolder(const QString& path)
{
    write(kLastBDFolder, path);
}

int OptionDialog::videoViewShowMode()
{
    return read(kVideoViewShowMode, -1).toInt();
}

void OptionDialog::setVideoViewShowMode(int mode)
{
    write(kVideoViewShowMode, mode);
}

bool OptionDialog::isShowDVDModeSel()
{
    return read(kShowDVDModeSel, true).toBool();
}

void OptionDialog::setShowDVDModeSel(bool on)
{
    write(kShowDVDModeSel, on);
}

// Shares its key with dvdLoadingModeOr() and fixes the default at 1, while the dialog passes the
// default of its own mode type.
int OptionDialog::lastSelectedDVDLoadingMode()
{
    return dvdLoadingModeOr(1);
}

int OptionDialog::dvdLoadingModeOr(int def)
{
    return read(kDVDLoadingMode, def).toInt();
}

void OptionDialog::setLastSelectedDVDLoadingMode(int mode)
{
    write(kDVDLoadingMode, mode);
}

int OptionDialog::processorsCount()
{
    // A count of zero means it has not been set, and one processor is assumed, so the mask and
    // thread calculations have something to work with.
    return m_nProcessorsCount != 0 ? m_nProcessorsCount : 1;
}

int OptionDialog::defaultCPUAffinity()
{
    const int n = processorsCount();
    if (n <= 0)
        return 0;
    // Sets one bit for each processor: 4 gives (1 << 4) - 1 = 15, bits 0 to 3. From 31 on the full
    // mask is used, because 1 << 31 does not fit a signed int.
    return n >= 31 ? 0x7fffffff : (1 << n) - 1;
}

int OptionDialog::convertThreadsCount()
{
    const int mask = CPUAffinity();
    const int n = processorsCount();
    int count = 0;
    // Counts only bits that belong to a processor: mask 255 with 4 processors gives 4. The limit
    // of 31 keeps the shift off the sign bit.
    for (int i = 0; i < n && i < 31; ++i) {
        if (mask & (1 << i))
            ++count;
    }
    // Keeps the result between 1 and 8: an empty mask gives 1, and 12 chosen processors give 8.
    return count <= 0 ? 1 : (count >= 9 ? 8 : count);
}

void OptionDialog::applyCPUAffinity(int)
{
}

// There is nothing to undo, since applyCPUAffinity() changes nothing; the mask still counts in
// convertThreadsCount().
void OptionDialog::restoreCPUAffinity()
{
}

// Asks about the machine, while isCUDAAccelerationEnabled() returns the stored choice without
// consulting this answer.
bool OptionDialog::isCUDASystemSupported()
{
    return FfmpegWrapper::isCUDASystemSupported();
}

bool OptionDialog::isATISystemSupported()
{
    return FfmpegWrapper::isATISystemSupported();
}

bool OptionDialog::isATIHardwareSupported()
{
    return FfmpegWrapper::isATIHardwareSupported();
}
