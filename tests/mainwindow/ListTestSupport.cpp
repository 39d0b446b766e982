/*
 * Shared groundwork for tests of the file list: it makes short clips, sets product parameters,
 * loads the profile catalogue and adds files to a model. Resources come from the source tree, and
 * loadCatalogue arranges that itself before reading them. addFiles turns the model's asynchronous
 * append into one call that answers true or false.
 */
#include "ListTestSupport.h"

#include "FfAddFileResultDlg.h"
#include "FfProfileModel.h"
#include "FfVideoModel.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTimer>

namespace ListTestSupport {

QStringList clips()
{
    // Made once per process. A clip that could not be made is left out, so callers may get fewer
    // than three.
    static QStringList made;
    if (made.isEmpty()) {
        const QString dir = TestEnv::newDir("clips");
        MediaFixtures::Clip clip;
        clip.seconds = 1;
        clip.width = 160;
        clip.height = 120;
        for (const char* name : {"alpha.mp4", "beta.mp4", "gamma.mp4"}) {
            const QString path = dir + "/" + name;
            if (MediaFixtures::makeClip(path, clip))
                made << path;
        }
    }
    return made;
}

void setProductParameters(const QList<QPair<QString, QString>>& parameters)
{
    // A parse only adds to what an earlier one set: the parameters the list
    // reads start from off every time.
    QList<QPair<QString, QString>> all = {{"corvaneProduct", "0"},       {"isOnlyAudioOutput", "0"},
                                          {"enableVideoInput", "0"},     {"switchVideoShowMode", "0"},
                                          {"defaultVideoShowMode", "0"}, {"gettingStartedBorder", ""}};
    for (const auto& p : parameters) {
        // Only names listed above are taken over; others are dropped silently.
        for (auto& a : all) {
            if (a.first == p.first)
                a.second = p.second;
        }
    }
    QString content = "<Extend>";
    for (const auto& p : all)
        content += QString("<Param name=\"%1\" value=\"%2\"/>").arg(p.first, p.second);
    content += "</Extend>";
    uxProductInfo::instance()->parseProductExtendInfoContent(content);
}

void useTreeResources()
{
    uxSrcMgr::setResourcesPathOverride(QString(VC_TREE_DIR) + "/Resources");
    // Released after the path is set, so that the next instance starts from the new path.
    uxSrcMgr::release();
}

QModelIndex loadCatalogue(FfProfileModel* catalogue)
{
    useTreeResources();
    uxSrcMgr* resources = uxSrcMgr::instance();
    uxProductInfo* product = uxProductInfo::instance();
    product->parseProductExtendInfoContent(resources->productExtendInfoContent());
    auto number = [product](const char* name) { return product->extendParam(name).toInt(); };
    // The user's and recent profiles go to a fresh directory, so no earlier run shows through.
    const QString user = TestEnv::newDir("profiles");
    catalogue->loadProfileFromDB(resources->profileFilePath(), number("profile_set_id"),
                                 resources->profileIconsPath(), user + "/user.xml", user + "/recent.xml");
    return catalogue->indexByGroupIDAndProfileID(number("profile_group_id"), number("profile_item_id"));
}

bool addFiles(FfVideoModel* model, const QStringList& paths, const QList<QModelIndex>& profiles)
{
    // The result dialog would wait for a user; the timer accepts it once events are processed.
    FfAddFileResultDlg::setRunHook(
        [](FfAddFileResultDlg* dialog) { QTimer::singleShot(0, dialog, &QDialog::accept); });
    // Connected before the append starts, which may report only later.
    QSignalSpy appended(model, &FfVideoModel::filesAppended);
    const int before = model->rowCount();
    // A refused append skips the wait of up to two minutes.
    bool ok = model->appendFilesWithProfiles(paths, false, profiles, false, false, nullptr, false) &&
              appended.wait(120000);
    FfAddFileResultDlg::setRunHook(nullptr);
    // Every path must have become a row: three files on two rows need five.
    return ok && model->rowCount() == before + paths.size();
}

} // namespace ListTestSupport
