#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QToolButton;
class QWidget;
struct COOutput;
struct FfWatermarkHelper;

// The picture a watermark lays over the video, shared by both editors. A text
// watermark is rendered into a PNG file that this object owns for as long as
// it lives, so an editor can try texts and colours without touching the
// entry's own file; publishTo() copies it onto the entry when the edit is
// kept. The box rules and the picture checks are plain functions.
class WatermarkPicture
{
    Q_DECLARE_TR_FUNCTIONS(WatermarkPicture)

public:
    WatermarkPicture() = default;
    ~WatermarkPicture();
    WatermarkPicture(const WatermarkPicture&) = delete;
    WatermarkPicture& operator=(const WatermarkPicture&) = delete;

    // Renders the text into this object's file (reserved in the output
    // temporary folder on first use) and gives the picture's size. False when
    // no picture could be written (an empty text, a full disk): the file is
    // then gone and textFile() is empty, so no stale picture is shown.
    bool renderText(const QString& text, const QFont& font, const QColor& color, QSize* size = nullptr);
    // The rendered picture's path; empty before a successful rendering.
    QString textFile() const;

    // Copies the rendered picture onto the helper's own text file, reserving
    // that file first when the helper has none. False when there is nothing
    // rendered or the copy fails; the helper's file is then left as it was.
    bool publishTo(FfWatermarkHelper& helper) const;

    // The transparent picture of the text: its font's bounding rectangle,
    // painted in the colour (alpha included), left aligned and centred.
    static QImage textImage(const QString& text, const QFont& font, const QColor& color);

    // The text buttons show what they choose: the font button a sample in
    // the watermark's font, the colour button a swatch of its colour.
    static void showTextChoices(QToolButton* fontButton, QToolButton* colorButton, const QFont& font,
                                const QColor& color);

    // The box of a text picture of the given size inside a frame, starting at
    // position: shrunk for the output's pixel shape when the output gives a
    // display ratio and a frame size, then limited to the room left.
    static QSize textBox(const QSize& picture, const COOutput* output, const QSize& frame,
                         const QPoint& position);
    // The box of a picture file: limited to the room left and to a quarter of
    // the frame on each side, independently.
    static QSize pictureBox(const QSize& picture, const QSize& frame, const QPoint& position);
    // The size of the picture in a file; 0 x 0 when it cannot be read.
    static QSize pictureSize(const QString& path);

    // Why a path cannot serve as a watermark picture (a quote or a control
    // character, too long for the engines, not a picture we can read);
    // empty when it can.
    static QString refusal(const QString& path);
    // The open-file chooser's filter list, labels translated in context.
    static QString filterList(const char* context);
    // Runs the chooser starting at start. Returns the chosen picture, or an
    // empty text when the user cancelled or the choice was refused (the
    // refusal is shown in a message box first).
    static QString choose(QWidget* parent, const char* context, const QString& start);

    // The longest path, as the engines encode it, that still fits the
    // preview engine's watermark option together with the box's numbers.
    static constexpr int MaxEnginePathBytes = 900;

private:
    QString m_file;
    bool m_rendered = false;
};
