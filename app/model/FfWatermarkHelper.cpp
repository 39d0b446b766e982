/*
 * Holds watermark settings together with a picture file of its own for text mode, and turns the
 * path in use into bytes.
 */
#include "FfWatermarkHelper.h"

#include "uxSettings.h"

#include <QFile>
#include <QTemporaryFile>

FfWatermarkHelper::FfWatermarkHelper() : font("Arial", 48, QFont::Bold)
{
}

void FfWatermarkHelper::buildUsableTextWatermarkFilePath()
{
    if (!textFile.isEmpty())
        return;
    QTemporaryFile file(uxSettings::instance()->outputTempDir() + "/XXXXXX.png");
    // Without this the file would vanish with the local object. If open fails, textFile stays
    // empty, which callers test.
    file.setAutoRemove(false);
    if (file.open())
        textFile = file.fileName();
}

void FfWatermarkHelper::copyTextWatermarkFile(const FfWatermarkHelper* other)
{
    if (!other || other->textFile.isEmpty() || !QFile::exists(other->textFile))
        return;
    buildUsableTextWatermarkFilePath();
    if (textFile.isEmpty())
        return;
    // QFile::copy refuses an existing target, and the reserved file already exists.
    QFile::remove(textFile);
    QFile::copy(other->textFile, textFile);
}

// textFile keeps its path, so a later build call returns early and the same name is used again.
void FfWatermarkHelper::removeTextWatermarkFile()
{
    if (!textFile.isEmpty())
        QFile::remove(textFile);
}

// fileBytes and the ratios are not taken over; chooseFileInUse must run afterwards to bring
// fileBytes up to date.
void FfWatermarkHelper::takeSettings(const FfWatermarkHelper& other)
{
    enabled = other.enabled;
    textMode = other.textMode;
    text = other.text;
    font = other.font;
    color = other.color;
    copyTextWatermarkFile(&other);
    pictureFile = other.pictureFile;
}

void FfWatermarkHelper::takeRatios(const FfWatermarkHelper& other)
{
    xRatio = other.xRatio;
    yRatio = other.yRatio;
    widthRatio = other.widthRatio;
    heightRatio = other.heightRatio;
}

bool FfWatermarkHelper::chooseFileInUse()
{
    if (textMode) {
        if (text.isEmpty() || textFile.isEmpty())
            return false;
        fileBytes = textFile.toUtf8();
        return true;
    }
    if (pictureFile.isEmpty())
        return false;
    fileBytes = pictureFile.toUtf8();
    return true;
}
