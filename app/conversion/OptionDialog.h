/*
 * Offers static getters and setters, so callers need neither an object nor the key names; the
 * values live in the settings, and the processor count is the one value held here.
 */
#pragma once

#include <QString>

// Typed access to the application settings that have no accessor of their
// own on uxSettings, and the processor helpers of the conversion run.
class OptionDialog
{
public:
    static bool isShutDownWhenConvertionDone();
    static void setShutDownWhenConvertionDone(bool on);
    // Bit i stands for processor i, and bits 0 to 30 are used. With nothing stored, the default
    // mask is returned.
    static int CPUAffinity();
    static void setCPUAffinity(int mask);
    static bool isCUDAAccelerationEnabled();
    static void setCUDAAccelerationEnabled(bool on);
    static bool isATIAccelerationEnabled();
    static void setATIAccelerationEnabled(bool on);
    static bool isShowATISupportAtStartUp();
    static void setShowATISupportAtStartUp(bool on);
    // The path getters from here to the last folder return empty text when nothing is stored.
    static QString lastSelectedVideoFilePath();
    static void setLastSelectedVideoFilePath(const QString& path);
    static QString lastSelectedVideoFolder();
    static void setLastSelectedVideoFolder(const QString& path);
    static QString lastSelectedDVD();
    static void setLastSelectedDVD(const QString& path);
    static QString lastSelectedDVDFolder();
    static void setLastSelectedDVDFolder(const QString& path);
    static QString lastSelectedDVDIfoPath();
    static void setLastSelectedDVDIfoPath(const QString& path);
    static QString lastSelectedBDPlaylist();
    static void setLastSelectedBDPlaylist(const QString& path);
    static QString lastSelectedBDFolder();
    static void setLastSelectedBDFolder(const QString& path);
    // Returns -1 when no mode has been stored.
    static int videoViewShowMode();
    static void setVideoViewShowMode(int mode);
    static bool isShowDVDModeSel();
    static void setShowDVDModeSel(bool on);
    // Returns 1 when no mode has been stored.
    static int lastSelectedDVDLoadingMode();
    static void setLastSelectedDVDLoadingMode(int mode);

    static int processorsCount();
    static int defaultCPUAffinity();
    // Threads for a conversion, from 1 to 8, taken from the stored mask.
    static int convertThreadsCount();
    // Affinity never reaches the operating system on this platform.
    static void applyCPUAffinity(int mask);
    static void restoreCPUAffinity();

    static bool isCUDASystemSupported();
    static bool isATISystemSupported();
    static bool isATIHardwareSupported();

private:
    // Zero until it is set; processorsCount() reports 1 in that case.
    static int m_nProcessorsCount;
};
