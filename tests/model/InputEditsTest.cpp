/*
 * Checks how edits made on a separate copy of an item's CIInput record are merged into the item.
 * The record's flags choose which groups are taken over, and crop and watermark edits need their
 * helper object as well. A watermark brings its own picture file and a raw path pointer in the
 * record, so the tests follow who owns both through copying, listing and deletion. Profile changes
 * are covered too, because they recompute the watermark position and the 3D setting and must leave
 * the item unchanged when refused.
 */
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "uxSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class InputEditsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any item or watermark exists, so that no picture path can come from the
        // folder of an earlier test.
        uxSettings::instance()->setOutputTempDir(TestEnv::newDir("model-temp"));
        profile = catalogue.add(TestCatalogue::Spec());
        model.setShownColumns(TestVideoModel::allColumns);
        entry = makeEntry(&model, "/m/a.mov", profile);
        model.appendItems({entry});
        editor.reset(new CIInput);
        // The editor starts as a byte copy of the entry's record, so a test changes just the
        // fields it is about. Pointers inside are copied as addresses, not as their targets. The
        // cast to void* keeps compilers from warning about raw copies into a class type.
        std::memcpy(static_cast<void*>(editor.get()), entry->input(), sizeof(CIInput));
    }

    // A text watermark drawn into its own picture file.
    FfWatermarkHelper textWatermark()
    {
        FfWatermarkHelper w;
        w.enabled = true;
        w.text = "mark";
        w.buildUsableTextWatermarkFilePath();
        // Any content will do, since the tests copy the file and look for it but do not decode it.
        // The local QFile closes when the function returns.
        QFile file(w.textFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png bytes");
        // Position and size are fractions of the output picture, which lets them be recomputed for
        // another profile.
        w.xRatio = 0.5;
        w.yRatio = 0.25;
        w.widthRatio = 0.1;
        w.heightRatio = 0.2;
        return w;
    }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    // Belongs to the model once appended. A test that takes it out of the tree has to delete it.
    FfVideoItem* entry = nullptr;
    std::unique_ptr<CIInput> editor;
};

TEST_F(InputEditsTest, OnlyTheFlaggedGroupsAreTaken)
{
    editor->flags = CI_FLAG_EFFECT | CI_FLAG_3D;
    editor->effect.brightness = 0.5;
    editor->effect.volume = 512;
    editor->out3D = 2;
    editor->depth = 3;
    // These three edits belong to groups that are not flagged, so the item must keep its width of
    // 640, its length of 10.5 and its own address.
    editor->crop.width = 10;
    editor->trimLength = 1;
    std::strcpy(editor->file, "ufile:/elsewhere");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(entry->updateInputData(editor.get(), nullptr, nullptr));
    const CIInput* input = entry->input();
    // The unary plus hands over a copy of the value. The macros take their arguments by reference,
    // which is not possible for every kind of field.
    EXPECT_DOUBLE_EQ(+input->effect.brightness, 0.5);
    EXPECT_EQ(+input->effect.volume, 512);
    EXPECT_EQ(input->out3D, 2);
    EXPECT_EQ(input->flags & CI_FLAG_3D, CI_FLAG_3D);
    EXPECT_EQ(input->crop.width, 640) << "crop was not flagged";
    EXPECT_DOUBLE_EQ(input->trimLength, 10.5);
    EXPECT_STREQ(input->file, "ufile:/m/a.mov");
    EXPECT_EQ(changed.count(), 1) << "the Type cell";

    // A flagged crop needs its helper in the second argument; without one the update is refused,
    // as it is for a null record.
    editor->flags = CI_FLAG_CROP;
    EXPECT_FALSE(entry->updateInputData(editor.get(), nullptr, nullptr)) << "crop without its helper";
    EXPECT_FALSE(entry->updateInputData(nullptr, nullptr, nullptr));
}

TEST_F(InputEditsTest, WatermarkPointsAtTheItemsOwnCopy)
{
    const FfWatermarkHelper mark = textWatermark();
    editor->flags = CI_FLAG_WATERMARK;
    editor->wmTrans = 70;
    ASSERT_TRUE(entry->updateInputData(editor.get(), nullptr, &mark));
    const FfWatermarkHelper* own = entry->ffWatermarkHelper();
    ASSERT_FALSE(own->textFile.isEmpty());
    // The item makes a picture file of its own, so the caller may delete or redraw the one it
    // passed in.
    EXPECT_NE(own->textFile, mark.textFile);
    EXPECT_TRUE(QFile::exists(own->textFile));
    // wmFile is a bare pointer into the helper's fileBytes. Whoever changes those bytes must set
    // the pointer again, and the helper has to live as long as the record is read.
    EXPECT_EQ(entry->input()->wmFile, own->fileBytes.constData());
    EXPECT_STREQ(entry->input()->wmFile, own->textFile.toUtf8().constData());
    EXPECT_EQ(entry->input()->wmTrans, 70);

    FfVideoItem* copy = makeEntry(&model, "/m/b.mov", profile);
    // Copying an item must point wmFile at the copy's own helper and picture. If it kept the
    // source's address, the copy would be left with a dangling pointer once the source is deleted.
    ASSERT_TRUE(copy->inputItem()->copy(entry));
    EXPECT_NE(copy->input()->wmFile, entry->input()->wmFile);
    EXPECT_EQ(copy->input()->wmFile, copy->ffWatermarkHelper()->fileBytes.constData());
    EXPECT_NE(copy->ffWatermarkHelper()->textFile, own->textFile);
    EXPECT_EQ(copy->inputItem()->path(), "/m/a.mov");

    // The list's copy of the record still reaches the owner's path.
    std::unique_ptr<CIInput> listed(new CIInput);
    EXPECT_EQ(entry->inputList(listed.get(), 1), 1);
    EXPECT_EQ(listed->wmFile, entry->input()->wmFile);
    // A null buffer of size 0 asks for the number of records without writing any.
    EXPECT_EQ(entry->inputList(nullptr, 0), 1);

    // Kept as a separate string because the helper that own points to is deleted along with the
    // entry.
    const QString ownFile = own->textFile;
    delete copy;
    model.rootItem()->removeItemWithUpdate(entry);
    delete entry;
    EXPECT_FALSE(QFile::exists(ownFile)) << "the text picture goes with its item";
}

TEST_F(InputEditsTest, AppliedWatermarkIsPlacedOnTheOutputSize)
{
    const FfWatermarkHelper mark = textWatermark();
    editor->wmTrans = 30;
    entry->onApplyWatermark2All(editor.get(), &mark);
    const CIInput* input = entry->input();
    // Fractions times the 640 by 480 output: 0.5 * 640 = 320, 0.25 * 480 = 120, 0.1 * 640 = 64 and
    // 0.2 * 480 = 96.
    EXPECT_EQ(input->wmX, 320);
    EXPECT_EQ(input->wmY, 120);
    EXPECT_EQ(input->wmW, 64);
    EXPECT_EQ(input->wmH, 96);
    EXPECT_EQ(input->wmTrans, 30);
    ASSERT_NE(input->wmFile, nullptr);

    TestCatalogue::Spec small;
    small.width = 320;
    small.height = 240;
    QString why;
    // A new profile places the watermark again from the stored fractions: 0.5 * 320 = 160 and 0.2
    // * 240 = 48. The input pointer stays usable, as it refers to the item's own record.
    ASSERT_TRUE(entry->setProfileIndex(catalogue.add(small), nullptr, false, true, why));
    EXPECT_EQ(input->wmX, 160);
    EXPECT_EQ(input->wmH, 48);
}

TEST_F(InputEditsTest, ARefusedProfileKeepsTheFormerOne)
{
    TestCatalogue::Spec dv;
    dv.ext = ".dv";
    InfoSpec audioOnly;
    audioOnly.video = false;
    FfVideoItem* song = makeEntry(&model, "/m/song.mp3", profile, audioOnly);
    model.appendItems({song});
    QString why;
    // The DV profile needs video and the song has none. After the refusal both the profile index
    // and the output's extension must be the former ones, not a mixture.
    EXPECT_FALSE(song->setProfileIndex(catalogue.add(dv), nullptr, false, true, why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(song->profileIndex(), profile);
    EXPECT_EQ(song->outputItem(0)->formatExt(), ".mp4");

    TestCatalogue::Spec threeD;
    // The profile's 3D value goes into the record together with its flag. Returning to a profile
    // without one has to clear both, or the old setting would stay active.
    threeD.a3dOutput = 11;
    ASSERT_TRUE(song->setProfileIndex(catalogue.add(threeD), nullptr, false, true, why));
    EXPECT_EQ(song->input()->out3D, 11);
    EXPECT_EQ(song->input()->flags & CI_FLAG_3D, CI_FLAG_3D);
    ASSERT_TRUE(song->setProfileIndex(profile, nullptr, false, true, why));
    EXPECT_EQ(song->input()->out3D, 0);
    EXPECT_EQ(song->input()->flags & CI_FLAG_3D, 0);

    song->addOutput();
    EXPECT_FALSE(song->setProfileIndex(profile, nullptr, false, true, why)) << "two outputs change per row";
}

} // namespace

namespace {

TEST(WatermarkHelperTest, TextPicturesAreReservedOnceAndCopiedOnlyWhenTheyExist)
{
    uxSettings::instance()->setOutputTempDir(TestEnv::newDir("model-temp-helper"));
    FfWatermarkHelper a;
    a.buildUsableTextWatermarkFilePath();
    const QString first = a.textFile;
    // The first call creates the file and thereby reserves the name; a second call keeps it
    // instead of leaving an orphan behind.
    a.buildUsableTextWatermarkFilePath();
    EXPECT_EQ(a.textFile, first);
    EXPECT_TRUE(first.endsWith(".png"));
    EXPECT_TRUE(QFile::exists(first));

    FfWatermarkHelper b;
    b.buildUsableTextWatermarkFilePath();
    QFile own(b.textFile);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    // The helper still names its file after the removal, so the copy below starts from a path with
    // nothing behind it. It must not empty or replace the target's picture.
    a.removeTextWatermarkFile();
    b.copyTextWatermarkFile(&a);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "mine") << "a deleted picture changes nothing";
    EXPECT_EQ(a.textFile, first);
    b.removeTextWatermarkFile();
}

} // namespace
