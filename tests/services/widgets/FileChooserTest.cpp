/*
 * Opens the real file chooser on a folder with one 19-byte file while the default locale is
 * German, then checks the size and date texts and the dialog size. The chooser blocks its caller,
 * so a timer started beforehand inspects the dialog from inside its event loop, copies the results
 * into locals and closes it.
 */
#include "TestEnv.h"
#include "uxFileUtils.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

// The real chooser lists sizes and dates in the program's language, at a size
// that leaves its columns room.
TEST(FileChooserTest, TheChooserWritesSizesAndDatesInTheProgramsLanguage)
{
    const QString folder = TestEnv::newDir("chooser");
    QFile clip(folder + "/clip.mp4");
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write(QByteArray(19, 'x'));
    clip.close();
    const QDateTime modified = QFileInfo(folder + "/clip.mp4").lastModified();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString size, date, shownSize;
    QSize opened, room;
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* view = dialog->findChild<QTreeView*>();
        if (!view || !view->model())
            return;
        // match() searches among the siblings of its start index, hence the first child of the
        // folder shown. Until the file is listed nothing is found and the next tick tries again.
        const QModelIndexList found = view->model()->match(
            view->rootIndex().isValid() ? view->model()->index(0, 0, view->rootIndex()) : QModelIndex(),
            Qt::DisplayRole, "clip.mp4", 1, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        const QModelIndex name = found.first();
        size = name.sibling(name.row(), 1).data().toString();
        date = name.sibling(name.row(), 3).data().toString();
        opened = dialog->size();
        // With 1000x700 free on the screen the dialog needs at least 750x525 instead of 900x560.
        room = dialog->screen()->availableGeometry().size() * 3 / 4;
        looked = true;
        dialog->reject();
    });
    poll.start(50);
    EXPECT_TRUE(uxFileUtils::getOpenFileNames(nullptr, "Choose", folder, "Video (*.mp4)").isEmpty());
    poll.stop();
    // Restored before the ASSERT below, which would otherwise leave the test with German as the
    // default.
    QLocale::setDefault(before);
    ASSERT_TRUE(looked) << "the chooser never listed the file";
    EXPECT_EQ(size, "19 Bytes");
    EXPECT_EQ(date, QLocale(QLocale::German, QLocale::Germany).toString(modified, QLocale::ShortFormat));
    EXPECT_GE(opened.width(), std::min(900, room.width()));
    EXPECT_GE(opened.height(), std::min(560, room.height()));
}
