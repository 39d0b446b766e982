#pragma once

#include "uxDialogBase.h"

#include <QColor>
#include <QDialogButtonBox>
#include <QString>

namespace Ui {
class OptionDialog;
}
class QAbstractButton;
class QCloseEvent;

// The preferences dialog; its static members are the typed access to the
// application settings that have no accessor of their own on uxSettings,
// and the processor helpers of the conversion run.
class OptionDialog : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QColor linkFontColor READ linkFontColor WRITE setlinkFontColor)
public:
    explicit OptionDialog(QWidget* parent = nullptr);
    ~OptionDialog() override;

    bool init();
    void getOriginalStatus();
    void onSave();
    QDialogButtonBox::StandardButton querySavingModification();
    bool saveOutputFolderPath(const QString& path);
    bool isOutputFolderChanged() const { return m_bOutputFolderChanged; }
    void updateCPUAffinityUI(int mask);
    int getCPUAffinityFromUI();
    void retranslateUi();
    void retranslateLink();
    QColor linkFontColor() const { return m_linkFontColor; }
    void setlinkFontColor(const QColor& color);

    Ui::OptionDialog* ui() const { return m_ui; }
    int loadingModeType() const { return m_nLoadingModeType; }

    static constexpr char kShutDown[] = "Shut Down";
    static constexpr char kNoAction[] = "No Action";

    static bool isShutDownWhenConvertionDone();
    static void setShutDownWhenConvertionDone(bool on);
    static int CPUAffinity();
    static void setCPUAffinity(int mask);
    static bool isCUDAAccelerationEnabled();
    static void setCUDAAccelerationEnabled(bool on);
    static bool isATIAccelerationEnabled();
    static void setATIAccelerationEnabled(bool on);
    static bool isShowATISupportAtStartUp();
    static void setShowATISupportAtStartUp(bool on);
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
    static int videoViewShowMode();
    static void setVideoViewShowMode(int mode);
    static bool isShowDVDModeSel();
    static void setShowDVDModeSel(bool on);
    static int lastSelectedDVDLoadingMode();
    // The stored mode, or `def` while none is stored.
    static int dvdLoadingModeOr(int def);
    static void setLastSelectedDVDLoadingMode(int mode);

    static int processorsCount();
    static int defaultCPUAffinity();
    static int convertThreadsCount();
    // Affinity never reaches the operating system on this platform.
    static void applyCPUAffinity(int mask);
    static void restoreCPUAffinity();

    static bool isCUDASystemSupported();
    static bool isATISystemSupported();
    static bool isATIHardwareSupported();

public slots:
    void accept() override;
    void reject() override;
    void onOutputFolderBrowseClicked();
    void onOutputFolderOpenClicked();
    void onSnapshotFolderBrowseClicked();
    void onSnapshotFolderOpenClicked();
    void onCUPAffinityStateChanged(int state);
    void onChkAutoUpdateStateChanged(int state);
    void onButtonBoxClicked(QAbstractButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct DvdButtons
    {
        bool navigator = false;
        bool parser = false;
        bool fast = false;
        bool deep = false;
    };
    DvdButtons dvdButtons() const;
    int checkedDvdButton() const;
    void checkDvdButton(int button);
    void restoreDefaults();
    // Asks about unsaved changes; true when the dialog has ended.
    bool endAfterQuestion();
    void showNotWritable(const QString& text, const QString& folder);

    Ui::OptionDialog* m_ui;
    bool m_bOutputFolderChanged = false;
    QColor m_linkFontColor;
    QString m_strLoadedOutputFolder;
    QString m_strLoadedSnapshotFolder;
    int m_nLoadedSnapshotFormat = -1;
    bool m_bLoadedAutoUpdate = false;
    int m_nLoadedUpdateInterval = -1;
    DvdButtons m_loadedDvdButtons;
    bool m_bLoadedModePrompt = false;
    bool m_bModePromptOffered = false;
    int m_nLoadingModeType = 0;

    static int m_nProcessorsCount;
};
