/*
 * Runs the program's message dialogs without a user and checks their answers, layout, texts and
 * export. A modal dialog is answered through a run hook, which receives the dialog and queues a
 * zero timer; the timer fires once exec() is handling events, and presses a button or closes the
 * box. What the hooks should do, and what they saw, passes through variables at file level, so
 * these are set before the dialog runs. Each test that installs a hook takes it out again at its
 * end, because hooks outlive the test.
 */
#include "FfAddDVDProcessingDlg.h"
#include "FfConvertFileOverwriteDlg.h"
#include "FfFileCannotConvertDlg.h"
#include "TestEnv.h"
#include "uxMessageBox.h"
#include "uxSettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Settings key that decides whether the overwrite dialog offers its tick for the following files.
const char* const kShowApply = "Edit/OverwriteDlgShowApplyToFollowing";

// The answer clickButton is to give, set before each exec(). A button of 0 stands for the Escape
// key, as no button has that code in these cases.
int g_button = 0;
bool g_tick = false;
void clickButton(FfConvertFileOverwriteDlg* dialog)
{
    // The click is queued so that it lands while exec() is running. With the dialog as context
    // object, the timer's call is dropped if the dialog goes first.
    QTimer::singleShot(0, dialog, [dialog] {
        // Set even when the tick is hidden, so the cases can show that a hidden tick has no
        // effect.
        dialog->setApplyToFollowing(g_tick);
        if (g_button == 0) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog, &esc);
            return;
        }
        dialog->button(FfConvertFileOverwriteDlg::Answer(g_button))->click();
    });
}

TEST(OverwriteDialogTest, ButtonsAndTheTickGiveTheAnswerCodes)
{
    FfConvertFileOverwriteDlg::setRunHook(clickButton);
    const struct
    {
        bool shown;
        int button;
        bool tick;
        // The tick changes Replace from 0x4000 to 0x8000 and Rename from 0x10000 to 0x20000.
        // Cancel gives 0x400000 even when ticked, and Escape gives 0. With the tick hidden,
        // Replace and Rename keep their plain codes although it is set.
        int expected;
    } cases[] = {
        {true, FfConvertFileOverwriteDlg::Replace, false, 0x4000},
        {true, FfConvertFileOverwriteDlg::Replace, true, 0x8000},
        {true, FfConvertFileOverwriteDlg::Rename, false, 0x10000},
        {true, FfConvertFileOverwriteDlg::Rename, true, 0x20000},
        {true, FfConvertFileOverwriteDlg::Cancel, true, 0x400000},
        {true, 0, false, 0},
        {false, FfConvertFileOverwriteDlg::Replace, true, 0x4000},
        {false, FfConvertFileOverwriteDlg::Rename, true, 0x10000},
    };
    for (const auto& c : cases) {
        // The setting is stored before the dialog is built, and the new dialog is expected to
        // follow it.
        uxSettings::instance()->setApplicationParam(kShowApply, c.shown);
        FfConvertFileOverwriteDlg dialog;
        EXPECT_EQ(dialog.isApplyToFollowingShown(), c.shown);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        g_button = c.button;
        g_tick = c.tick;
        EXPECT_EQ(dialog.exec(), c.expected) << c.button << " tick " << c.tick << " shown " << c.shown;
    }
    // The settings object is shared by the whole process, so the tick is switched back on for
    // later tests.
    uxSettings::instance()->setApplicationParam(kShowApply, true);
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
}

// Where a child shows inside the dialog, in the dialog's coordinates.
QRect rectIn(const QWidget* dialog, const QWidget* child)
{
    // A child's own position counts from its direct parent, which inside a scroll area is not the
    // dialog. mapTo climbs all the levels, and needs the dialog to be an ancestor of the child.
    return QRect(child->mapTo(dialog, QPoint(0, 0)), child->size());
}

TEST(OverwriteDialogTest, TheWholeQuestionShowsAboveItsButtons)
{
    const QString folder = "/home/benutzer/Videos/Ein sehr langer Ordnername mit vielen Leerzeichen darin/"
                           "und noch ein Ordner mit einem langen Namen/Urlaub am Meer im Sommer";
    // The long folder can wrap at its spaces, while the name of 300 letters offers no natural
    // place to break.
    const struct
    {
        const char* what;
        QString text;
    } cases[] = {
        {"short", "File \"/tmp/a.mp4\" exists, Would you like to replace it?"},
        {"long folder", "File \"" + folder +
                            "/Aufnahme vom ersten Tag.mp4\" exists, Would you like to "
                            "replace it?"},
        {"German", QString::fromUtf8("Die Datei \"") + folder +
                       QString::fromUtf8("/Aufnahme vom ersten Tag.mp4\" ist bereits vorhanden. Möchten Sie "
                                         "sie ersetzen?")},
        {"long unbroken name",
         "File \"/home/u/" + QString(300, QChar('x')) + ".mp4\" exists, Would you like to replace it?"},
    };
    // Static, so that the hook's lambda can reach it without a capture. Each case puts in its own
    // check, which holds references to locals of that case and runs only inside the exec() below.
    static std::function<void(FfConvertFileOverwriteDlg*)> s_look;
    FfConvertFileOverwriteDlg::setRunHook([](FfConvertFileOverwriteDlg* dialog) {
        QTimer::singleShot(0, dialog, [dialog] { s_look(dialog); });
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows that the check really ran; without it, a hook that was never called would let the
        // case pass unseen.
        bool looked = false;
        s_look = [&](FfConvertFileOverwriteDlg* dialog) {
            looked = true;
            // The scroll bars come and go on queued calls.
            QCoreApplication::processEvents();
            auto* label = dialog->findChild<QLabel*>("labelMessage");
            auto* area = dialog->findChild<QScrollArea*>("scrollMessage");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(dialog->message(), c.text);
            // U+200B is a zero-width space, which lets a line break where nothing is visible. The
            // label may hold such marks, so they are taken out before comparing, while the
            // accessible name must not contain them.
            EXPECT_EQ(label->text().remove(QChar(0x200B)), c.text) << "the label shows the whole question";
            EXPECT_EQ(label->accessibleName(), c.text) << "read out as written";
            const QRect inside = dialog->rect();
            EXPECT_LE(dialog->width(), dialog->screen()->availableGeometry().width());
            // Every wrapped line has room in the label, and the label shows
            // whole unless a scroll bar reaches the rest.
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
            // Starts as the whole label and is cut down to the viewport when the label is larger,
            // so the checks below judge the part a user can see. A label 400 high in a viewport
            // 200 high counts as 200.
            QRect shown = rectIn(dialog, label);
            if (area) {
                const QRect viewport = rectIn(dialog, area->viewport());
                EXPECT_TRUE(inside.contains(viewport));
                if (!viewport.contains(shown)) {
                    EXPECT_TRUE(area->horizontalScrollBar()->isVisible() ||
                                area->verticalScrollBar()->isVisible());
                    shown = shown.intersected(viewport);
                }
            }
            EXPECT_TRUE(inside.contains(shown));
            for (QAbstractButton* b : dialog->findChildren<QPushButton*>()) {
                const QRect at = rectIn(dialog, b);
                EXPECT_TRUE(inside.contains(at));
                EXPECT_GE(at.top(), shown.bottom());
            }
            // Ends exec(); otherwise the case would wait for an answer.
            dialog->button(FfConvertFileOverwriteDlg::Cancel)->click();
        };
        FfConvertFileOverwriteDlg dialog;
        dialog.setMessage(c.text);
        EXPECT_EQ(dialog.exec(), int(FfConvertFileOverwriteDlg::Cancel));
        EXPECT_TRUE(looked);
    }
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
}

// The other dialogs whose message label has a smallest size: a long German
// message shows all its lines there too.
TEST(OverwriteDialogTest, TheOtherDialogsWithAMessageShowAllItsLines)
{
    const QString text = QString::fromUtf8(
        "Für die folgenden Dateien aus dem Ordner \"/home/benutzer/Videos/Ein sehr langer Ordnername mit "
        "vielen Leerzeichen darin/und noch ein Ordner\" konnte das Profil nicht gesetzt werden, weil die "
        "Ausgabe dieser Dateien das gewählte Format nicht aufnehmen kann:");
    FfFileCannotConvertDlg cannot;
    cannot.setLabelMessage(text);
    FfAddDVDProcessingDlg disc;
    disc.setAddDVDProcessingInfo(text);
    // The list is typed as QDialog* because the two dialogs are of different classes.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&cannot, &disc}) {
        dialog->adjustSize();
        dialog->show();
        QCoreApplication::processEvents();
        // Labels are found by their text, not by object name. The count must reach 1, or the size
        // checks would have been skipped without a failure.
        int shown = 0;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() != text)
                continue;
            ++shown;
            // heightForWidth gives the height the wrapped text needs at the label's present width,
            // so a smaller label would lose lines.
            EXPECT_LE(label->heightForWidth(label->width()), label->height())
                << dialog->metaObject()->className() << " cuts its message";
            EXPECT_TRUE(dialog->rect().contains(QRect(label->mapTo(dialog, QPoint(0, 0)), label->size())))
                << dialog->metaObject()->className();
        }
        EXPECT_EQ(shown, 1) << dialog->metaObject()->className();
        dialog->hide();
    }
}

// The path the save hook returns. An empty string plays the user cancelling the choice.
QString g_saveAs;
QString answerSaveAs(QWidget*, const QString& caption, const QString& proposed)
{
    EXPECT_EQ(caption, "Save");
    EXPECT_EQ(proposed, "CannotConvert.txt");
    return g_saveAs;
}

QStringList g_errors;
void catchError(uxMessageBox* box)
{
    // The text is collected at once, but closing is queued so that it reaches a box that is
    // already running.
    g_errors << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

TEST(CannotConvertDialogTest, TableShowsEveryRowWithTips)
{
    FfFileCannotConvertDlg dialog;
    // The two lists run in parallel: entry i of each fills row i, with the file in column 0 and
    // the reason in column 1.
    dialog.createTable({"a", "b"}, {"first reason", "second reason"});
    auto* table = dialog.findChild<QTableWidget*>("tableErrorFiles");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Reason");
    EXPECT_EQ(table->item(1, 1)->text(), "second reason");
    EXPECT_EQ(table->item(1, 1)->toolTip(), "second reason");
    EXPECT_EQ(table->columnWidth(0), 200);
}

// A reason of several wrapped lines reads whole: the dialog grows to its
// rows instead of leaving the end of a row behind a scroll bar.
TEST(CannotConvertDialogTest, ReasonsOfManyLinesShowWholeWithoutScrolling)
{
    FfFileCannotConvertDlg dialog;
    const QString reason =
        "The profile \"Escaping extension\" gives the file extension \"/../../escaped.mp4\", "
        "which is not one part of a file name. Please choose another profile.";
    dialog.createTable({"first", "second"}, {reason, reason});
    auto* table = dialog.findChild<QTableWidget*>("tableErrorFiles");
    ASSERT_NE(table, nullptr);
    dialog.show();
    const int line = table->fontMetrics().height();
    // Row heights settle only after the dialog is shown, hence the waiting. Three lines are
    // demanded first, because a reason that fits on one line would prove nothing about growing.
    ASSERT_TRUE(TestEnv::waitFor([&] { return table->isVisible() && table->rowHeight(0) >= 3 * line; }))
        << "the reason wraps into several lines";
    // A scroll bar whose maximum is 0 has nothing to scroll to, so all rows are in view.
    EXPECT_TRUE(TestEnv::waitFor([&] { return table->verticalScrollBar()->maximum() == 0; }))
        << "rows of " << table->rowHeight(0) << " px in a table of " << table->height() << " px";
    EXPECT_LE(dialog.height(), dialog.screen()->availableGeometry().height());
}

TEST(CannotConvertDialogTest, ExportWritesUtf8LinesOfTwoFields)
{
    const QString folder = TestEnv::newDir("model-export");
    FfFileCannotConvertDlg dialog;
    // The fields hold a tab and a line break on purpose. Those characters separate fields and rows
    // in the export, so each must come out as a space or the file would gain an extra field or
    // row.
    dialog.createTable({"Größe\tA", "b"}, {"line\nbreak", "ok"});
    FfFileCannotConvertDlg::setSaveNameHook(answerSaveAs);
    uxMessageBox::setRunHook(catchError);
    g_errors.clear();

    g_saveAs = folder + "/CannotConvert.txt";
    dialog.onExport();
    // The second export to the same path must replace the first: the file read below holds the two
    // rows once, not four.
    dialog.onExport();
    QFile file(g_saveAs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QString("Größe A\tline break\nb\tok\n").toUtf8());
    EXPECT_TRUE(g_errors.isEmpty());

    // The folder does not exist, so the file cannot be opened and one error box is expected.
    g_saveAs = folder + "/no/such/folder/list.txt";
    dialog.onExport();
    EXPECT_EQ(g_errors.size(), 1) << "a failed write is reported";

    g_saveAs.clear();
    dialog.onExport();
    EXPECT_EQ(g_errors.size(), 1) << "a cancelled choice writes and shows nothing";
    FfFileCannotConvertDlg::setSaveNameHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}

TEST(CannotConvertDialogTest, LanguageChangePutsBackTheFormTexts)
{
    FfFileCannotConvertDlg dialog;
    // Title and message are changed first, so that going back to the form's texts can be seen. A
    // caller that sets its own texts has to set them again after a language change.
    dialog.setWindowTitle("Profile");
    dialog.setLabelMessage("Failed to set profile for the following file(s):");
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_EQ(dialog.windowTitle(), "Conversion");
    EXPECT_EQ(dialog.findChild<QLabel*>("label")->text(),
              "Could not perform conversion for the following file(s):");
}

} // namespace
