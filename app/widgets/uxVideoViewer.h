/*
 * Declares the base of the video viewers, which turns a widget size and an input format into two
 * nested results: the viewer area and the video rectangle in it. Subclasses change the first
 * through calcViewerRect() and follow the second through videoRectChanged(). They can paint over
 * the video by calling paintVideo() from their own paintEvent(). The input format and the frames
 * come in separately, so either may be present without the other.
 */
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

// Shows video frames letterboxed inside the widget: an optional display
// aspect for its own area, the source fitted into it keeping its shape, and
// margin and padding colours (or a padding texture) around it. It can also
// hold a static picture, and then ignores frames.
class uxVideoViewer : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(AspectRatio aspectRatio READ aspectRatio WRITE setAspectRatio)
    Q_PROPERTY(QColor clrMargin READ marginColor WRITE setMarginColor)
    Q_PROPERTY(QColor clrPadding READ paddingColor WRITE setPaddingColor)
    Q_PROPERTY(QString paddingBrush READ paddingBrush WRITE setPaddingBrush)

public:
    enum AspectRatio
    {
        AspectRatio_Auto = 0,
        AspectRatio_4_3 = 1,
        AspectRatio_16_9 = 2
    };
    Q_ENUM(AspectRatio)

    explicit uxVideoViewer(QWidget* parent = nullptr);
    ~uxVideoViewer() override;

    void clearVideo();
    void setShowStaticPicture(bool show, const QString& path);
    // Takes an image already in memory; a null one leaves no picture to show.
    void setShowStaticPicture(bool show, const QImage& image);
    bool isShowStaticPicture() const { return m_showStaticPicture; }

    void setAspectRatio(AspectRatio ratio);
    AspectRatio aspectRatio() const { return m_aspectRatio; }
    void setMarginColor(const QColor& color);
    QColor marginColor() const { return m_clrMargin; }
    void setPaddingColor(const QColor& color);
    QColor paddingColor() const { return m_clrPadding; }
    void setPaddingBrush(const QString& path);
    QString paddingBrush() const { return QString(); }

    // Stores the size and then does the work of update3DInput(), which alone is enough when just
    // the 3D layout changes.
    virtual void setInputVideo(const QSize& size, bool is3D, bool topBottom, bool half);
    virtual void update3DInput(bool is3D, bool topBottom, bool half);

    QSize calcVideoHint(int width, const QSize& source, int aspectW, int aspectH) const;
    // Uses the width of the current viewer area.
    QSize calcVideoHint(const QSize& source, int aspectW, int aspectH) const;

    QRect viewerRect() const { return m_rcViewer; }
    QRect videoRect() const { return m_rcVideo; }
    QSize inputVideoSize() const { return m_inputSize; }
    QSize displaySize() const { return m_displaySize; }
    bool is3DInput() const { return m_is3D; }
    bool isTopBottom() const { return m_isTopBottom; }
    bool isHalf() const { return m_isHalf; }
    // Owned by the viewer and null when nothing is held. The pointer is good only until the
    // picture is cleared or replaced, which a frame of another size also does.
    const QImage* picture() const { return m_picture.get(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void onUpdateVideo(QImage imgVideo);

signals:
    // Sent only when the rectangle really differs from the previous one.
    void videoRectChanged(QRect rcVideo);

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

    // The area used for video; the full-screen viewer always uses it all.
    virtual QRect calcViewerRect() const;
    // To be called after a change of anything calcViewerRect() or the display size depends on,
    // since both rectangles are cached.
    void updateViewerRect();
    void calcVideoRect();
    void paintVideo(QPainter& p);

private:
    AspectRatio m_aspectRatio = AspectRatio_Auto;
    QColor m_clrMargin = Qt::white;
    QColor m_clrPadding = Qt::black;
    QImage m_paddingBrush;
    QRect m_rcViewer;
    QRect m_rcVideo;
    std::unique_ptr<QImage> m_picture;
    // Invalid until setInputVideo(), which keeps calcVideoRect() from producing a rectangle.
    QSize m_inputSize{-1, -1};
    QSize m_displaySize{-1, -1};
    bool m_is3D = false;
    bool m_isTopBottom = false;
    bool m_isHalf = false;
    // While set, onUpdateVideo() drops incoming frames.
    bool m_showStaticPicture = false;
};
