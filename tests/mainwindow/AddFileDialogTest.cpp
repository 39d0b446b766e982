/*
 * Drives Qt's own file chooser with key presses and checks what it lists and what it hands back.
 * Each test first arms whenChooserOpens and then calls the code that opens the chooser. That call
 * stays in the chooser's modal loop, from which the armed function reads the list, presses keys
 * and closes the chooser, so the test can check the outcome on the next lines. The armed lambdas
 * use the test's locals by reference, which works while the test is still inside that call.
 */
#include "FfFileInputFilter.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "OptionDialog.h"
#include "TestEnv.h"
#include "uxFileUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

namespace {

// Calls act with Qt's own file chooser once the command under test has
// opened it.
void whenChooserOpens(const std::function<void(QFileDialog*)>& act)
{
    // A zero timer fires from the next event loop that runs. While no file chooser is the active
    // modal window, the function arms itself again, so act runs once, on the first chooser found.
    // act is copied into the lambda because the timer fires after this function has returned.
    QTimer::singleShot(0, [act] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser) {
            whenChooserOpens(act);
            return;
        }
        act(chooser);
    });
}

// Gives a set, so callers need not know the row order. Without a view or model the set is empty,
// and a caller polling with qWaitFor just tries again.
QSet<QString> listedFiles(QFileDialog* chooser)
{
    auto* list = chooser->findChild<QAbstractItemView*>("listView");
    QSet<QString> names;
    if (!list || !list->model())
        return names;
    // The model is a tree, so rows are counted below the view's root, which is the folder on show.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names << list->model()->index(row, 0, root).data().toString();
    return names;
}

} // namespace

TEST(AddFileDialog, EveryFilterRowOfTheRealChooserListsExactlyItsFiles)
{
    const QString dir = TestEnv::newDir("add-file-chooser");
    const QStringList files = {"clip.mp4", "phone.m4v", "film.mkv",  "old.avi",
                               "song.mp3", "voice.wav", "album.cue", "notes.txt"};
    for (const QString& name : files)
        ASSERT_TRUE(TestEnv::writeFile(dir + "/" + name, "x")) << name.toStdString();

    // The patterns as the profile database writes them.
    FfFileInputFilter filter;
    filter.addFileType("MPEG-4 Video", "*.mp4;*.m4v", false);
    filter.addFileType("Matroska Video", "*.mkv", false);
    filter.addFileType("AVI Video", "*.avi;*.divx", false);
    // The blanks around these patterns are deliberate: the Audio row below must still list
    // song.mp3 and voice.wav. The flag true puts a type into the audio summary row, false into the
    // video one.
    filter.addFileType("Audio", " *.mp3; *.wav ", true);
    filter.addFileType("CUE Sheet", "*.cue", true);
    filter.setSupportAllFiles(true);

    // In the order of the chooser's rows, because the loop below steps down one key press at a
    // time: three summary rows, the five types added above, then all files, nine in all.
    const struct
    {
        const char* row;
        QSet<QString> listed;
    } rows[] = {
        {"All Supported Files",
         {"clip.mp4", "phone.m4v", "film.mkv", "old.avi", "song.mp3", "voice.wav", "album.cue"}},
        {"Supported Audio Files", {"song.mp3", "voice.wav", "album.cue"}},
        {"Supported Video Files", {"clip.mp4", "phone.m4v", "film.mkv", "old.avi"}},
        {"MPEG-4 Video", {"clip.mp4", "phone.m4v"}},
        {"Matroska Video", {"film.mkv"}},
        {"AVI Video", {"old.avi"}},
        {"Audio", {"song.mp3", "voice.wav"}},
        {"CUE Sheet", {"album.cue"}},
        {"All Files", QSet<QString>(files.begin(), files.end())},
    };

    FfVideoForm form;
    // The form gets a pointer, so filter is declared before form and outlives it.
    form.setFileFilter(&filter);
    form.show();
    OptionDialog::setLastSelectedVideoFilePath(dir + "/clip.mp4");

    bool seen = false;
    // A failed ASSERT leaves this lambda alone, so the Escape sent by its caller still closes the
    // chooser and the test does not hang.
    const auto lookAtEveryRow = [&](QFileDialog* chooser) {
        EXPECT_EQ(chooser->directory().absolutePath(), dir);
        auto* types = chooser->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), int(std::size(rows)));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (const auto& r : rows) {
            EXPECT_TRUE(types->currentText().startsWith(r.row)) << types->currentText().toStdString();
            // The chooser lists and filters the folder in the background.
            const bool shown = QTest::qWaitFor([&] { return listedFiles(chooser) == r.listed; });
            EXPECT_TRUE(shown) << r.row
                               << " lists: " << listedFiles(chooser).values().join(", ").toStdString();
            QTest::keyClick(types, Qt::Key_Down);
        }
    };
    whenChooserOpens([&](QFileDialog* chooser) {
        seen = true;
        lookAtEveryRow(chooser);
        QTest::keyClick(chooser, Qt::Key_Escape);
    });
    form.onActAddVideo();
    EXPECT_TRUE(seen) << "the chooser never opened";
    EXPECT_EQ(form.ffVideoModel()->rowCount(), 0) << "a cancelled chooser adds nothing";
}

// Names typed into the chooser's name field, each in quotes, are the files
// chosen: exactly those, whatever their number and however alike they begin.
TEST(AddFileDialog, TheChooserReturnsExactlyTheQuotedNamesTyped)
{
    const QString dir = TestEnv::newDir("add-file-typed-names");
    QStringList all;
    for (int n = 0; n < 60; ++n) {
        // Padded to two digits, c00.mp4 to c59.mp4, so many names share their first letters.
        all << QString("c%1.mp4").arg(n, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(TestEnv::writeFile(dir + "/" + all.last(), "x"));
    }
    for (const char* name : {"alpha.mp4", "bravo.mp4", "delta.mp4", "echo.mp4", "golf.mp4", "kilo.mp4",
                             "lima.mp4", "mike.mp4"}) {
        ASSERT_TRUE(TestEnv::writeFile(dir + "/" + name, "x"));
        all << QString(name);
    }
    // Indexes 0 to 59 are the numbered names and 60 to 67 the eight words. The last case is out of
    // order on purpose.
    const QStringList cases[] = {
        all.mid(0, 3),  all.mid(0, 7),  all.mid(0, 12),
        all.mid(0, 60), all.mid(60, 8), {"c05.mp4", "c31.mp4", "c32.mp4", "c04.mp4"},
    };
    for (const QStringList& names : cases) {
        QStringList typed;
        for (const QString& name : names)
            typed << "\"" + name + "\"";
        bool seen = false;
        whenChooserOpens([&](QFileDialog* chooser) {
            seen = true;
            // Typed once the folder is listed, as a user who sees it would.
            EXPECT_TRUE(QTest::qWaitFor([&] { return listedFiles(chooser).size() == all.size(); }));
            auto* field = chooser->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(field, nullptr);
            field->setFocus();
            // The delay of 1 ms per key lets events run between key presses.
            QTest::keyClicks(field, typed.join(' '), Qt::NoModifier, 1);
            QTest::keyClick(field, Qt::Key_Return);
            // If Return did not accept the names, Escape ends the modal loop, and the comparison
            // below reports the failure.
            if (chooser->isVisible())
                QTest::keyClick(chooser, Qt::Key_Escape);
        });
        QStringList chosen = uxFileUtils::getOpenFileNames(nullptr, "Add", dir + "/c00.mp4", "Media (*.mp4)");
        EXPECT_TRUE(seen) << "the chooser never opened";
        QStringList wanted;
        for (const QString& name : names)
            wanted << dir + "/" + name;
        // Both sides are sorted, since the order of the returned files is not under test.
        chosen.sort();
        wanted.sort();
        EXPECT_EQ(chosen.join(", ").toStdString(), wanted.join(", ").toStdString());
    }
}
