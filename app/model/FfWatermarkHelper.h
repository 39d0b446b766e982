#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

// Watermark settings kept beside an input record. The record's wmFile points
// into fileBytes, so the helper must outlive every copy of the record.
struct FfWatermarkHelper
{
    FfWatermarkHelper();

    bool enabled = false;
    bool textMode = true;
    QString text;
    QFont font;
    QColor color{255, 255, 255, 255};
    QString textFile;
    QString pictureFile;
    QByteArray fileBytes;
    double xRatio = 0.0;
    double yRatio = 0.0;
    double widthRatio = 1.0;
    double heightRatio = 1.0;

    void buildUsableTextWatermarkFilePath();
    void copyTextWatermarkFile(const FfWatermarkHelper* other);
    void removeTextWatermarkFile();
    // Takes the drawing settings and a private copy of the text picture.
    void takeSettings(const FfWatermarkHelper& other);
    void takeRatios(const FfWatermarkHelper& other);
    // Picks the picture in use into fileBytes; false when there is none.
    bool chooseFileInUse();
};
