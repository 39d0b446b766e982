/*
 * Runs a Python script once to make a folder of media and reads the manifest found there. folder()
 * makes or finds it, while files() and missingTools() parse the manifest on every call, so both
 * come back empty when the folder could not be made.
 */
#include "ToolMadeMedia.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ToolMadeMedia {

namespace {

const char* const kMaker = VC_SOURCE_DIR "/tests/common/toolmade_media.py";

QJsonObject manifest()
{
    const QString dir = folder();
    // An empty folder name would otherwise read /manifest.json from the root.
    if (dir.isEmpty())
        return QJsonObject();
    return QJsonDocument::fromJson(TestEnv::readFile(dir + "/manifest.json")).object();
}

} // namespace

QString folder()
{
    static QString made;
    // Only success is remembered; after a failure the next call tries again.
    if (!made.isEmpty())
        return made;
    // Made again whenever the maker changes.
    made = TestEnv::madeOnce(kMaker, "corpus", [](const QString& into) {
        QString output;
        // 600000 ms allows the script ten minutes instead of run's default one.
        if (TestEnv::run("/usr/bin/python3", {kMaker, into}, &output, 600000) == 0)
            return true;
        qWarning("%s failed: %s", kMaker, qPrintable(output));
        return false;
    });
    return made;
}

std::vector<File> files()
{
    std::vector<File> all;
    for (const QJsonValue& v : manifest().value("files").toArray()) {
        const QJsonObject o = v.toObject();
        File f;
        f.name = o.value("name").toString();
        f.kind = o.value("kind").toString();
        f.made = o.value("made").toString();
        f.of = o.value("of").toString();
        // An entry that states no share counts as whole, 1.
        f.share = o.value("share").toDouble(1);
        f.seconds = o.value("seconds").toDouble();
        f.video = o.value("video").toBool();
        f.audio = o.value("audio").toBool();
        f.tells = o.value("tells").toBool();
        f.placeholders = o.value("placeholders").toBool();
        all.push_back(f);
    }
    return all;
}

QStringList missingTools()
{
    QStringList tools;
    for (const QJsonValue& v : manifest().value("missing").toArray())
        tools << v.toString();
    return tools;
}

} // namespace ToolMadeMedia
