/*
 * Searches a profile's extra options for one that sets a filter and words the message that refuses
 * it.
 */
#include "ProfileExtraParam.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace ProfileExtraParam {

QString filterOption(const QString& extra)
{
    // Anchored at both ends, so only whole words count: "-vf" and "-filter:v" match, "-vfx" does
    // not.
    static const QRegularExpression kFilter(
        "^-(vf|af|filter|filter_complex|lavfi|filter_script|filter_complex_script|filter_threads)(:.*)?$");
    const QStringList words = extra.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (kFilter.match(word).hasMatch())
            return word;
    }
    return QString();
}

QString refusal(const QString& extra)
{
    // The message names the option as it was typed, suffix included, such as "-filter:v".
    const QString option = filterOption(extra);
    if (option.isEmpty())
        return QString();
    return QCoreApplication::translate("FfProfileModel",
                                       "The extra options hold the filter option \"%1\". Filters are set up "
                                       "by the converter itself; remove the option and save again.")
        .arg(option);
}

} // namespace ProfileExtraParam
