/*
 * Paints the latest frame or a static picture inside a viewer area, with margin and padding around
 * it. Size, aspect and input format feed updateViewerRect(), which computes the viewer area first
 * and then fits the video rectangle into it. A frame arriving at onUpdateVideo() is copied into a
 * buffer and a repaint is scheduled; paintVideo() later draws that buffer.
 */
#include "uxVideoViewer.h"

#include "VideoViewerGeometry.h"

#include <QPainter>
#include <QRegion>

using namespace VideoViewerGeometry;

namespace {

// Yields 0 by 0 for the automatic ratio, which stands for no fixed aspect.
void aspectOf(uxVideoViewer::AspectRatio ratio, int& w, int& h)
{
    switch (ratio) {
    case uxVideoViewer::AspectRatio_4_3:
        w = 4, h = 3;
        break;
    case uxVideoViewer::AspectRatio_16_9:
        w = 16, h = 9;
        break;
    default:
        w = 0, h = 0;
        break;
    }
}

} // namespace

uxVideoViewer::uxVideoViewer(QWidget* parent) : QFrame(parent)
{
    // During construction this virtual call reaches this class's version even for a subclass; an
    // override takes effect from the next updateViewerRect().
    m_rcViewer = calcViewerRect();
}

uxVideoViewer::~uxVideoViewer() = default;

void uxVideoViewer::onUpdateVideo(QImage imgVideo)
{
    if (m_showStaticPicture || imgVideo.isNull())
        return;
    // The buffer is replaced only when the frame size changes; frames of the same size are drawn
    // into the existing one.
    if (!m_picture || m_picture->size() != imgVideo.size()) {
        m_picture = std::make_unique<QImage>(imgVideo.size(), QImage::Format_RGB888);
        m_picture->fill(m_clrPadding);
    }
    {
        // The inner scope ends the painter before the image is used again.
        QPainter p(m_picture.get());
        p.drawImage(m_picture->rect(), imgVideo);
    }
    update();
}

void uxVideoViewer::clearVideo()
{
    m_picture.reset();
    update();
}

void uxVideoViewer::setShowStaticPicture(bool show, const QString& path)
{
    m_picture.reset();
    m_showStaticPicture = show;
    // With an empty path or an unreadable file no picture is held, yet frames stay ignored while
    // show is true.
    if (show && !path.isEmpty()) {
        QImage img(path);
        if (!img.isNull())
            m_picture = std::make_unique<QImage>(img);
    }
    update();
}

void uxVideoViewer::setShowStaticPicture(bool show, const QImage& image)
{
    m_picture.reset();
    m_showStaticPicture = show;
    if (!image.isNull())
        m_picture = std::make_unique<QImage>(image);
    update();
}

void uxVideoViewer::setAspectRatio(AspectRatio ratio)
{
    if (ratio == m_aspectRatio)
        return;
    m_aspectRatio = ratio;
    updateViewerRect();
    update();
}

void uxVideoViewer::setMarginColor(const QColor& color)
{
    if (color == m_clrMargin)
        return;
    m_clrMargin = color;
    update();
}

void uxVideoViewer::setPaddingColor(const QColor& color)
{
    if (color == m_clrPadding)
        return;
    m_clrPadding = color;
    update();
}

void uxVideoViewer::setPaddingBrush(const QString& path)
{
    m_paddingBrush = path.isEmpty() ? QImage() : QImage(path);
}

void uxVideoViewer::setInputVideo(const QSize& size, bool is3D, bool topBottom, bool half)
{
    m_inputSize = size;
    // The qualified call bypasses overrides, so a subclass that overrides both methods does its
    // own follow-up work once, after the base state is complete.
    uxVideoViewer::update3DInput(is3D, topBottom, half);
}

void uxVideoViewer::update3DInput(bool is3D, bool topBottom, bool half)
{
    m_is3D = is3D;
    m_isTopBottom = topBottom;
    m_isHalf = half;
    m_displaySize = VideoViewerGeometry::displaySize(m_inputSize, is3D, topBottom, half);
    // A hidden widget gets its resize event only when shown; take its size now.
    updateViewerRect();
    update();
}

QSize uxVideoViewer::calcVideoHint(int width, const QSize& source, int aspectW, int aspectH) const
{
    return VideoViewerGeometry::calcVideoHint(width, source, aspectW, aspectH);
}

QSize uxVideoViewer::calcVideoHint(const QSize& source, int aspectW, int aspectH) const
{
    return VideoViewerGeometry::calcVideoHint(m_rcViewer.width(), source, aspectW, aspectH);
}

QRect uxVideoViewer::calcViewerRect() const
{
    int w = 0, h = 0;
    aspectOf(m_aspectRatio, w, h);
    return VideoViewerGeometry::viewerRect(size(), w, h);
}

void uxVideoViewer::updateViewerRect()
{
    m_rcViewer = calcViewerRect();
    calcVideoRect();
}

void uxVideoViewer::calcVideoRect()
{
    // Until an input size is set the video rectangle stays empty and no signal is sent.
    if (!m_inputSize.isValid())
        return;
    const QRect r = fitRect(m_rcViewer, m_displaySize);
    if (r != m_rcVideo) {
        // The new rectangle is stored before the signal, so slots may read it through videoRect().
        m_rcVideo = r;
        emit videoRectChanged(m_rcVideo);
    }
}

QSize uxVideoViewer::sizeHint() const
{
    int w = 0, h = 0;
    aspectOf(m_aspectRatio, w, h);
    // The height follows from the current width; without a usable result the frame's own hint
    // applies.
    const QSize hint = viewerSizeHint(width(), w, h);
    return hint.isValid() ? hint : QFrame::sizeHint();
}

QSize uxVideoViewer::minimumSizeHint() const
{
    switch (m_aspectRatio) {
    case AspectRatio_16_9:
        return QSize(320, 180);
    case AspectRatio_4_3:
        return QSize(320, 240);
    default:
        return QWidget::minimumSizeHint();
    }
}

void uxVideoViewer::resizeEvent(QResizeEvent* ev)
{
    QFrame::resizeEvent(ev);
    updateViewerRect();
}

void uxVideoViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintVideo(p);
}

void uxVideoViewer::paintVideo(QPainter& p)
{
    // A held picture is fitted by its own size, which may differ from the announced input size
    // behind m_rcVideo.
    const QRect pictureRect = m_picture ? fitRect(m_rcViewer, m_picture->size()) : m_rcVideo;
    const QRegion whole(rect());
    if (m_paddingBrush.isNull()) {
        // Clipping keeps the fills apart and off the picture, which avoids painting pixels twice.
        // With a viewer area of 400x225 in a 400x300 widget, the margin colour covers the
        // remaining 75 rows and the padding colour whatever the picture leaves free of the 225.
        p.setClipRegion(whole.subtracted(QRegion(m_rcViewer)));
        p.fillRect(rect(), m_clrMargin);
        p.setClipRegion(QRegion(m_rcViewer).subtracted(QRegion(pictureRect)));
        p.fillRect(m_rcViewer, m_clrPadding);
    } else {
        // A texture covers margin and padding alike, so the two colours are not used around the
        // picture.
        p.setClipRegion(whole.subtracted(QRegion(pictureRect)));
        p.fillRect(rect(), QBrush(m_paddingBrush));
    }
    if (pictureRect.isEmpty()) {
        p.setClipping(false);
        return;
    }
    p.setClipRect(pictureRect);
    if (m_picture) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(pictureRect, *m_picture);
    } else {
        p.fillRect(pictureRect, m_clrPadding);
    }
    // Clipping is switched off again because a subclass goes on drawing with the same painter.
    p.setClipping(false);
}
