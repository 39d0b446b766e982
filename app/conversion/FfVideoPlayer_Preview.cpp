/*
 * Starts the preview engine for the selected entry and shows what comes back from it.
 * startFFPreview() works out the sizes of the two views, hands the engine an adjusted copy of the
 * input and leaves the sizes in m_sizeSourceView and m_sizeRenderView, which the full-screen
 * methods read later. The onGot... slots then fetch frames and snapshots from m_pPreview, and a
 * frame also goes to the full-screen viewer while the flag of its view is set. Sound state and
 * volume slider go through the same calculation at the start and on later changes.
 */
#include "EngineStreams.h"
#include "FfVideoControlBar.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "PreviewArithmetic.h"
#include "QFFPreviewWrapper.h"
#include "RunArithmetic.h"
#include "ui_FfVideoPlayer.h"
#include "uxFolderOpener.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSrcMgr.h"
#include "uxVideoFullScreenViewer.h"

#include <QDir>
#include <QScreen>

#include <memory>

namespace {

void setLayout3D(uxVideoViewer* viewer, const QSize& size, int mode)
{
    const RunArithmetic::Layout3D l = RunArithmetic::layout3D(mode);
    viewer->setInputVideo(size, l.is3D, l.topBottom, l.halfSize);
}

} // namespace

bool FfVideoPlayer::startFFPreview()
{
    // This call has to come before m_pCurrentInput is read, because it is what forgets an entry
    // that has left its list.
    FfVideoModelItem* item = checkedCurrentItem();
    CIInput* input = m_pCurrentInput;
    if (!m_pPreview || !item || !input)
        return false;
    // An item without outputs of its own uses the first output of its parent; with neither, no
    // preview starts.
    COOutput* output = item->outputCount(false) != 0 ? item->output(0, false) : nullptr;
    if (!output && item->parentItem() && item->parentItem()->outputCount(false) != 0)
        output = item->parentItem()->output(0, false);
    if (!output)
        return false;

    // The engine gets a copy: the item's own record never changes here.
    std::unique_ptr<CIInput> engine(new CIInput(*input));
    // Only the copy is converted; sizes, flags and volume below are still read from input.
    EngineStreams::toStreamNumbers(*engine);
    // These sizes stay in force for an entry without video, and Init() receives them then.
    QSize sourceView(100, 100), renderView(100, 100), frame(100, 100);
    const AVFileMediaInfo& info = input->mediaInfo;
    const bool video = info.videoCount > 0;
    if (video) {
        const QSize source(info.width, info.height);
        sourceView = ui->wdgSource->calcVideoHint(source, info.darNum, info.darDen);
        setLayout3D(ui->wdgSource, sourceView, input->in3D);

        // An output that is audio only, or has a zero width or height, gives no picture size, so
        // the source stands in. A 1920x1080 source with a 0x480 output makes the reference
        // 1920x1080.
        const bool fromSource =
            output->outputControl == CO_AUDIO_ONLY || output->width == 0 || output->height == 0;
        const QSize reference = fromSource ? source : QSize(output->width, output->height);
        renderView = fromSource ? ui->wdgRender->calcVideoHint(source, info.darNum, info.darDen)
                                : ui->wdgRender->calcVideoHint(reference, output->ratioW, output->ratioH);
        setLayout3D(ui->wdgRender, renderView, (input->flags & CI_FLAG_3D) ? input->out3D : 0);
        frame = PreviewArithmetic::frameSize(source);

        // The result goes into the copy only, so the next start scales the item's own rectangle
        // again and not an already scaled one.
        const QRect place = PreviewArithmetic::scaleToView(
            QRect(input->wmX, input->wmY, input->wmW, input->wmH), renderView, reference);
        engine->wmX = place.x();
        engine->wmY = place.y();
        engine->wmW = place.width();
        engine->wmH = place.height();
    }
    // Stored before Init() runs, so the full-screen methods see the new sizes even when the engine
    // fails to start.
    m_sizeSourceView = sourceView;
    m_sizeRenderView = renderView;
    engine->effect.volume =
        PreviewArithmetic::previewVolume(m_bSoundOn, ui->previewVolume->value(), input->effect.volume);
    // The pointer is borrowed: the unique_ptr frees the copy when this method returns.
    const bool ok =
        m_pPreview->Init(false, QSize(0, 0), renderView, frame, false, int(window()->winId()), engine.get());

    // Done whether or not Init() succeeded. A still picture may be left from an earlier entry
    // without video, so a video entry turns it off in each view.
    if (video) {
        ui->wdgRender->setShowStaticPicture(false, QString());
        ui->wdgSource->setShowStaticPicture(false, QString());
        if (m_pFullScreenViewer)
            m_pFullScreenViewer->setShowStaticPicture(false, QString());
    } else {
        showStaticPictures(uxSrcMgr::instance()->previewAudioPicturePath());
    }
    return ok;
}

void FfVideoPlayer::onGotOutputRender()
{
    drawFrame(&QFFPreviewWrapper::retrieveOutputRender, ui->wdgRender, m_bRenderFullScreen);
}

void FfVideoPlayer::onGotOutputOriginal()
{
    drawFrame(&QFFPreviewWrapper::retrieveOutputOriginal, ui->wdgSource, m_bSourceFullScreen);
}

// The member pointer chooses which picture is fetched, so both slots share one path. When the
// fetch fails, the views are left alone.
void FfVideoPlayer::drawFrame(bool (QFFPreviewWrapper::*fetch)(QImage&), uxVideoViewer* view, bool fullScreen)
{
    QImage frame;
    if (!m_pPreview || !(m_pPreview->*fetch)(frame))
        return;
    view->onUpdateVideo(frame);
    // With only m_bRenderFullScreen set, source frames stop at the panel and do not mix with the
    // render frames in the viewer.
    if (fullScreen && m_pFullScreenViewer)
        m_pFullScreenViewer->onUpdateVideo(frame);
}

// Only asks for the picture; onGotOutputPicture() collects and saves it.
void FfVideoPlayer::onBtnSnapClicked()
{
    if (m_pPreview)
        m_pPreview->Snap();
}

void FfVideoPlayer::onBtnThumbnailClicked()
{
    // Set before the request, since onGotOutputPicture() reads it to tell a thumbnail from a plain
    // snapshot.
    m_bThumbnail = true;
    onBtnSnapClicked();
}

void FfVideoPlayer::onGotOutputPicture()
{
    FfVideoModelItem* item = checkedCurrentItem();
    QImage picture;
    if (!item || !m_pPreview || !m_pPreview->retrieveOutputPicture(picture))
        return;
    // Cleared before saving, so one thumbnail request does not turn the next plain snapshot into a
    // thumbnail.
    const bool asThumbnail = m_bThumbnail;
    m_bThumbnail = false;
    QString path;
    if (item->saveSnapshotPicture(picture.copy(), asThumbnail, &path) == FfVideoModelItem::SnapshotFailed)
        reportSnapshotFailure(path);
}

void FfVideoPlayer::reportSnapshotFailure(const QString& path)
{
    uxMessageBox::warning(
        this, uxProductInfo::instance()->productName(),
        tr("The snapshot could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)));
}

void FfVideoPlayer::onBtnOpenSnapshotFolder()
{
    uxFolderOpener::open(this, uxSettings::instance()->snapshotDir());
}

// The buttons show the present state and not the action: speakerOn is visible while sound is on,
// so a click on it turns the sound off.
void FfVideoPlayer::onBtnSpeakerOnClicked()
{
    setSoundOn(false);
}

void FfVideoPlayer::onBtnSpeakerOffClicked()
{
    setSoundOn(true);
}

void FfVideoPlayer::setSoundOn(bool on)
{
    // Must be set before onPreviewVolumeChanged() below, which reads it to work out the volume.
    m_bSoundOn = on;
    for (const Controls& c : m_controls) {
        c.speakerOn->setVisible(on);
        c.speakerOff->setVisible(!on);
        c.volume->setEnabled(on);
    }
    onPreviewVolumeChanged();
}

void FfVideoPlayer::onPreviewVolumeChanged()
{
    if (CIInput* input = checkedCurrentInput(); input && m_pPreview) {
        // Works on a copy of the item's effect, so repeated slider moves start from the stored
        // volume and do not add up.
        CIEffect effect = input->effect;
        effect.volume =
            PreviewArithmetic::previewVolume(m_bSoundOn, ui->previewVolume->value(), effect.volume);
        m_pPreview->SetEffect(&effect);
    }
    const QString tip = QStringLiteral("%1%").arg(ui->previewVolume->value());
    for (const Controls& c : m_controls)
        c.volume->setToolTip(tip);
}

void FfVideoPlayer::createFullScreenViewer()
{
    if (m_pFullScreenViewer)
        return;
    // Without a parent Qt does not delete the viewer along with the panel;
    // destroyFullScreenViewer() has to do it.
    m_pFullScreenViewer = new uxVideoFullScreenViewer(nullptr);
    m_pFullScreenViewer->installEventFilter(this);
    m_pFullScreenViewer->setControlBar(m_pControlBar);
    m_pFullScreenViewer->hide();
    if (const QScreen* s = screen())
        m_pFullScreenViewer->setGeometry(s->geometry());
}

void FfVideoPlayer::destroyFullScreenViewer()
{
    if (!m_pFullScreenViewer)
        return;
    m_pFullScreenViewer->hide();
    // The bar is detached before the delete, because the panel still holds it in m_pControlBar.
    m_pFullScreenViewer->setControlBar(nullptr);
    delete m_pFullScreenViewer;
    m_pFullScreenViewer = nullptr;
}

void FfVideoPlayer::showSourceVideoFullScreen()
{
    showFullScreen(m_sizeSourceView, m_bSourceFullScreen);
}

void FfVideoPlayer::showRenderVideoFullScreen()
{
    showFullScreen(m_sizeRenderView, m_bRenderFullScreen);
}

// shownThere is one of the two full-screen flags, and setting it is what lets drawFrame() feed the
// viewer. Without a preview the viewer is created but stays hidden.
void FfVideoPlayer::showFullScreen(const QSize& viewSize, bool& shownThere)
{
    createFullScreenViewer();
    if (!m_pPreview)
        return;
    m_pFullScreenViewer->setInputVideo(viewSize, false, false, false);
    shownThere = true;
    m_pFullScreenViewer->show();
}

// Keeps the viewer for the next use; clearing both flags stops drawFrame() from sending it frames.
void FfVideoPlayer::hideFullScreenViewer()
{
    m_bSourceFullScreen = false;
    m_bRenderFullScreen = false;
    if (m_pFullScreenViewer)
        m_pFullScreenViewer->hide();
}
