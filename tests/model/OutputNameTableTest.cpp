/*
 * Runs one list through a long chain of changes and compares all its output names after each step
 * with one expected line. It then asks the list for a free name for each output and compares the
 * answer with a plain search through all entries, so a faster lookup in the list cannot drift from
 * the simple rule. The steps share one table and build on each other: row numbers and expected
 * names in a step hold only after all the steps before it.
 */
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoItem.h"
#include "ModelTestSupport.h"
#include "OutputNaming.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every output of the list and of the entries held aside, in list order, so
// that a table can say which names a list gives across a run of changes.
class NameTable
{
public:
    // The two profiles differ in extension, which is what decides whether equal base names clash.
    NameTable()
    {
        mp4 = catalogue.add(TestCatalogue::Spec());
        TestCatalogue::Spec mkv;
        mkv.name = "Matroska";
        mkv.ext = ".mkv";
        mkv.id = 4;
        mkvProfile = catalogue.add(mkv);
        catalogue.setDefaultIndex(mp4);
        model.setShownColumns(TestVideoModel::allColumns);
        folder = TestEnv::newDir("model-name-table");
    }
    // Runs before the members are destroyed, so the held entries go while the model they were made
    // with still exists.
    ~NameTable() { qDeleteAll(held); }

    FfVideoItem* add(const QString& path)
    {
        FfVideoItem* entry = makeEntry(&model, path, mp4);
        model.appendItems({entry});
        return entry;
    }
    // Makes an entry that belongs to the model but is never appended. Its output name still counts
    // as taken, and this table owns it.
    FfVideoItem* hold(const QString& path)
    {
        FfVideoItem* entry = makeEntry(&model, path, mp4);
        held << entry;
        return entry;
    }
    FfVideoModelItem* row(int n) const { return model.rootItem()->item(n); }
    // Counts an entry's own outputs first and then those of its children; a number past the end
    // gives null.
    FfMediaOutputItem* out(int n, int k = 0) const { return outputsOf(row(n)).value(k); }
    void remove(const QList<int>& rows)
    {
        // All indexes are gathered before anything is removed, so the row numbers refer to the
        // list as it was before the call.
        QList<QModelIndex> indexes;
        for (int n : rows)
            indexes << model.itemIndex(row(n), 0);
        FfVideoModelItem* focus = nullptr;
        EXPECT_TRUE(model.removeIndexes(indexes, focus));
    }
    // Goes through the same edit as a typed name, so the output may end up with a number added.
    void type(FfMediaOutputItem* output, const QString& name)
    {
        output->setData(FfVideoModelItem::ffvideo_column_output, name, Qt::EditRole);
    }
    // An empty file is enough, as only its existence matters.
    void touch(const QString& name)
    {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The order is fixed, own outputs before those of child rows, because the expected lines
    // depend on it.
    static QList<FfMediaOutputItem*> outputsOf(const FfVideoModelItem* item)
    {
        QList<FfMediaOutputItem*> outputs;
        collect(item, outputs);
        return outputs;
    }

    // "a.mp4 b.mp4+b(1).mkv || held.mp4": rows by blanks, an entry's outputs
    // by plus signs, the entries held aside after the bars.
    QString names() const
    {
        QStringList rows;
        for (int i = 0; i < model.rootItem()->itemCount(); ++i)
            rows << joined(row(i));
        QStringList aside;
        for (const FfVideoModelItem* entry : held)
            aside << joined(entry);
        return rows.join(' ') + (aside.isEmpty() ? QString() : " || " + aside.join(' '));
    }

    // The names the list gives when every entry is walked for each number,
    // which is what the list must keep answering.
    bool walkFinds(FfMediaOutputItem* asker, const QString& fileName) const
    {
        // The check answers whether the name is usable, so false means that some other output has
        // it. The asker is passed along so that its own name does not count against it.
        if (!model.rootItem()->checkOutputFileNameUsablity(asker, fileName))
            return true;
        // Held entries are not below the root item and have to be asked one by one.
        for (FfVideoModelItem* entry : held) {
            if (!entry->checkOutputFileNameUsablity(asker, fileName))
                return true;
        }
        return false;
    }
    QString walkedName(FfMediaOutputItem* asker, const QString& base, const QString& ext) const
    {
        QString candidate = base;
        // Each number is put on the original base, not on the last candidate: with clip.mp4 and
        // clip(1).mp4 taken, it tries clip, clip(1) and then clip(2), never clip(1)(2).
        for (int n = 1; walkFinds(asker, candidate + ext); ++n)
            candidate = OutputNaming::numbered(base, n);
        return candidate;
    }

    // Must outlive the model, which reads its profiles, so it is declared first.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex mp4;
    QModelIndex mkvProfile;
    QString folder;
    QList<FfVideoModelItem*> held;

private:
    static void collect(const FfVideoModelItem* item, QList<FfMediaOutputItem*>& outputs)
    {
        if (auto* output = qobject_cast<FfMediaOutputItem*>(const_cast<FfVideoModelItem*>(item))) {
            // An output can be reached twice, through its entry's container and again as a row
            // below the entry, but must be listed once.
            if (!outputs.contains(output))
                outputs << output;
            return;
        }
        // The container is asked for directly because an entry with a single output has no outputs
        // row among its children.
        const FfMediaOutputItemContainer* own = nullptr;
        if (auto* media = qobject_cast<const FfMediaItem*>(item))
            own = media->outputContainer();
        else if (auto* merged = qobject_cast<const FfMergedItem*>(item))
            own = merged->outputContainer();
        else if (auto* clip = qobject_cast<const FfTrimItem*>(item))
            own = clip->outputContainer();
        if (own)
            collect(own, outputs);
        // Children bring in what the entry does not own itself, such as the outputs of a clip's
        // segments.
        for (int i = 0; i < item->itemCount(); ++i)
            collect(item->item(i), outputs);
    }
    static QString joined(const FfVideoModelItem* item)
    {
        QStringList names;
        for (const FfMediaOutputItem* output : outputsOf(item))
            names << output->outputName() + output->formatExt();
        return names.join('+');
    }
};

// One change and the complete line of names expected after it. Inserting a step means checking the
// row numbers and names of all later ones.
struct Step
{
    const char* what;
    std::function<void(NameTable&)> act;
    const char* names;
};

TEST(OutputNameTableTest, NamesAcrossAddsRemovalsRenamesMergesAndFilesOnDisk)
{
    const Step steps[] = {
        {"one entry", [](NameTable& t) { t.add("/a/clip.mov"); }, "clip.mp4"},
        {"same base name in other folders, one add",
         [](NameTable& t) {
             // Both entries are made before either is in the list, yet they must come out with
             // different numbers.
             t.model.appendItems(
                 {makeEntry(&t.model, "/b/clip.avi", t.mp4), makeEntry(&t.model, "/c/clip.mkv", t.mp4)});
         },
         "clip.mp4 clip(1).mp4 clip(2).mp4"},
        {"a name differing in case is another name", [](NameTable& t) { t.add("/d/Clip.mov"); },
         "clip.mp4 clip(1).mp4 clip(2).mp4 Clip.mp4"},
        {"an entry held aside takes a name", [](NameTable& t) { t.hold("/e/clip.mov"); },
         "clip.mp4 clip(1).mp4 clip(2).mp4 Clip.mp4 || clip(3).mp4"},
        {"the list sees the entry held aside", [](NameTable& t) { t.add("/f/clip.mov"); },
         "clip.mp4 clip(1).mp4 clip(2).mp4 Clip.mp4 clip(4).mp4 || clip(3).mp4"},
        {"a dropped entry held aside frees its name",
         [](NameTable& t) {
             // Taken out of the list as well as deleted, so the destructor does not delete it
             // again. Its clip(3) is then the lowest free name.
             delete t.held.takeFirst();
             t.add("/g/clip.mov");
         },
         "clip.mp4 clip(1).mp4 clip(2).mp4 Clip.mp4 clip(4).mp4 clip(3).mp4"},
        {"removing entries frees their names; the lowest free number comes first",
         [](NameTable& t) {
             // Rows 1 and 4 hold clip(1) and clip(4). The three new entries get these two back,
             // and then 5, because 2 and 3 are still in use.
             t.remove({1, 4});
             t.add("/h/clip.mov");
             t.add("/i/clip.mov");
             t.add("/j/clip.mov");
         },
         "clip.mp4 clip(2).mp4 Clip.mp4 clip(3).mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4"},
        {"typing a used name numbers it; typing its own name keeps it",
         [](NameTable& t) {
             // Row 1 is clip(2) and keeps it, since clip and clip(1) belong to others. Row 2 gives
             // up Clip and gets clip(6), the first number free. That lets row 3 take Clip, which
             // in turn frees clip(3) for the next step.
             t.type(t.out(1), "clip");
             t.type(t.out(2), "clip");
             t.type(t.out(3), "Clip");
         },
         "clip.mp4 clip(2).mp4 clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4"},
        {"a typed-away name is free again", [](NameTable& t) { t.add("/k/clip.mov"); },
         "clip.mp4 clip(2).mp4 clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 clip(3).mp4"},
        {"another extension is another file",
         [](NameTable& t) {
             QString why;
             // Changing the profile keeps the base name and swaps the extension, so clip.mp4
             // becomes free for the entry added below.
             t.out(0)->setProfileIndex(t.mkvProfile, nullptr, true, true, why);
             t.out(1)->setProfileIndex(t.mkvProfile, nullptr, true, true, why);
             t.add("/l/clip.mov");
         },
         "clip.mkv clip(2).mkv clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 clip(3).mp4 "
         "clip.mp4"},
        {"moving an entry changes no name",
         [](NameTable& t) {
             // The second index is looked up after the first move: by then the old first entry,
             // clip.mkv, stands in row 1.
             t.model.moveTop(t.model.itemIndex(t.row(8), 0));
             t.model.moveBottom(t.model.itemIndex(t.row(1), 0));
         },
         "clip.mp4 clip(2).mkv clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 clip(3).mp4 "
         "clip.mkv"},
        {"a second output of an entry",
         [](NameTable& t) {
             // The new output is given the mp4 profile and typed as "clip". Its sibling has
             // clip.mp4 and row 4 has clip(1).mp4, so it becomes clip(2).mp4; the clip(2).mkv in
             // row 1 is a different file.
             ASSERT_TRUE(t.model.addItemOutput(t.model.itemIndex(t.row(0), 0)));
             QString why;
             t.out(0, 1)->setProfileIndex(t.mp4, nullptr, true, true, why);
             t.type(t.out(0, 1), "clip");
         },
         "clip.mp4+clip(2).mp4 clip(2).mkv clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 "
         "clip(3).mp4 clip.mkv"},
        {"merged entries",
         [](NameTable& t) {
             ASSERT_TRUE(
                 t.model.appendMergedItem({t.model.itemIndex(t.row(3), 0), t.model.itemIndex(t.row(4), 0)}));
             ASSERT_TRUE(
                 t.model.appendMergedItem({t.model.itemIndex(t.row(5), 0), t.model.itemIndex(t.row(6), 0)}));
             // The first merge already has Merge, so the second keeps its own Merge(1).
             t.type(t.out(t.model.rootItem()->itemCount() - 1), "Merge");
         },
         "clip.mp4+clip(2).mp4 clip(2).mkv clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 "
         "clip(3).mp4 clip.mkv Merge.mp4 Merge(1).mp4"},
        {"clips: the segments of an unjoined clip have outputs, a joined clip one",
         [](NameTable& t) {
             // Row 2 was loaded from Clip.mov and later renamed to clip(6). The clips are named
             // after the source, not after that output name.
             appendClip(&t.model, t.row(2), false, {{0, 1}, {2, 3}}, t.mp4);
             appendClip(&t.model, t.row(2), true, {{0, 1}, {2, 3}}, t.mp4);
             // Numbers up to 6 are all taken among the mp4 names, which leaves clip(7).
             t.type(t.out(t.model.rootItem()->itemCount() - 1), "clip");
         },
         "clip.mp4+clip(2).mp4 clip(2).mkv clip(6).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 "
         "clip(3).mp4 clip.mkv Merge.mp4 Merge(1).mp4 Clip-Clip.mp4+Clip-Segment 1.mp4+Clip-Segment 2.mp4 "
         "clip(7).mp4+Clip(1)-Segment 1.mp4+Clip(1)-Segment 2.mp4"},
        {"files on disk: renaming skips the files there and the names in the list",
         [](NameTable& t) {
             // Row 2 is called clip(6) and its file exists, so a number is added to that whole
             // name: clip(6)(1). The files 8 and 9 therefore play no part. Row 9 skips Merge,
             // which is on disk, and Merge(1), which is in the list, and ends at Merge(2).
             t.touch("clip(6).mp4");
             t.touch("clip(8).mp4");
             t.touch("clip(9).mp4");
             t.touch("Merge.mp4");
             t.model.setGlobalOutputConflictMethod(true, false);
             ASSERT_TRUE(t.out(2)->prepareConvert(t.folder, nullptr));
             ASSERT_TRUE(t.out(9)->prepareConvert(t.folder, nullptr));
         },
         "clip.mp4+clip(2).mp4 clip(2).mkv clip(6)(1).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 "
         "clip(3).mp4 clip.mkv Merge(2).mp4 Merge(1).mp4 Clip-Clip.mp4+Clip-Segment 1.mp4+Clip-Segment 2.mp4 "
         "clip(7).mp4+Clip(1)-Segment 1.mp4+Clip(1)-Segment 2.mp4"},
        {"removing the merged and clip rows frees their names",
         [](NameTable& t) {
             // These rows are the two merged entries and the two clips. The new entries get Merge
             // and clip(6) although files of those names are on disk: adding looks at the names in
             // the list, and the files count when a conversion is prepared.
             t.remove({9, 10, 11, 12});
             t.add("/m/Merge.mov");
             t.add("/n/clip.mov");
         },
         "clip.mp4+clip(2).mp4 clip(2).mkv clip(6)(1).mp4 Clip.mp4 clip(1).mp4 clip(4).mp4 clip(5).mp4 "
         "clip(3).mp4 clip.mkv Merge.mp4 clip(6).mp4"},
        {"an emptied list starts over",
         [](NameTable& t) {
             // No earlier name or number is remembered once the list is empty.
             t.model.removeAll();
             t.add("/o/clip.mov");
             t.add("/p/clip.mov");
         },
         "clip.mp4 clip(1).mp4"},
    };
    NameTable t;
    for (const Step& step : steps) {
        step.act(t);
        // An expectation and not an assertion, so later steps still run after a mismatch and
        // report under their own descriptions.
        EXPECT_EQ(t.names().toStdString(), step.names) << step.what;
        // The list's answer for any name must be the walk's.
        QList<FfMediaOutputItem*> outputs;
        for (int i = 0; i < t.model.rootItem()->itemCount(); ++i)
            outputs << NameTable::outputsOf(t.row(i));
        // Held outputs ask too, since they also have to avoid the names in the list.
        for (const FfVideoModelItem* entry : t.held)
            outputs << NameTable::outputsOf(entry);
        for (FfMediaOutputItem* output : outputs) {
            // An output's own name tests that it does not block itself, and the fixed bases test
            // names that are mostly taken. Both extensions are tried because a base may be free
            // under one and in use under the other.
            for (const QString& base :
                 {output->outputName(), QString("clip"), QString("Clip"), QString("Merge")}) {
                for (const QString& ext : {QString(".mp4"), QString(".mkv")})
                    EXPECT_EQ(t.model.buildUsableOutputBaseName(output, base, ext),
                              t.walkedName(output, base, ext))
                        << step.what << ": " << base.toStdString() << ext.toStdString();
            }
        }
    }
}

} // namespace
