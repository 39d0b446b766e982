/*
 * Turns watermark text into a PNG file, works out how large a mark may be, and lets the user pick
 * a picture the engine can take. renderText writes a temporary file whose name is reserved once
 * and reused; textFile and publishTo offer it only while m_rendered says the last rendering
 * succeeded, and the destructor removes it. The remaining helpers do not use that state. Among
 * them, choose opens the file dialog with the patterns from filterList and passes the answer
 * through refusal before returning it.
 */
#include "WatermarkPicture.h"

#include "FfWatermarkHelper.h"
#include "HeldName.h"
#include "ff_quoting.h"
#include "ff_records.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QToolButton>

WatermarkPicture::~WatermarkPicture()
{
    if (!m_file.isEmpty())
        QFile::remove(m_file);
}

bool WatermarkPicture::renderText(const QString& text, const QFont& font, const QColor& color, QSize* size)
{
    const QImage image = textImage(text, font, color);
    // Reported before anything is written, so the caller gets a size even if saving fails; empty
    // text gives 0 by 0.
    if (size)
        *size = image.size();
    if (m_file.isEmpty()) {
        QTemporaryFile reserve(uxSettings::instance()->outputTempDir() + "/XXXXXX.png");
        // The created file stays behind to hold the name after this object has gone.
        reserve.setAutoRemove(false);
        if (reserve.open())
            m_file = reserve.fileName();
    }
    // Stays false until the commit succeeds, so each early exit leaves textFile empty.
    m_rendered = false;
    if (m_file.isEmpty())
        return false;
    // QSaveFile replaces the picture only on commit, so a reader of the path does not meet a
    // half-written PNG.
    QSaveFile out(m_file);
    if (!image.isNull() && out.open(QIODevice::WriteOnly) && image.save(&out, "PNG") && out.commit()) {
        m_rendered = true;
        return true;
    }
    out.cancelWriting();
    // Removes the earlier picture too, so that old text cannot be mistaken for the current one.
    // m_file keeps the name for the next attempt.
    QFile::remove(m_file);
    return false;
}

QString WatermarkPicture::textFile() const
{
    return m_rendered ? m_file : QString();
}

// Copies the rendered text to the path the helper builds for it. The temporary file stays in
// place, so editing can go on afterwards.
bool WatermarkPicture::publishTo(FfWatermarkHelper& helper) const
{
    if (!m_rendered || !QFile::exists(m_file))
        return false;
    helper.buildUsableTextWatermarkFilePath();
    if (helper.textFile.isEmpty())
        return false;
    // Written beside the target and renamed over it, so a failed copy leaves
    // the entry's picture whole.
    QFile source(m_file);
    QSaveFile target(helper.textFile);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return false;
    if (target.write(source.readAll()) < 0) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

void WatermarkPicture::showTextChoices(QToolButton* fontButton, QToolButton* colorButton, const QFont& font,
                                       const QColor& color)
{
    const int side = fontButton->fontMetrics().height() + 2;
    const qreal ratio = fontButton->devicePixelRatioF();
    const QSize sample(side * 3 / 2, side);
    // The pixmap is made in device pixels but drawn in logical ones. With a font height of 16,
    // side is 18 and the sample 27 by 18; at a ratio of 2 the pixmap holds 54 by 36 pixels.
    QPixmap face(sample * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    {
        QFont shown = font;
        // The sample shows the typeface only: a fixed height keeps a 48-point choice inside the
        // button.
        shown.setPixelSize(side - 2);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(shown);
        painter.setPen(fontButton->palette().color(QPalette::ButtonText));
        painter.drawText(QRect(QPoint(0, 0), sample), Qt::AlignCenter, QStringLiteral("Aa"));
    }
    fontButton->setIconSize(sample);
    fontButton->setIcon(QIcon(face));
    fontButton->setToolButtonStyle(Qt::ToolButtonIconOnly);

    QPixmap swatch(sample * ratio);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(Qt::transparent);
    {
        QPainter painter(&swatch);
        painter.setRenderHint(QPainter::Antialiasing);
        // A light colour (the default white) still shows against the button.
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // rgb() leaves out the alpha, so a translucent colour is shown as a solid one.
        painter.setBrush(QColor(color.rgb()));
        // The half-pixel offsets centre the one-pixel outline on whole pixels, which keeps it
        // sharp at a ratio of 1.
        painter.drawRoundedRect(QRectF(0.5, 1.5, sample.width() - 1, sample.height() - 3), 2, 2);
    }
    colorButton->setIconSize(sample);
    colorButton->setIcon(QIcon(swatch));
    colorButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QImage WatermarkPicture::textImage(const QString& text, const QFont& font, const QColor& color)
{
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QImage();
    QImage image(bounds.width(), bounds.height(), QImage::Format_ARGB32);
    QPainter painter(&image);
    // A new QImage holds undefined pixels. Source mode overwrites them with full transparency,
    // whereas the default blending would leave them as they are.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), QColor(0, 0, 0, 0));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return image;
}

QSize WatermarkPicture::textBox(const QSize& picture, const COOutput* output, const QSize& frame,
                                const QPoint& position)
{
    int w = picture.width();
    int h = picture.height();
    if (output && output->ratioW != 0 && output->ratioH != 0 && output->width != 0 && output->height != 0) {
        // r is the shape of one output pixel when the frame is shown at its display ratio. For
        // 16:9 at 720 by 576 it is 9216 / 6480, about 1.42, so text 300 wide gets a box 210 wide
        // and looks undistorted once stretched. One side is only ever reduced, and a zero in the
        // output skips the correction.
        const double r = (double(output->ratioW) * output->height) / (double(output->ratioH) * output->width);
        if (r > 1.0)
            w = int(w / r);
        else
            h = int(h * r);
    }
    // Limits the box to the room right of and below its position: at x 1200 in a frame 1280 wide,
    // 80 remain.
    return QSize(qMin(w, frame.width() - position.x()), qMin(h, frame.height() - position.y()));
}

// Each side is the smallest of the room left, the picture's own size and a quarter of the frame. A
// picture of 800 by 600 at the origin of a 1280 by 720 frame gets 320 by 180.
QSize WatermarkPicture::pictureBox(const QSize& picture, const QSize& frame, const QPoint& position)
{
    return QSize(qMin(qMin(frame.width() - position.x(), picture.width()), frame.width() / 4),
                 qMin(qMin(frame.height() - position.y(), picture.height()), frame.height() / 4));
}

QSize WatermarkPicture::pictureSize(const QString& path)
{
    // Targa has no signature: the name's suffix names it, and the contents
    // decide for every other file.
    if (path.isEmpty())
        return QSize(0, 0);
    QImageReader reader(path);
    // Decodes the whole picture and not just its header, so a file whose contents cannot be read
    // counts as 0 by 0.
    const QImage image = reader.read();
    return image.isNull() ? QSize(0, 0) : image.size();
}

// Returns the message to show, or an empty string for a usable picture. The checks on the name
// come first, so that a file is decoded only when its path can be passed on.
QString WatermarkPicture::refusal(const QString& path)
{
    for (const QChar c : path) {
        if (c == '"' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return tr("The picture \"%1\" cannot be used: its path holds a double quote or a control "
                      "character. Please rename it or choose another picture.")
                .arg(path);
    }
    // A name Qt reads as another's (bytes that are not UTF-8 text) would
    // lead the engine to that other picture.
    const QString unheld = HeldName::unheldPart(path);
    if (!unheld.isEmpty())
        return tr("The name \"%1\" holds bytes that are not UTF-8 text, so the program cannot tell it from "
                  "another name. Please rename it.")
            .arg(unheld);
    // Measured after quoting and in UTF-8 bytes, since that is the form with the limit: a letter
    // such as é counts as two.
    if (int(ff_quoting::Encode(path.toUtf8().toStdString()).size()) > MaxEnginePathBytes)
        return tr("The path of the picture \"%1\" is too long. Please move it to a shorter path.").arg(path);
    if (pictureSize(path).isEmpty())
        return tr("\"%1\" cannot be read as a picture.").arg(path);
    return QString();
}

namespace {

// Each editor asks in its own context; the translation tool sees the texts
// only here.
[[maybe_unused]] const char* const kEditorContextTexts[] = {
    QT_TRANSLATE_NOOP("FfVideoEditor", "Select Picture"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "Select Picture"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "All Supported Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "JPEG Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "PNG Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "BMP Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "GIF Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "TIF Images"),
    QT_TRANSLATE_NOOP("FfVideoEditorEx", "TGA Images")};

} // namespace

// Builds entries such as "PNG Images (*.png)" joined by ";;". Labels are translated in the
// caller's context, while the patterns stay outside the translated text so that no translation can
// alter them.
QString WatermarkPicture::filterList(const char* context)
{
    // Qt's chooser separates the patterns of one entry by blanks.
    const struct
    {
        const char* label;
        const char* patterns;
    } entries[] = {
        {QT_TRANSLATE_NOOP("FfVideoEditor", "All Supported Images"),
         " (*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "JPEG Images"), " (*.jpg *.jpeg *.jp2 *.j2k)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "PNG Images"), " (*.png)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "BMP Images"), " (*.bmp)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "GIF Images"), " (*.gif)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "TIF Images"), " (*.tif)"},
        {QT_TRANSLATE_NOOP("FfVideoEditor", "TGA Images"), " (*.tga)"},
    };
    QStringList filters;
    for (const auto& e : entries)
        filters << QCoreApplication::translate(context, e.label) + QLatin1String(e.patterns);
    return filters.join(";;");
}

// Cancelling and a refused picture both return an empty string, the latter after a warning, so a
// caller needs one test to keep its earlier picture.
QString WatermarkPicture::choose(QWidget* parent, const char* context, const QString& start)
{
    const QString path = uxFileUtils::getOpenFileName(
        parent, QCoreApplication::translate(context, "Select Picture"), start, filterList(context));
    if (path.isEmpty())
        return QString();
    const QString why = refusal(path);
    if (!why.isEmpty()) {
        uxMessageBox::warning(parent, uxProductInfo::instance()->productName(), why);
        return QString();
    }
    return path;
}
