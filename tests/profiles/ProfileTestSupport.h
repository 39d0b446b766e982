#pragma once

#include <QString>

class FfProfileModel;

namespace ProfileTestSupport {

// A profile database built from the schema and the given SQL file in a fresh
// folder; empty when the sqlite3 program failed.
QString buildDatabase(const QString& sqlFile);
QString fixtureDatabase();

// A catalogue loaded from the fixture's set 1, with user and recent files at
// the given paths (which need not exist).
void loadFixture(FfProfileModel* model, const QString& userFile = QString(),
                 const QString& recentFile = QString());

// A parameter of the installation's product_extend.xml under root, -1 when
// it is missing.
int productParameter(const QString& resources, const QString& name);

} // namespace ProfileTestSupport
