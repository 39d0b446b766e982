/*
 * Finds list rows by comparing names in one normal form and falling back step by step when there
 * is no exact match. familyRow passes both the wanted name and each listed one through
 * parseFontName, so the case of a word's first letter does not matter. The functions hold no state
 * and return a row index or -1.
 */
#include "FontMatching.h"

namespace FontMatching {

namespace {
void capitalise(QString& text)
{
    bool afterSpace = true;
    for (QChar& c : text) {
        if (afterSpace)
            c = c.toUpper();
        afterSpace = c.isSpace();
    }
}
} // namespace

void parseFontName(const QString& name, QString& foundry, QString& family)
{
    int open = name.indexOf(QLatin1Char('['));
    const int close = name.lastIndexOf(QLatin1Char(']'));
    // "my sans [abc]" gives foundry "Abc" and family "My Sans"; one blank before the bracket is
    // dropped. Without a proper pair of brackets the whole name is the family.
    if (open >= 0 && close >= 0 && open < close) {
        foundry = name.mid(open + 1, close - open - 1);
        if (open > 0 && name.at(open - 1) == QLatin1Char(' '))
            --open;
        family = name.left(open);
    } else {
        foundry.clear();
        family = name;
    }
    capitalise(family);
    capitalise(foundry);
}

int familyRow(const QStringList& families, const QString& wanted, const QString& lastResortFamily,
              const QString& applicationFamily)
{
    QString wantedFoundry;
    QString wantedFamily;
    parseFontName(wanted, wantedFoundry, wantedFamily);
    int sameName = -1;
    int lastResort = -1;
    int application = -1;
    for (int row = 0; row < families.size(); ++row) {
        QString foundry;
        QString family;
        parseFontName(families.at(row), foundry, family);
        if (family == wantedFamily) {
            if (foundry == wantedFoundry)
                return row;
            // Only the first such row is noted, and the search goes on because a later row may
            // match the foundry too.
            if (sameName < 0)
                sameName = row;
        }
        // The fallback names are compared as passed in, against capitalised families.
        if (lastResort < 0 && family == lastResortFamily)
            lastResort = row;
        if (application < 0 && family == applicationFamily)
            application = row;
    }
    // A family of the wanted name always beats a fallback, wherever it is listed.
    if (sameName >= 0)
        return sameName;
    // The application family goes before the last resort.
    return application >= 0 ? application : lastResort;
}

int styleRow(const QStringList& styles, const QString& wanted)
{
    if (styles.isEmpty())
        return -1;
    if (wanted.isEmpty())
        return 0;
    int row = styles.indexOf(wanted);
    if (row >= 0)
        return row;
    QString other = wanted;
    if (other.contains(QLatin1String("Italic"))) {
        // Only this word changes, so "Bold Italic" looks for "Bold Oblique".
        other.replace(QLatin1String("Italic"), QLatin1String("Oblique"));
    } else if (other.contains(QLatin1String("Oblique"))) {
        other.replace(QLatin1String("Oblique"), QLatin1String("Italic"));
    } else if (wanted == QLatin1String("Normal") || wanted == QLatin1String("Regular")) {
        // A plain font is "Normal" to Qt; its families call that style by other names and
        // need not list it first (DejaVu lists "Oblique" before "Book").
        for (const char* plain : {"Regular", "Book", "Normal", "Roman", "Medium"}) {
            row = styles.indexOf(QLatin1String(plain));
            if (row >= 0)
                return row;
        }
        return 0;
    } else {
        return 0;
    }
    row = styles.indexOf(other);
    return row >= 0 ? row : 0;
}

int sizeRow(const QList<int>& sizes, int wanted)
{
    // Expects ascending sizes: in 8, 10, 12 a wanted 11 gives row 2, and so does 20 through the
    // last row. An empty list gives 0 - 1 = -1.
    for (int row = 0; row < sizes.size(); ++row)
        if (sizes.at(row) >= wanted)
            return row;
    return sizes.size() - 1;
}

} // namespace FontMatching
