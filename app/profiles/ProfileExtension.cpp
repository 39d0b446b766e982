/*
 * Refuses a file extension that holds a slash, ".." or a null character, with a translated message
 * naming the profile.
 */
#include "ProfileExtension.h"

#include <QCoreApplication>

namespace ProfileExtension {

QString refusal(const QString& profileName, const QString& extension)
{
    // Single dots pass: "tar.gz" is accepted, "a..b" is not.
    if (!extension.contains(QLatin1Char('/')) && !extension.contains(QLatin1String("..")) &&
        !extension.contains(QChar(0)))
        return QString();
    return QCoreApplication::translate("FfProfileModel",
                                       "The profile \"%1\" gives the file extension \"%2\", which is not one "
                                       "part of a file name. Please choose another profile.")
        .arg(profileName, extension);
}

} // namespace ProfileExtension
