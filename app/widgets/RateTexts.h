#pragma once

#include <QString>

// The units a rate is shown in, and the word for a rate nobody knows: every
// dialog writes them through here, so that a language reads them alike.
namespace RateTexts {

// An export writes its words as they are here, whatever the language; a
// window shows them in the current language.
enum Words
{
    Exported,
    Shown
};

// "N/A": a value the source does not tell.
QString notAvailable(Words words = Shown);

// "128 kbps".
QString kilobitsPerSecond(int kilobits, Words words = Shown);

// "25 fps", the number as given.
QString framesPerSecond(const QString& number, Words words = Shown);

} // namespace RateTexts
