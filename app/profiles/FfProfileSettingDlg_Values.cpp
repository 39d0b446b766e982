/*
 * Moves values between a profile and the dialog's combo boxes. Loading parses the option strings
 * of the profile into entries with a label and a data value, then selects the current value by its
 * data, so translated labels do not affect the match. Reading back takes the data of the chosen
 * entries, except for resolution and aspect ratio, where the visible text is parsed because the
 * user may type it. The rules on valid sizes, ratios, audio combinations and channel changes come
 * from ProfileSettingRules; the code here applies their results to the widgets.
 */
#include "FfProfileSettingDlg.h"

#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "ProfileSettingRules.h"
#include "RateTexts.h"
#include "ff_records.h"
#include "ui_FfProfileSettingDlg.h"
#include "uxMessageBox.h"

#include <QComboBox>
#include <QLineEdit>

using ProfileSettingRules::OptionEntry;

namespace {

// The record fields are fixed-size char arrays that may be filled to the last byte without a
// terminator. qstrnlen stops at the given size: a 4-byte field holding h264 gives four characters
// and is not read beyond its end.
QString recordText(const char* field, size_t size)
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(size))));
}

// A value missing from the list makes findData return -1, which leaves the box with no selection;
// chosenNumber and chosenText then report 0 or an empty string.
void chooseData(QComboBox* box, const QVariant& value)
{
    box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly));
}

// The editable lists choose an entry carrying the text, or show the text.
void chooseOrEdit(QComboBox* box, const QString& text)
{
    // The search goes by the entry's data, not its label, so 0:0 finds the entry shown as Auto.
    const int i = box->findData(text, Qt::UserRole, Qt::MatchExactly);
    if (i >= 0) {
        box->setCurrentIndex(i);
        return;
    }
    // Clear the index first: in an editable box this also empties the edit field, so doing it
    // after setEditText would wipe the text just set.
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void fillText(QComboBox* box, const QString& options)
{
    for (const OptionEntry& e : ProfileSettingRules::parseOptionList(options))
        box->addItem(e.label, e.value);
}

template <typename Label> void fillNumbers(QComboBox* box, const QString& options, Label label)
{
    for (const OptionEntry& e : ProfileSettingRules::parseOptionList(options)) {
        // The number becomes the entry's data, which is what chooseData searches and chosenNumber
        // reads back. The label function receives both the number and the catalogue's label and
        // picks what the user sees.
        const int value = ProfileSettingRules::optionNumber(e.value);
        box->addItem(label(value, e.label), value);
    }
}

void fillNumbers(QComboBox* box, const QString& options)
{
    fillNumbers(box, options, [](int, const QString& label) { return label; });
}

// The catalogue writes its rates' labels in English; the unit is the language's.
void fillBitrates(QComboBox* box, const QString& options)
{
    // Rates are stored in bits and shown in kilobits: 128000 becomes 128 before the unit is added.
    // A rate of 0 or less has no meaningful figure and keeps the catalogue's label. Only the label
    // changes; the data stays 128000.
    fillNumbers(box, options, [](int value, const QString& label) {
        return value > 0 ? RateTexts::kilobitsPerSecond(value / 1000) : label;
    });
}

int chosenNumber(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

QString chosenText(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData().toString() : QString();
}

} // namespace

bool FfProfileSettingDlg::CalcPrimeNumber(int& a, int& b)
{
    return ProfileSettingRules::CalcPrimeNumber(a, b);
}

bool FfProfileSettingDlg::isAudioParameterValid(const QString& codec, int sampleRate, int channels,
                                                int bitrate, QString& message)
{
    return ProfileSettingRules::isAudioParameterValid(codec, sampleRate, channels, bitrate, message);
}

bool FfProfileSettingDlg::loadProfileItemData(const QModelIndex& index, const CIInput* input,
                                              const COOutput* output)
{
    // The profile is looked up before any list is touched, so a missing model or an index without
    // a profile returns false and leaves the dialog as it was.
    FfProfileItem* profile = m_profileModel ? m_profileModel->profileByModelIndex(index) : nullptr;
    if (!profile)
        return false;
    initcmbVideoCodecs(profile, output);
    initcmbResolutions(profile, output);
    initcmbOutputAspectRatio(profile, output);
    initcmbFrameRates(profile, output);
    initcmbVideoBitrates(profile, output);
    // When zoom is disabled the list is skipped, not cleared.
    if (m_zoomSettingEnabled)
        initcmbZoomMode(profile, input, output);
    initcmbAudioCodecs(profile, output);
    initcmbSampleRates(profile, output);
    initcmbChannels(profile, output);
    initcmbAudioBitrates(profile, output);
    init3DSettingsData(profile, input, output);
    return true;
}

void FfProfileSettingDlg::initcmbVideoCodecs(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbVideoCodecs;
    box->clear();
    // The clear comes before this test on purpose: moving from a video profile to an audio one
    // must empty the list, not keep the old codecs.
    if (profile->audio_format != 0)
        return;
    fillText(box, profile->video_codecs);
    chooseData(box, output ? recordText(output->vcodec, sizeof output->vcodec) : profile->video_codec_name);
}

void FfProfileSettingDlg::initcmbResolutions(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbResolutions;
    box->clear();
    if (profile->audio_format != 0)
        return;
    for (const OptionEntry& e : ProfileSettingRules::parseOptionList(profile->resolutions, false))
        box->addItem(e.label, e.value);
    const int w = output ? output->width : profile->width;
    const int h = output ? output->height : profile->height;
    // Builds the text in the form used by the entries: 1280 and 720 give 1280*720. If the profile
    // does not list that size, it is shown as typed text instead of being lost.
    chooseOrEdit(box, QString("%1*%2").arg(w).arg(h));
}

void FfProfileSettingDlg::initcmbOutputAspectRatio(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbOutputAspectRatio;
    box->clear();
    if (profile->audio_format != 0)
        return;
    // Auto is stored as 0:0, so a profile whose two ratio numbers are 0 selects it. A ratio other
    // than these three, such as 5:4, is shown as text by chooseOrEdit.
    box->addItem(tr("Auto"), QStringLiteral("0:0"));
    box->addItem(QStringLiteral("4:3"), QStringLiteral("4:3"));
    box->addItem(QStringLiteral("16:9"), QStringLiteral("16:9"));
    const int w = output ? output->ratioW : profile->display_ratio_width;
    const int h = output ? output->ratioH : profile->display_ratio_height;
    chooseOrEdit(box, QString("%1:%2").arg(w).arg(h));
}

void FfProfileSettingDlg::initcmbFrameRates(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbFrameRates;
    box->clear();
    if (profile->audio_format != 0)
        return;
    // Only this one label is a phrase to translate; the comparison is exact, so a different
    // spelling in the profile would be shown as it stands.
    fillNumbers(box, profile->frame_rates, [](int, const QString& label) {
        return label == QLatin1String("Keep Original") ? tr("Keep Original") : label;
    });
    chooseData(box, output ? output->fps : profile->frame_rate);
}

void FfProfileSettingDlg::initcmbVideoBitrates(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbVideoBitrates;
    box->clear();
    if (profile->audio_format != 0)
        return;
    fillBitrates(box, profile->video_bitrates);
    chooseData(box, output ? output->vbitrate : profile->video_bitrate);
}

void FfProfileSettingDlg::initcmbZoomMode(FfProfileItem* profile, const CIInput* input, const COOutput*)
{
    QComboBox* box = m_ui->cmbZoomMode;
    box->clear();
    if (profile->audio_format != 0)
        return;
    // The data numbers are the zoom values themselves, as held in input->zoom and returned by
    // getzoomSetting. They do not follow the row order, so do not replace them with row indexes.
    box->addItem(tr("Letterbox"), 1);
    box->addItem(tr("Medium"), 5);
    box->addItem(tr("Pan & Scan"), 4);
    box->addItem(tr("Full"), 0);
    // Three sources apply in rising priority: the first row, the value kept for a user profile,
    // then the input record. With 4 stored and 5 in the input, the box goes from Letterbox to Pan
    // & Scan and ends on Medium.
    box->setCurrentIndex(0);
    if (m_profileModel->isUserProfile(profile))
        chooseData(box, m_profileModel->getprofileextdata(profile->profileID()));
    if (input)
        chooseData(box, input->zoom);
}

int FfProfileSettingDlg::getzoomSetting() const
{
    return chosenNumber(m_ui->cmbZoomMode);
}

void FfProfileSettingDlg::initcmbAudioCodecs(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbAudioCodecs;
    // Unlike the video lists there is no audio_format test, because a video profile has audio
    // settings too.
    box->clear();
    fillText(box, profile->audio_codecs);
    chooseData(box, output ? recordText(output->acodec, sizeof output->acodec) : profile->audio_codec_name);
}

void FfProfileSettingDlg::initcmbSampleRates(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbSampleRates;
    box->clear();
    fillNumbers(box, profile->sample_rates);
    chooseData(box, output ? output->samplerate : profile->sample_rate);
}

void FfProfileSettingDlg::initcmbChannels(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbChannels;
    box->clear();
    // Known channel counts get a translated label, so 6 is shown as 5.1 Channels; other counts
    // keep the label from the profile.
    fillNumbers(box, profile->channels, [](int value, const QString& label) {
        switch (value) {
        case 1:
            return tr("1 Channel Mono");
        case 2:
            return tr("2 Channels Stereo");
        case 6:
            return tr("5.1 Channels");
        default:
            return label;
        }
    });
    chooseData(box, output ? output->channels : profile->channel);
}

void FfProfileSettingDlg::initcmbAudioBitrates(FfProfileItem* profile, const COOutput* output)
{
    QComboBox* box = m_ui->cmbAudioBitrates;
    box->clear();
    fillBitrates(box, profile->audio_bitrates);
    chooseData(box, output ? output->abitrate : profile->audio_bitrate);
}

void FfProfileSettingDlg::showMessage(const QString& text)
{
    uxMessageBox::information(this, windowTitle(), text);
}

// Works in two phases: everything is read into locals and checked, and only then is the profile
// written. A false result therefore leaves the profile unchanged, with no mix of old and new
// values.
bool FfProfileSettingDlg::retriveSettingValue(FfProfileItem* profile, bool showMessage)
{
    if (!profile)
        return false;
    const bool video = profile->audio_format == 0;
    int width = 0;
    int height = 0;
    int ratioW = 0;
    int ratioH = 0;
    if (video) {
        // Uses the visible text, since a size typed by the user has no entry data to read.
        if (!ProfileSettingRules::readFrameSize(m_ui->cmbResolutions->currentText(), width, height)) {
            if (showMessage)
                this->showMessage(tr("Please input valid resolution. Both width and height must be multiples "
                                     "of 2, and range from 64*64 to 1920*1280."));
            return false;
        }
        // The translated Auto is passed along because the box shows it in the user's language; it
        // has to be the same string that initcmbOutputAspectRatio used as the label.
        if (!ProfileSettingRules::readAspect(m_ui->cmbOutputAspectRatio->currentText(), tr("Auto"), ratioW,
                                             ratioH)) {
            if (showMessage)
                this->showMessage(tr("Please input valid output aspect ratio. Valid input like \"16:9\", "
                                     "\"1.77:1\" or \"1.77\"."));
            return false;
        }
    }
    const QString audioCodec = chosenText(m_ui->cmbAudioCodecs);
    const int sampleRate = chosenNumber(m_ui->cmbSampleRates);
    const int channels = chosenNumber(m_ui->cmbChannels);
    const int audioBitrate = chosenNumber(m_ui->cmbAudioBitrates);
    QString message;
    if (!isAudioParameterValid(audioCodec, sampleRate, channels, audioBitrate, message)) {
        // The bool parameter hides the method of the same name, so this-> is required for the
        // call.
        this->showMessage(message);
        return false;
    }
    // No check follows from here on, so the stores below all happen together. For an audio profile
    // the video and 3D fields are left alone.
    if (video) {
        profile->video_codec_name = chosenText(m_ui->cmbVideoCodecs);
        profile->width = width;
        profile->height = height;
        profile->frame_rate = chosenNumber(m_ui->cmbFrameRates);
        profile->video_bitrate = chosenNumber(m_ui->cmbVideoBitrates);
        profile->display_ratio_width = ratioW;
        profile->display_ratio_height = ratioH;
        int depth = 0;
        bool switchLR = false;
        profile->a3d_output = get3DOutputType(depth, switchLR, false);
        profile->a3d_depth = depth;
        profile->a3d_switch_LR = switchLR;
    }
    profile->audio_codec_name = audioCodec;
    profile->sample_rate = sampleRate;
    profile->audio_bitrate = audioBitrate;
    profile->channel = channels;
    return true;
}

void FfProfileSettingDlg::onCmbAudioCodecsChanged(int index)
{
    QComboBox* channels = m_ui->cmbChannels;
    // The rules return the channel row to move to, or a negative number to stay. The codec is
    // taken from the row passed in, while the channel count is the one selected now.
    const int move = ProfileSettingRules::channelIndexAfterCodecChange(
        m_ui->cmbAudioCodecs->itemData(index).toString(), chosenNumber(channels), channels->currentIndex(),
        channels->count());
    if (move >= 0)
        channels->setCurrentIndex(move);
}

void FfProfileSettingDlg::onCmbChannelsChanged(int index)
{
    QComboBox* channels = m_ui->cmbChannels;
    // The check gets the newly picked row and the number of rows, and answers with two separate
    // results: whether to warn, and which row to select instead. A negative row keeps the user's
    // pick.
    const ProfileSettingRules::ChannelPick pick = ProfileSettingRules::channelPickCheck(
        chosenText(m_ui->cmbAudioCodecs), channels->itemData(index).toInt(), index, channels->count());
    if (pick.warn)
        uxMessageBox::warning(this, windowTitle(),
                              tr("The Channels you selected does not support the Audio Encoder."));
    if (pick.index >= 0)
        channels->setCurrentIndex(pick.index);
}

// Selects the stored values again without refilling the lists, so the lists must already hold this
// profile's options; a value not found in a plain list clears its selection.
void FfProfileSettingDlg::restoreDefaultSettings()
{
    FfProfileItem* profile = chosenProfile();
    if (!profile)
        return;
    if (profile->audio_format == 0) {
        chooseData(m_ui->cmbVideoCodecs, profile->video_codec_name);
        chooseOrEdit(m_ui->cmbResolutions, QString("%1*%2").arg(profile->width).arg(profile->height));
        chooseOrEdit(m_ui->cmbOutputAspectRatio,
                     QString("%1:%2").arg(profile->display_ratio_width).arg(profile->display_ratio_height));
        chooseData(m_ui->cmbFrameRates, profile->frame_rate);
        chooseData(m_ui->cmbVideoBitrates, profile->video_bitrate);
        // Sets the 3D controls from the profile directly, because init3DSettingsData would let an
        // input record take precedence over it.
        set3DOutputType(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    }
    chooseData(m_ui->cmbAudioCodecs, profile->audio_codec_name);
    chooseData(m_ui->cmbSampleRates, profile->sample_rate);
    chooseData(m_ui->cmbChannels, profile->channel);
    chooseData(m_ui->cmbAudioBitrates, profile->audio_bitrate);
    // Row 0 is Letterbox. The list is empty for audio profiles, or if zoom was not enabled when
    // loading, and then -1 is the only valid index.
    m_ui->cmbZoomMode->setCurrentIndex(m_ui->cmbZoomMode->count() > 0 ? 0 : -1);
}
