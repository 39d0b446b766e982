/*
 * Shows the probed stream properties of one list entry in a form and writes them to a text file on
 * request. init() resolves a model index to an entry and takes its values into m_values; display,
 * export and a language change then read those values and not the model. Call init() and check its
 * result before exec(), since the dialog otherwise opens on the empty set of values.
 */
#include "FfVideoItemPropertyDlg.h"

#include "FfFileCannotConvertDlg.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "ui_FfVideoItemPropertyDlg.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QEvent>

namespace {
// One hook for the whole process, shared by every instance of the dialog and null while nobody
// watches.
FfVideoItemPropertyDlg::RunHook g_propertiesRunHook = nullptr;
} // namespace

FfVideoItemPropertyDlg::FfVideoItemPropertyDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfVideoItemPropertyDlg), m_values(ItemProperties::empty())
{
    m_ui->setupUi(this);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &FfVideoItemPropertyDlg::saveProperty);
    for (QLabel* tag : {m_ui->lblVideoCodecTag, m_ui->lblResolutionTag, m_ui->lblFrameRateTag,
                        m_ui->lblAspectRatioTag, m_ui->lblVideoBitrateTag, m_ui->lblAudioCodecTag,
                        m_ui->lblSampleRateTag, m_ui->lblChannelsTag, m_ui->lblAudioBitrateTag})
        tag->setAlignment(Qt::AlignRight);
    // Scaled with the screen zoom: at a factor of 1.5 these labels get at least 225 pixels. Video
    // and audio labels share the minimum, so both groups start from the same width.
    const int width = int(150 * uxSrcMgr::getZoomDPI());
    for (QLabel* label :
         {m_ui->lblVideoCodecTag, m_ui->lblVideoCodec, m_ui->lblAudioCodecTag, m_ui->lblAudioCodec})
        label->setMinimumWidth(width);
    postCreateDerivedDialog(true, false, nullptr);
}

FfVideoItemPropertyDlg::~FfVideoItemPropertyDlg()
{
    // The form object only holds pointers; the widgets are children of the dialog and go with it.
    delete m_ui;
}

void FfVideoItemPropertyDlg::setRunHook(RunHook hook)
{
    g_propertiesRunHook = hook;
}

int FfVideoItemPropertyDlg::exec()
{
    // Runs before the base class starts the dialog, so anything a hook wants done while the dialog
    // is open has to be queued.
    if (g_propertiesRunHook)
        g_propertiesRunHook(this);
    return uxDialogBase::exec();
}

bool FfVideoItemPropertyDlg::init(const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    // An index of a proxy or of another model fails this cast and ends in false, like an entry
    // without input.
    const auto* model = qobject_cast<const FfVideoModel*>(index.model());
    FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    const CIInput* input = item ? item->input() : nullptr;
    if (!input)
        return false;
    m_values = ItemProperties::of(*input);
    showValues();
    return true;
}

// The form's texts put "N/A" in every value label; the values go back on
// top, so a language change keeps them.
void FfVideoItemPropertyDlg::showValues()
{
    using ItemProperties::Shown;
    const ItemProperties::Values& v = m_values;
    // A missing stream yields an empty text here instead of a formatted number.
    const QPair<QLabel*, QString> shown[] = {
        {m_ui->lblVideoCodec, v.videoCodec},
        {m_ui->lblResolution, v.resolution},
        {m_ui->lblAspectRatio, v.aspectRatio},
        {m_ui->lblFrameRate,
         v.hasVideo ? ItemProperties::frameRateText(v.fpsNum, v.fpsDen, Shown) : QString()},
        {m_ui->lblVideoBitrate, v.hasVideo ? ItemProperties::kbpsText(v.videoBitrate, Shown) : QString()},
        {m_ui->lblAudioCodec, v.audioCodec},
        {m_ui->lblSampleRate, v.sampleRate},
        {m_ui->lblChannels, ItemProperties::channelsWord(v.channels)},
        {m_ui->lblAudioBitrate, v.hasAudio ? ItemProperties::kbpsText(v.audioBitrate, Shown) : QString()}};
    for (const auto& s : shown) {
        // An empty text is skipped, which leaves the form's placeholder standing.
        if (!s.second.isEmpty())
            s.first->setText(s.second);
    }
}

bool FfVideoItemPropertyDlg::exportTo(const QString& path) const
{
    return FfFileCannotConvertDlg::saveTable(path, m_values.keys, m_values.texts);
}

void FfVideoItemPropertyDlg::saveProperty()
{
    const QString path =
        uxFileUtils::getSaveFileName(this, tr("Save"), QStringLiteral("property.txt"), QString());
    // The empty path means that the user cancelled.
    if (path.isEmpty())
        return;
    if (!exportTo(path))
        uxMessageBox::critical(this, tr("Export"), tr("Could not write the file \"%1\".").arg(path),
                               QDialogButtonBox::Ok);
}

void FfVideoItemPropertyDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Overwrites the value labels with the form's own texts, so it has to come before
        // showValues().
        m_ui->retranslateUi(this);
        showValues();
    }
}
