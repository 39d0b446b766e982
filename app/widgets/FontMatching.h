#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which family, style and size rows of the font dialog's lists match what
// the caller wants, kept apart from the widgets for plain tests.
namespace FontMatching {

// Splits "family [foundry]" and capitalises the first letter of each word of both.
void parseFontName(const QString& name, QString& foundry, QString& family);

// The row of the wanted family (a name, maybe with its foundry); without one,
// the last-resort or the application family; -1 when none of them is listed.
int familyRow(const QStringList& families, const QString& wanted, const QString& lastResortFamily,
              const QString& applicationFamily);

// The row of the wanted style; Italic and Oblique stand for each other once,
// and a plain style takes the family's regular one by any of its names;
// row 0 when nothing matches or nothing is wanted, -1 for an empty list.
int styleRow(const QStringList& styles, const QString& wanted);

// The first size at least the wanted one, else the last; -1 for an empty list.
int sizeRow(const QList<int>& sizes, int wanted);

} // namespace FontMatching
