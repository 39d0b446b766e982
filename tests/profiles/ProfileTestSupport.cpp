/*
 * Builds a profile database with the sqlite3 program, loads a model from it and reads product
 * parameters from XML. The schema is read before the data file. Tests that use the fixture share
 * one database but get a new folder for each load.
 */
#include "ProfileTestSupport.h"

#include "FfProfileModel.h"
#include "TestEnv.h"

#include <QDomDocument>
#include <QFile>

namespace ProfileTestSupport {

QString buildDatabase(const QString& sqlFile)
{
    const QString path = TestEnv::newDir("profiledb") + "/profile.data";
    QString output;
    const int rc =
        TestEnv::run("sqlite3", {path, ".read " + QString(VC_PROFILE_SCHEMA), ".read " + sqlFile}, &output);
    // Any printed text counts as failure even with exit code 0, so the SQL files must print
    // nothing.
    return rc == 0 && output.trimmed().isEmpty() ? path : QString();
}

QString fixtureDatabase()
{
    // Built once per process; a failed build's empty path is kept and not retried.
    static const QString path = buildDatabase(QString(VC_PROFILE_TEST_DATA) + "/fixture.sql");
    return path;
}

void loadFixture(FfProfileModel* model, const QString& userFile, const QString& recentFile)
{
    const QString dir = TestEnv::newDir("profilefiles");
    model->loadProfileFromDB(fixtureDatabase(), 1, dir, userFile.isEmpty() ? dir + "/user.data" : userFile,
                             recentFile.isEmpty() ? dir + "/recent.data" : recentFile);
}

int productParameter(const QString& resources, const QString& name)
{
    QFile file(resources + "/cfg/product_extend.xml");
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return -1;
    const QDomNodeList params = document.elementsByTagName("Param");
    for (int i = 0; i < params.size(); ++i) {
        const QDomElement e = params.at(i).toElement();
        // The first match wins, and a value that is no number gives 0, not -1.
        if (e.attribute("name") == name)
            return e.attribute("value").toInt();
    }
    return -1;
}

} // namespace ProfileTestSupport
