/*
 * Builds each rate text by looking up a template, translated or as written, and then filling in
 * the number.
 */
#include "RateTexts.h"

#include <QCoreApplication>

namespace RateTexts {

namespace {

QString word(const char* text, Words words)
{
    return words == Shown ? QCoreApplication::translate("RateTexts", text) : QString::fromLatin1(text);
}

} // namespace

QString notAvailable(Words words)
{
    return word(QT_TRANSLATE_NOOP("RateTexts", "N/A"), words);
}

QString kilobitsPerSecond(int kilobits, Words words)
{
    // The number goes in after the lookup, so the translation is found under the "%1 kbps"
    // template and not under the finished text.
    return word(QT_TRANSLATE_NOOP("RateTexts", "%1 kbps"), words).arg(kilobits);
}

QString framesPerSecond(const QString& number, Words words)
{
    return word(QT_TRANSLATE_NOOP("RateTexts", "%1 fps"), words).arg(number);
}

} // namespace RateTexts
