/*
 * Checks how output files get their names, first in the functions that clean, strip, number and
 * join text, then in a model whose entries must not share a name. The plain tests mostly run
 * tables of input and expected text. The tests of OutputNamesInTheList build entries through
 * makeEntry, so a name there is the joint result of the source path, the profile's extension and
 * the names already taken. Order matters in them: an entry gets its number when it is made, before
 * appendItems lists it.
 */
#include "OutputNaming.h"
#include "FfMediaOutputItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "RecordText.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(OutputNamingTest, SanitizeRemovesWhatNoFileNameMayHold)
{
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {"a?b\\c/d:e\"f|g*h<i>j", "abcdefghij"},
        {"plain name", "plain name"},
        {"tab\there", "tabhere"},
        {"line\nbreak", "linebreak"},
        {"%1 and %2", "%1 and %2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputNaming::sanitize(c.in), c.out) << c.in.toStdString();
}

TEST(OutputNamingTest, UnusableBaseNames)
{
    for (const char* name : {"", ".", "..", "   "})
        EXPECT_FALSE(OutputNaming::isUsableBaseName(name)) << name;
    // Three dots pass because this check refuses the two special folder names and blank text, not
    // dots as such. Typed into the model they are refused, since stripping leading dots leaves
    // nothing.
    for (const char* name : {"a", "...", ".hidden", "clip(1)"})
        EXPECT_TRUE(OutputNaming::isUsableBaseName(name)) << name;
}

TEST(OutputNamingTest, LeadingDotsAndBlanksGoSoTheFileIsNotHidden)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"..x", "x"},   {".hidden", "hidden"}, {"...", ""}, {" . .a b", "a b"},
                 {"a.b", "a.b"}, {"z.", "z."},          {"", ""},    {"(1).x", "(1).x"}};
    for (const auto& c : cases)
        EXPECT_EQ(OutputNaming::withoutLeadingDots(c.in).toStdString(), c.out) << c.in;
}

TEST(OutputNamingTest, SnapshotNamesAreVisibleNumberedAndFitAFileName)
{
    const QString longName(300, QLatin1Char('x'));
    // These 200 characters are fewer than 255 but make 400 bytes, so a limit counted in characters
    // would let the name through too long.
    const QString longWide = QString(200, QChar(0x00e9)); // two UTF-8 bytes each
    // Only the name is cut, not the stamp, number or extension. "_20240102030405.jpeg" takes 20
    // bytes and leaves 235 for the name; with "(3)" it takes 23, and the 232 left hold 116
    // two-byte letters. A name that cleaning empties, such as "..", becomes "Snapshot".
    const struct
    {
        QString name;
        int n;
        QString file;
    } cases[] = {
        {"Clip", 0, "Clip_20240102030405.jpeg"},
        {"Clip", 2, "Clip_20240102030405(2).jpeg"},
        {"../up/a:b", 0, "upab_20240102030405.jpeg"},
        {" .hidden", 0, "hidden_20240102030405.jpeg"},
        {"..", 0, "Snapshot_20240102030405.jpeg"},
        {"a/b\\c", 1, "abc_20240102030405(1).jpeg"},
        {"", 0, "Snapshot_20240102030405.jpeg"},
        {longName, 0, QString(255 - 20, QLatin1Char('x')) + "_20240102030405.jpeg"},
        {longWide, 3, QString((255 - 23) / 2, QChar(0x00e9)) + "_20240102030405(3).jpeg"},
    };
    for (const auto& c : cases) {
        const QString file = OutputNaming::snapshotFileName(c.name, "20240102030405", "jpeg", c.n);
        EXPECT_EQ(file, c.file) << c.name.toStdString();
        EXPECT_LE(file.toUtf8().size(), 255);
    }
}

TEST(OutputNamingTest, SourceBaseNames)
{
    // Only the last extension goes, and a dot in a folder name starts none. In "apple:Film.mov" no
    // slash follows the prefix, so the whole text is a file name and keeps its colon.
    const struct
    {
        const char* path;
        const char* base;
    } cases[] = {
        {"/Movies/a.b.mp4", "a.b"},  {"/m/clip.part1.mov", "clip.part1"},
        {"/m/noext", "noext"},       {"apple:/x/y/Film.m4v", "Film"},
        {"APPLE:/x/Film", "Film"},   {"apple:Film.mov", "apple:Film"},
        {"apple:/a.b/Film", "Film"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputNaming::baseNameOfSource(c.path), c.base) << c.path;
}

TEST(OutputNamingTest, PatternsNeverReadPlaceholdersInsideNames)
{
    EXPECT_EQ(OutputNaming::withProfileName("a.b", "Phone", "mpeg4", "libfaac"), "a.b-Phone(mpeg4-libfaac)");
    // Filling a pattern with one arg call after another would take the "%2" and "%3" inside the
    // first name for open places and put later values there.
    EXPECT_EQ(OutputNaming::withProfileName("%2%3", "%1", "v", "a"), "%2%3-%1(v-a)");
    EXPECT_EQ(OutputNaming::numbered("%1", 2), "%1(2)");
    EXPECT_EQ(OutputNaming::withoutRenameSuffix("clip(1)", 1), "clip");
    // The suffix goes only when its number is the one given, so a "(1)" that belongs to the real
    // name survives. Zero means no rename, hence "(0)" stays as well.
    EXPECT_EQ(OutputNaming::withoutRenameSuffix("clip(1)", 2), "clip(1)");
    EXPECT_EQ(OutputNaming::withoutRenameSuffix("clip(0)", 0), "clip(0)");
}

TEST(OutputNamingTest, RecordTextIsWrittenWholeOrNotAtAll)
{
    // Eight bytes hold seven characters and the closing zero, so seven digits just fit and eight
    // are one too many.
    char field[8];
    std::memset(field, 'x', sizeof field);
    EXPECT_TRUE(RecordText::write(field, "1234567"));
    EXPECT_EQ(RecordText::read(field), "1234567");
    EXPECT_FALSE(RecordText::write(field, "12345678"));
    EXPECT_EQ(RecordText::read(field), "1234567") << "a refused text leaves the field";
    // A zero byte inside the text would end it early when read back, giving "a" for three bytes.
    EXPECT_FALSE(RecordText::write(field, QByteArray("a\0b", 3)));
    std::memset(field, 'y', sizeof field);
    EXPECT_EQ(RecordText::read(field).size(), 8) << "an unterminated field is read to its size";
}

// The two profiles differ in extension, which decides whether equal base names collide. The
// catalogue is declared before the model because the model is built with its address and has to be
// destroyed first.
class OutputNamesInTheList : public testing::Test
{
protected:
    void SetUp() override
    {
        mp4 = catalogue.add(TestCatalogue::Spec());
        TestCatalogue::Spec mkv;
        mkv.name = "Matroska";
        mkv.ext = ".mkv";
        mkv.vcodec = "libx264";
        mkv.acodec = "libfaac";
        mkvProfile = catalogue.add(mkv);
        model.setShownColumns(TestVideoModel::allColumns);
    }
    QString outputName(FfVideoItem* entry, int n = 0)
    {
        return entry->outputItem(n)
            ->data(FfVideoModelItem::ffvideo_column_output, Qt::DisplayRole)
            .toString();
    }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex mp4;
    QModelIndex mkvProfile;
};

TEST_F(OutputNamesInTheList, SameNameAndExtensionGetsANumber)
{
    // Only the first entry is listed when the others are made, so c has to find "clip(1)" on an
    // entry that is not in the list yet.
    FfVideoItem* a = makeEntry(&model, "/one/clip.mov", mp4);
    ASSERT_TRUE(model.appendItems({a}));
    FfVideoItem* b = makeEntry(&model, "/two/clip.avi", mp4);
    FfVideoItem* c = makeEntry(&model, "/three/clip.mkv", mp4);
    FfVideoItem* other = makeEntry(&model, "/four/clip.mkv", mkvProfile);
    ASSERT_TRUE(model.appendItems({b, c, other}));
    EXPECT_EQ(outputName(a), "clip.mp4");
    EXPECT_EQ(outputName(b), "clip(1).mp4");
    EXPECT_EQ(outputName(c), "clip(2).mp4") << "entries of one add see each other";
    EXPECT_EQ(outputName(other), "clip.mkv") << "another extension is another file";
    // The search starts again from "clip", which the first entry holds. "clip(1)" is b's own and
    // does not count as taken; if it did, b would move on to "clip(3)", as c holds 2.
    b->outputItem(0)->setData(FfVideoModelItem::ffvideo_column_output, "clip", Qt::EditRole);
    EXPECT_EQ(outputName(b), "clip(1).mp4") << "an output never collides with itself";
    c->outputItem(0)->setData(FfVideoModelItem::ffvideo_column_output, "clip", Qt::EditRole);
    EXPECT_EQ(outputName(c), "clip(2).mp4");
}

TEST_F(OutputNamesInTheList, EntriesOfOneAddAreUniqueBeforeTheyAreListed)
{
    QList<FfVideoModelItem*> batch;
    for (int i = 0; i < 3; ++i)
        batch << makeEntry(&model, QString("/d%1/take.mov").arg(i), mp4);
    EXPECT_EQ(outputName(static_cast<FfVideoItem*>(batch.at(0))), "take.mp4");
    EXPECT_EQ(outputName(static_cast<FfVideoItem*>(batch.at(1))), "take(1).mp4");
    EXPECT_EQ(outputName(static_cast<FfVideoItem*>(batch.at(2))), "take(2).mp4");
    // This entry was never listed, so its deletion alone must free the name. The next entry then
    // fills the gap at 1 instead of taking 3.
    delete batch.takeAt(1);
    FfVideoItem* later = makeEntry(&model, "/d9/take.mov", mp4);
    EXPECT_EQ(outputName(later), "take(1).mp4") << "a dropped entry frees its name";
    batch << later;
    ASSERT_TRUE(model.appendItems(batch));
}

TEST_F(OutputNamesInTheList, ProfileNameInTheOutputName)
{
    model.setOutputNameWithProfileName(true);
    auto* entry = new FfVideoItem(&model);
    entry->setOutputNameWithProfileName(true);
    EXPECT_EQ(entry->buildOutputName("/Movies/a.b.mp4", mkvProfile), "a.b-Matroska(libx264-libfaac)");
    EXPECT_EQ(entry->buildOutputName("/Movies/a.b.mp4", QModelIndex()), "a.b");
    EXPECT_EQ(entry->buildOutputName("/Movies/%1 50%.mp4", mkvProfile), "%1 50%-Matroska(libx264-libfaac)");
    delete entry;
}

TEST_F(OutputNamesInTheList, TypedNamesAreSanitisedAndCheckedForUse)
{
    FfVideoItem* a = makeEntry(&model, "/m/a.mov", mp4);
    FfVideoItem* b = makeEntry(&model, "/m/b.mov", mp4);
    ASSERT_TRUE(model.appendItems({a, b}));
    const QModelIndex cell =
        model.itemIndex(b, 0).siblingAtColumn(model.keyColumn(FfVideoModelItem::ffvideo_column_output));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Cleaning leaves nothing of these: "///" loses its slashes, " . " its dot and blanks. A
    // refusal must keep the old name and send no dataChanged.
    for (const char* refused : {"", ".", "..", "///", "::", "...", " . "})
        EXPECT_FALSE(model.setData(cell, refused)) << refused;
    EXPECT_EQ(outputName(b), "b.mp4");
    EXPECT_EQ(changed.count(), 0);

    EXPECT_TRUE(model.setData(cell, "a"));
    EXPECT_EQ(outputName(b), "a(1).mp4");
    EXPECT_TRUE(b->outputItem(0)->isUserNamed());
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(model.setData(cell, "../etc/pass:wd"));
    EXPECT_EQ(outputName(b), "etcpasswd.mp4") << "no leading dots: the output is not hidden";

    // The edits above marked b as named by the user, and this call respects the mark. The first
    // entry was never typed into, so it takes the new text, cleaned of its slash.
    b->outputItem(0)->setOutputNameWithoutCheck("other");
    EXPECT_EQ(outputName(b), "etcpasswd.mp4") << "a name the user typed is kept";
    a->outputItem(0)->setOutputNameWithoutCheck("x/y");
    EXPECT_EQ(outputName(a), "xy.mp4");

    // With two outputs the entry's row no longer stands for one name, so the edit is refused. The
    // index is fetched anew because the model has changed.
    b->addOutput();
    EXPECT_FALSE(model.setData(model.itemIndex(b, 0).siblingAtColumn(cell.column()), "c"));
}

TEST_F(OutputNamesInTheList, InitRemovesTheNineCharacters)
{
    auto* output = new FfMediaOutputItem(&model);
    output->init(mp4, "a?b\\c/d:e\"f|g*h<i>j");
    EXPECT_EQ(output->outputName(), "abcdefghij");
    EXPECT_EQ(output->formatExt(), ".mp4");
    const COOutput* record = output->output(0, false);
    EXPECT_STREQ(record->format, "mp4");
    EXPECT_STREQ(record->vcodec, "mpeg4");
    EXPECT_EQ(record->outputControl, 0);
    EXPECT_EQ(record->channels, 2);
    EXPECT_EQ(record->samplerate, 44100);
    EXPECT_EQ(record->abitrate, 128000);
    EXPECT_EQ(record->file[0], '\0') << "the address is written only before a run";
    delete output;
}

TEST(ItemNamesTest, MergeAndClipNamesTakeTheLowestFreeNumber)
{
    TestCatalogue catalogue;
    TestVideoModel model(&catalogue);
    // Nothing is listed, so neither name needs a number. The second argument returns the clip's
    // name without the "Clip-" prefix.
    EXPECT_EQ(model.buildUsableMergeItemName(), "Merge");
    QString used;
    EXPECT_EQ(model.buildUsableTrimItemName("%1", used), "Clip-%1");
    EXPECT_EQ(used, "%1");
}

} // namespace
