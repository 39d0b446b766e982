/*
 * Declares a dialog that shows a profile's option lists, lets the user choose values and writes
 * the choices back into a FfProfileItem. loadProfileItemData fills the lists for the profile at a
 * model index and selects the values of a COOutput record when one is given, otherwise the
 * profile's own. retriveSettingValue goes the other way and checks the input before it stores
 * anything. The 3D widgets are read as one Profile3DRules::Controls value, and the decisions about
 * them are made in Profile3DRules rather than here.
 */
#pragma once

#include "Profile3DRules.h"
#include "uxDialogBase.h"

#include <QModelIndex>
#include <QStringList>

class FfProfileItem;
class FfProfileModel;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
struct CIInput;
struct COOutput;
class Ui_FfProfileSettingDlg;

// Changes the video, audio and 3D values of a profile for the current list
// entry; the caller applies the result.
class FfProfileSettingDlg : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString image3D_SBS_LR MEMBER m_image3D_SBS_LR)
    Q_PROPERTY(QString image3D_SBS_LR_HALF MEMBER m_image3D_SBS_LR_HALF)
    Q_PROPERTY(QString image3D_SBS_TB MEMBER m_image3D_SBS_TB)
    Q_PROPERTY(QString image3D_SBS_TB_HALF MEMBER m_image3D_SBS_TB_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_GRAY MEMBER m_image3D_ANAGLYPH_RC_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_HALF MEMBER m_image3D_ANAGLYPH_RC_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_COLOR MEMBER m_image3D_ANAGLYPH_RC_COLOR)
    Q_PROPERTY(QString image3D_ANAGLYPH_RC_DUBOIS MEMBER m_image3D_ANAGLYPH_RC_DUBOIS)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_GRAY MEMBER m_image3D_ANAGLYPH_GM_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_HALF MEMBER m_image3D_ANAGLYPH_GM_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_GM_COLOR MEMBER m_image3D_ANAGLYPH_GM_COLOR)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_GRAY MEMBER m_image3D_ANAGLYPH_YB_GRAY)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_HALF MEMBER m_image3D_ANAGLYPH_YB_HALF)
    Q_PROPERTY(QString image3D_ANAGLYPH_YB_COLOR MEMBER m_image3D_ANAGLYPH_YB_COLOR)

public:
    using CheckProfileUsable = bool (*)(void* context, FfProfileItem* candidate);

    explicit FfProfileSettingDlg(QWidget* parent = nullptr);
    ~FfProfileSettingDlg() override;

    bool init(FfProfileModel* model, const QModelIndex& index, const CIInput* input, const COOutput* output);
    // A plain function pointer cannot capture state, so the context travels beside it and is the
    // first argument of the CheckProfileUsable signature.
    void setCheckProfileUsableCallBack(CheckProfileUsable fn, void* context);
    // Set this before loadProfileItemData runs, because the flag is read there to decide whether
    // the zoom list is filled. Changing it later does not fill or clear the list by itself.
    void setZoomSettingEnabled(bool enabled) { m_zoomSettingEnabled = enabled; }
    QModelIndex selectedItemIndex() const;
    bool getUserSettings(FfProfileItem* profile);
    bool isModified();

    bool loadProfileItemData(const QModelIndex& index, const CIInput* input, const COOutput* output);
    bool retriveSettingValue(FfProfileItem* profile, bool showMessage);
    int getzoomSetting() const;
    void restoreDefaultSettings();
    void set3DOutputType(int type, int depth, bool switchLR);
    // The type is the return value; depth and switchLR are results too, written through the
    // references. The preview passes true for ignoreEnable, while storing into a profile passes
    // false.
    int get3DOutputType(int& depth, bool& switchLR, bool ignoreEnable) const;
    void init3DSettingsData(FfProfileItem* profile, const CIInput* input, const COOutput* output);
    void update3DControlsState();

    // Both numbers are non-const references, so do not pass variables whose old values are still
    // needed.
    static bool CalcPrimeNumber(int& a, int& b);
    static bool isAudioParameterValid(const QString& codec, int sampleRate, int channels, int bitrate,
                                      QString& message);

    // Tests answer the name prompt of "Save as..." through this; null asks the user.
    using NamePrompt = bool (*)(QWidget* parent, QString& name);
    // The hook is static and so shared by all dialogs of the class; a test that sets one has to
    // pass null afterwards to bring the user prompt back.
    static void setNamePromptHook(NamePrompt hook);

    Ui_FfProfileSettingDlg* form() const { return m_ui; }

public slots:
    void accept() override;
    void reject() override;
    void onCurrentItemIndexChanged(QModelIndex idxItem);
    void onBtnProfileSaveAsClicked();
    void onBtnProfileDeleteClicked();
    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void on3DSettingChanged();
    void onBtnBoxClicked(QAbstractButton* button);
    void onCmbAudioCodecsChanged(int index);
    void onCmbChannelsChanged(int index);
    void removeUserProfile();
    void onBtnPageGeneralClicked();
    void onBtnPage3DClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Each of these ten clears its list first, so loading another profile does not append to the
    // old entries. The first six leave the list empty when audio_format is not 0; the four audio
    // ones fill it for either kind.
    void initcmbVideoCodecs(FfProfileItem* profile, const COOutput* output);
    void initcmbResolutions(FfProfileItem* profile, const COOutput* output);
    void initcmbOutputAspectRatio(FfProfileItem* profile, const COOutput* output);
    void initcmbFrameRates(FfProfileItem* profile, const COOutput* output);
    void initcmbVideoBitrates(FfProfileItem* profile, const COOutput* output);
    void initcmbZoomMode(FfProfileItem* profile, const CIInput* input, const COOutput* output);
    void initcmbAudioCodecs(FfProfileItem* profile, const COOutput* output);
    void initcmbSampleRates(FfProfileItem* profile, const COOutput* output);
    void initcmbChannels(FfProfileItem* profile, const COOutput* output);
    void initcmbAudioBitrates(FfProfileItem* profile, const COOutput* output);

    bool isProfileUsable();
    int querySavingModification();
    void updateUIControlsState(const QModelIndex& idxItem);
    void updateHelpNotice(const QString& text);
    void retranslateUi();
    bool hasProfileGroups() const;
    FfProfileItem* chosenProfile() const;
    Profile3DRules::Controls controls3D() const;
    void showMessage(const QString& text);
    QString helpText(QObject* watched) const;
    QModelIndex nextIndexAfterDelete(FfProfileItem* profile) const;

    Ui_FfProfileSettingDlg* m_ui = nullptr;
    // May be null when loadProfileItemData is called, which then returns false. initcmbZoomMode
    // uses it unchecked and relies on that earlier test.
    FfProfileModel* m_profileModel = nullptr;
    FfProfileItem* m_profileToDelete = nullptr;
    QStringList m_surroundCodecs;
    bool m_zoomSettingEnabled = false;
    CheckProfileUsable m_checkProfileUsable = nullptr;
    void* m_checkProfileUsableContext = nullptr;
    QModelIndex m_itemIndex;
    const CIInput* m_input = nullptr;
    const COOutput* m_output = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QButtonGroup* m_layoutGroup = nullptr;
    // These picture paths are set by name through the Q_PROPERTY entries, and on3DSettingChanged
    // reads them back by the name that Profile3DRules::previewProperty returns. Renaming a
    // property on one side only still compiles, but the lookup then yields an empty path and a
    // blank preview.
    QString m_image3D_SBS_LR;
    QString m_image3D_SBS_LR_HALF;
    QString m_image3D_SBS_TB;
    QString m_image3D_SBS_TB_HALF;
    QString m_image3D_ANAGLYPH_RC_GRAY;
    QString m_image3D_ANAGLYPH_RC_HALF;
    QString m_image3D_ANAGLYPH_RC_COLOR;
    QString m_image3D_ANAGLYPH_RC_DUBOIS;
    QString m_image3D_ANAGLYPH_GM_GRAY;
    QString m_image3D_ANAGLYPH_GM_HALF;
    QString m_image3D_ANAGLYPH_GM_COLOR;
    QString m_image3D_ANAGLYPH_YB_GRAY;
    QString m_image3D_ANAGLYPH_YB_HALF;
    QString m_image3D_ANAGLYPH_YB_COLOR;
};
