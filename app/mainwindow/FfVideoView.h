#pragma once

#include <QImage>
#include <QString>
#include <QTreeView>

// The media list's tree view. Only the default thumbnails are here so far:
// the skin sets their pictures by property, and a kind the skin left empty
// falls back to its picture in the product resources.
class FfVideoView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(QString thumbVideoImage READ thumbVideoImage WRITE setThumbVideoImage)
    Q_PROPERTY(QString thumbAudioImage READ thumbAudioImage WRITE setThumbAudioImage)
    Q_PROPERTY(QString thumbMergeImage READ thumbMergeImage WRITE setThumbMergeImage)
    Q_PROPERTY(QString thumbTrimImage READ thumbTrimImage WRITE setThumbTrimImage)
    Q_PROPERTY(QString thumbTrimMergeImage READ thumbTrimMergeImage WRITE setThumbTrimMergeImage)
    Q_PROPERTY(QString thumbDVDImage READ thumbDVDImage WRITE setThumbDVDImage)
    Q_PROPERTY(QString thumbBDImage READ thumbBDImage WRITE setThumbBDImage)
    Q_PROPERTY(QString thumbCueImage READ thumbCueImage WRITE setThumbCueImage)
    Q_PROPERTY(QString thumbChapterImage READ thumbChapterImage WRITE setThumbChapterImage)
    Q_PROPERTY(QString thumbVideoImageSmall READ thumbVideoImageSmall WRITE setThumbVideoImageSmall)
    Q_PROPERTY(QString thumbAudioImageSmall READ thumbAudioImageSmall WRITE setThumbAudioImageSmall)
    Q_PROPERTY(QString thumbMergeImageSmall READ thumbMergeImageSmall WRITE setThumbMergeImageSmall)
    Q_PROPERTY(QString thumbTrimImageSmall READ thumbTrimImageSmall WRITE setThumbTrimImageSmall)
    Q_PROPERTY(
        QString thumbTrimMergeImageSmall READ thumbTrimMergeImageSmall WRITE setThumbTrimMergeImageSmall)
    Q_PROPERTY(QString thumbDVDImageSmall READ thumbDVDImageSmall WRITE setThumbDVDImageSmall)
    Q_PROPERTY(QString thumbBDImageSmall READ thumbBDImageSmall WRITE setThumbBDImageSmall)
    Q_PROPERTY(QString thumbCueImageSmall READ thumbCueImageSmall WRITE setThumbCueImageSmall)
    Q_PROPERTY(QString thumbChapterImageSmall READ thumbChapterImageSmall WRITE setThumbChapterImageSmall)
public:
    enum ThumbKind
    {
        ThumbVideo,
        ThumbAudio,
        ThumbMerge,
        ThumbTrim,
        ThumbTrimMerge,
        ThumbDVD,
        ThumbBD,
        ThumbCue,
        ThumbChapter,
        ThumbVideoSmall,
        ThumbAudioSmall,
        ThumbMergeSmall,
        ThumbTrimSmall,
        ThumbTrimMergeSmall,
        ThumbDVDSmall,
        ThumbBDSmall,
        ThumbCueSmall,
        ThumbChapterSmall,
        ThumbKindCount
    };

    explicit FfVideoView(QWidget* parent = nullptr);
    ~FfVideoView() override;

    QString thumbVideoImage() const { return m_thumbs[ThumbVideo].path; }
    void setThumbVideoImage(const QString& path) { setThumbPath(ThumbVideo, path); }
    QImage imgThumbVideoImage() { return thumbImage(ThumbVideo); }
    QString thumbAudioImage() const { return m_thumbs[ThumbAudio].path; }
    void setThumbAudioImage(const QString& path) { setThumbPath(ThumbAudio, path); }
    QImage imgThumbAudioImage() { return thumbImage(ThumbAudio); }
    QString thumbMergeImage() const { return m_thumbs[ThumbMerge].path; }
    void setThumbMergeImage(const QString& path) { setThumbPath(ThumbMerge, path); }
    QImage imgThumbMergeImage() { return thumbImage(ThumbMerge); }
    QString thumbTrimImage() const { return m_thumbs[ThumbTrim].path; }
    void setThumbTrimImage(const QString& path) { setThumbPath(ThumbTrim, path); }
    QImage imgThumbTrimImage() { return thumbImage(ThumbTrim); }
    QString thumbTrimMergeImage() const { return m_thumbs[ThumbTrimMerge].path; }
    void setThumbTrimMergeImage(const QString& path) { setThumbPath(ThumbTrimMerge, path); }
    QImage imgThumbTrimMergeImage() { return thumbImage(ThumbTrimMerge); }
    QString thumbDVDImage() const { return m_thumbs[ThumbDVD].path; }
    void setThumbDVDImage(const QString& path) { setThumbPath(ThumbDVD, path); }
    QImage imgThumbDVDImage() { return thumbImage(ThumbDVD); }
    QString thumbBDImage() const { return m_thumbs[ThumbBD].path; }
    void setThumbBDImage(const QString& path) { setThumbPath(ThumbBD, path); }
    QImage imgThumbBDImage() { return thumbImage(ThumbBD); }
    QString thumbCueImage() const { return m_thumbs[ThumbCue].path; }
    void setThumbCueImage(const QString& path) { setThumbPath(ThumbCue, path); }
    QImage imgThumbCueImage() { return thumbImage(ThumbCue); }
    QString thumbChapterImage() const { return m_thumbs[ThumbChapter].path; }
    void setThumbChapterImage(const QString& path) { setThumbPath(ThumbChapter, path); }
    QImage imgThumbChapterImage() { return thumbImage(ThumbChapter); }
    QString thumbVideoImageSmall() const { return m_thumbs[ThumbVideoSmall].path; }
    void setThumbVideoImageSmall(const QString& path) { setThumbPath(ThumbVideoSmall, path); }
    QImage imgThumbVideoImageSmall() { return thumbImage(ThumbVideoSmall); }
    QString thumbAudioImageSmall() const { return m_thumbs[ThumbAudioSmall].path; }
    void setThumbAudioImageSmall(const QString& path) { setThumbPath(ThumbAudioSmall, path); }
    QImage imgThumbAudioImageSmall() { return thumbImage(ThumbAudioSmall); }
    QString thumbMergeImageSmall() const { return m_thumbs[ThumbMergeSmall].path; }
    void setThumbMergeImageSmall(const QString& path) { setThumbPath(ThumbMergeSmall, path); }
    QImage imgThumbMergeImageSmall() { return thumbImage(ThumbMergeSmall); }
    QString thumbTrimImageSmall() const { return m_thumbs[ThumbTrimSmall].path; }
    void setThumbTrimImageSmall(const QString& path) { setThumbPath(ThumbTrimSmall, path); }
    QImage imgThumbTrimImageSmall() { return thumbImage(ThumbTrimSmall); }
    QString thumbTrimMergeImageSmall() const { return m_thumbs[ThumbTrimMergeSmall].path; }
    void setThumbTrimMergeImageSmall(const QString& path) { setThumbPath(ThumbTrimMergeSmall, path); }
    QImage imgThumbTrimMergeImageSmall() { return thumbImage(ThumbTrimMergeSmall); }
    QString thumbDVDImageSmall() const { return m_thumbs[ThumbDVDSmall].path; }
    void setThumbDVDImageSmall(const QString& path) { setThumbPath(ThumbDVDSmall, path); }
    QImage imgThumbDVDImageSmall() { return thumbImage(ThumbDVDSmall); }
    QString thumbBDImageSmall() const { return m_thumbs[ThumbBDSmall].path; }
    void setThumbBDImageSmall(const QString& path) { setThumbPath(ThumbBDSmall, path); }
    QImage imgThumbBDImageSmall() { return thumbImage(ThumbBDSmall); }
    QString thumbCueImageSmall() const { return m_thumbs[ThumbCueSmall].path; }
    void setThumbCueImageSmall(const QString& path) { setThumbPath(ThumbCueSmall, path); }
    QImage imgThumbCueImageSmall() { return thumbImage(ThumbCueSmall); }
    QString thumbChapterImageSmall() const { return m_thumbs[ThumbChapterSmall].path; }
    void setThumbChapterImageSmall(const QString& path) { setThumbPath(ThumbChapterSmall, path); }
    QImage imgThumbChapterImageSmall() { return thumbImage(ThumbChapterSmall); }

private:
    struct Thumb
    {
        QString path;
        QImage image;
    };

    void setThumbPath(ThumbKind kind, const QString& path);
    QImage thumbImage(ThumbKind kind);

    Thumb m_thumbs[ThumbKindCount];
};
