#include "FfVideoView.h"

#include "uxSrcMgr.h"

namespace {

// Fallback files under the product resources; a small thumbnail falls back
// to the same file as its large one, and chapters have none.
QString fallbackFile(int kind)
{
    static const char* const files[FfVideoView::ThumbVideoSmall] = {"video.png", "audio.png", "merge.png",
                                                                    "trim.png",  "merge.png", "DVD.png",
                                                                    "BD.png",    "cue.png",   nullptr};
    const char* file = files[kind % FfVideoView::ThumbVideoSmall];
    return file ? QStringLiteral("/FfVideoEditor/") + QLatin1String(file) : QString();
}

} // namespace

FfVideoView::FfVideoView(QWidget* parent) : QTreeView(parent)
{
}

FfVideoView::~FfVideoView() = default;

void FfVideoView::setThumbPath(ThumbKind kind, const QString& path)
{
    Thumb& thumb = m_thumbs[kind];
    thumb.path = path;
    const QImage image(path);
    if (!image.isNull())
        thumb.image = image;
}

QImage FfVideoView::thumbImage(ThumbKind kind)
{
    Thumb& thumb = m_thumbs[kind];
    if (thumb.image.isNull() && !fallbackFile(kind).isEmpty())
        thumb.image = QImage(uxSrcMgr::instance()->productResourceRoot() + fallbackFile(kind));
    return thumb.image;
}
