#include "FfVideoItem.h"
#include "ModelTestSupport.h"
#include "RecordText.h"
#include "TestEnv.h"
#include "uxMessageBox.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList g_boxes;
void noteBox(uxMessageBox* box)
{
    g_boxes << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

} // namespace

// An extension is one part of a name: a profile whose extension holds a
// separator or ".." would put the output in another folder, so its entries
// cannot be converted, and the reason names the profile.
TEST(ProfileValues, AnExtensionHoldingAPathIsRefusedWithTheProfilesName)
{
    const struct
    {
        const char* ext;
        bool refused;
    } cases[] = {
        {".mp4", false},    {".tar.gz", false}, {"/../../escaped.mp4", true},
        {"../x.mp4", true}, {".m/p4", true},    {"..mp4", true},
    };
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        TestCatalogue catalogue;
        TestCatalogue::Spec spec;
        spec.name = "Escaping";
        spec.ext = c.ext;
        spec.id = id++;
        const QModelIndex profile = catalogue.add(spec);
        TestVideoModel model{&catalogue};
        FfVideoItem* e = makeEntry(&model, "/src/clip.mov", profile);
        ASSERT_TRUE(model.appendItems({e}));
        QString why;
        EXPECT_EQ(e->isConvertExecutable(why), !c.refused) << why.toStdString();
        if (c.refused)
            EXPECT_EQ(why,
                      QString("The profile \"Escaping\" gives the file extension \"%1\", which is not one "
                              "part of a file name. Please choose another profile.")
                          .arg(c.ext));
    }
}

// Qt reads each byte of a name that is not UTF-8 text as U+FFFD, so such a
// name and the valid one with U+FFFD in its place read alike: an output folder
// chosen by the first would lead to the second. It is refused; the valid name
// alone is a name like any other.
TEST(ProfileValues, AnOutputFolderQtCannotHoldIsRefused)
{
    const QString dir = TestEnv::newDir("model-unheld-output");
    const QByteArray base = QFile::encodeName(dir);
    ASSERT_EQ(::mkdir(base + "/valid\xef\xbf\xbd", 0755), 0);
    ASSERT_EQ(::mkdir(base + "/other\xef\xbf\xbd", 0755), 0);
    ASSERT_EQ(::mkdir(base + "/other\xfe", 0755), 0);
    // Qt cannot name it to remove it with the test's folder.
    const auto removeOther = qScopeGuard([&] { ::rmdir(base + "/other\xfe"); });
    TestCatalogue catalogue;
    const QModelIndex profile = catalogue.add(TestCatalogue::Spec());
    TestVideoModel model{&catalogue};
    FfVideoItem* e = makeEntry(&model, "/src/clip.mov", profile);
    ASSERT_TRUE(model.appendItems({e}));
    uxMessageBox::setRunHook(noteBox);
    g_boxes.clear();

    const QString other = QFile::decodeName(base + "/other\xfe");
    EXPECT_FALSE(e->prepareConvert(other, nullptr));
    ASSERT_EQ(g_boxes.size(), 1);
    EXPECT_EQ(g_boxes.first(),
              QString("The output path \"%1\" holds a name with bytes that are not UTF-8 text, "
                      "so the program cannot tell it from another name. Please choose another "
                      "output folder or name.")
                  .arg(other));
    EXPECT_EQ(RecordText::read(e->output(0, false)->file), QByteArray());

    const QString valid = QFile::decodeName(base + "/valid\xef\xbf\xbd");
    EXPECT_TRUE(e->prepareConvert(valid, nullptr));
    EXPECT_EQ(g_boxes.size(), 1);
    EXPECT_EQ(RecordText::read(e->output(0, false)->file), "ufile:" + base + "/valid\xef\xbf\xbd/clip.mp4");
    uxMessageBox::setRunHook(nullptr);
}
