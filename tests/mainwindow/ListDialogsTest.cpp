#include "ConvertErrorDlg.h"
#include "FfAddFileResultDlg.h"
#include "FfFileCannotConvertDlg.h"
#include "FfVideoItemPropertyDlg.h"
#include "TestEnv.h"
#include "ffMissingFilesdlg.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct ListDialog
{
    const char* name;
    std::function<QDialog*(QWidget*)> make;
};

const QStringList kNames = {"/media/holiday/2026/the beach at dawn, uncut.mp4", "/media/notes.mp4"};
const QStringList kReasons = {
    "Failed to load file. Invalid data found when processing input (moov atom not found)",
    "Failed to load file. Invalid data found when processing input (moov atom not found)"};

// The dialogs that list files with an Export button beside OK, filled as
// they are shown: long names and reasons widen them past their forms.
const ListDialog kListDialogs[] = {
    {"add result",
     [](QWidget* parent) {
         auto* d = new FfAddFileResultDlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"cannot convert",
     [](QWidget* parent) {
         auto* d = new FfFileCannotConvertDlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"conversion errors",
     [](QWidget* parent) {
         auto* d = new ConvertErrorDlg(parent);
         d->setErrorFileNames(kNames, kReasons);
         return d;
     }},
    {"missing files",
     [](QWidget* parent) {
         auto* d = new ffMissingFilesdlg(parent);
         d->createTable(kNames, kReasons);
         return d;
     }},
    {"properties", [](QWidget* parent) { return new FfVideoItemPropertyDlg(parent); }},
};

// The add's result and the run's failed list, each filled with the names and
// the reasons; the caller owns the dialog.
std::vector<std::function<QDialog*()>> reasonLists(const QStringList& names, const QStringList& reasons)
{
    return {
        [names, reasons] {
            auto* d = new FfAddFileResultDlg;
            d->createTable(names, reasons);
            return d;
        },
        [names, reasons] {
            auto* d = new ConvertErrorDlg;
            d->setErrorFileNames(names, reasons);
            return d;
        },
    };
}

// The dialog shown, and its table.
QTableWidget* shownTable(QDialog* dialog)
{
    dialog->show();
    if (!TestEnv::waitFor([&] { return dialog->isVisible(); }))
        return nullptr;
    return dialog->findChild<QTableWidget*>();
}

} // namespace

// Return, the key that dismisses a dialog, must press OK. When it pressed
// Export, a user closing the list of failed files met a save dialog instead.
TEST(ListDialogs, ReturnPressesOkNotExport)
{
    for (const ListDialog& d : kListDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make(nullptr));
        auto* ok = dialog->findChild<QPushButton*>("btnOK");
        auto* exportButton = dialog->findChild<QPushButton*>("btnExport");
        ASSERT_TRUE(ok && exportButton);
        // A click that reached Export must not open a real file dialog here.
        QObject::disconnect(exportButton, nullptr, dialog.get(), nullptr);
        QSignalSpy exported(exportButton, &QPushButton::clicked);
        QSignalSpy closed(dialog.get(), &QDialog::finished);
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }));
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_TRUE(exported.isEmpty());
        ASSERT_EQ(closed.count(), 1);
        EXPECT_EQ(closed.front().front().toInt(), int(QDialog::Accepted));
    }
}

// Qt places a dialog before its layout has given it its real size; these are
// laid out wider than their forms say, and hung off the window's right edge.
TEST(ListDialogs, EachOpensCentredOverTheWindowAtItsRealSize)
{
    QWidget window;
    // Inside the offscreen screen (800x600), which the placement keeps to.
    window.setGeometry(40, 30, 720, 540);
    window.show();
    ASSERT_TRUE(TestEnv::waitFor([&] { return window.isVisible(); }));
    for (const ListDialog& d : kListDialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<QDialog> dialog(d.make(&window));
        dialog->show();
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->isVisible(); }));
        const QPoint off = dialog->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(std::abs(off.x()), 2) << dialog->frameGeometry().x() << " wide " << dialog->width();
        EXPECT_LE(std::abs(off.y()), 2) << dialog->frameGeometry().y() << " high " << dialog->height();
    }
}

// A reason wider than its column wraps at its blanks and shows whole; cut at
// the cell's edge, a German reason stopped mid-word, whole only on hover.
TEST(ListDialogs, AReasonWiderThanItsColumnWrapsAndReadsWhole)
{
    const QString reason = "Datei konnte nicht geladen werden. Die Datei ist unvollständig: ihr Index fehlt, "
                           "wie nach einem abgebrochenen Download oder einer abgebrochenen Aufnahme.";
    const QStringList names = {"/media/holiday/2026/the beach at dawn, uncut.mp4", "/media/notes.mp4"};
    const QStringList reasons = {reason, "Die Datei ist leer."};
    for (const auto& make : reasonLists(names, reasons)) {
        std::unique_ptr<QDialog> dialog(make());
        QTableWidget* table = shownTable(dialog.get());
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(dialog->objectName().toStdString());
        const QFontMetrics metrics = table->fontMetrics();
        const int column = table->columnWidth(1);
        ASSERT_GT(metrics.horizontalAdvance(reason), column)
            << "the case needs a reason wider than its column";
        // Within the cell's text margins, as the style draws it.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, column - 12, 10000), Qt::TextWordWrap, reason);
        EXPECT_GE(table->rowHeight(0), wrapped.height()) << "column " << column;
        EXPECT_LT(table->rowHeight(1), table->rowHeight(0)) << "a short reason keeps one line";
    }
}

namespace {

// Whether text is drawn into the last pixels of a cell: a line wider than the
// cell runs on under its edge and is cut there.
bool inkAtRightEdge(QTableWidget* table, int row, int column)
{
    const QRect cell = table->visualRect(table->model()->index(row, column));
    const QImage image = table->viewport()->grab(cell).toImage();
    const QColor paper = image.pixelColor(1, 1);
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = image.width() - 4; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.lightness() - paper.lightness()) > 80)
                return true;
        }
    }
    return false;
}

// The height the reason of row needs at its column's width.
int neededHeight(QTableWidget* table, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.font = table->font();
    const QModelIndex index = table->model()->index(row, 1);
    option.rect = table->visualRect(index);
    return table->itemDelegateForColumn(1)->sizeHint(option, index).height();
}

// Each reason, once the rows are measured anew, as tall as the lines it needs
// at its column's width, and none of its lines under the cell's edge.
void expectReasonsWhole(QTableWidget* table, const char* when)
{
    SCOPED_TRACE(when);
    TestEnv::waitFor([&] {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->rowHeight(row) < neededHeight(table, row))
                return false;
        }
        return true;
    });
    for (int row = 0; row < table->rowCount(); ++row) {
        EXPECT_GE(table->rowHeight(row), neededHeight(table, row))
            << "row " << row << " at " << table->columnWidth(1);
        EXPECT_FALSE(inkAtRightEdge(table, row, 1))
            << "row " << row << "'s reason runs under the cell's edge at " << table->columnWidth(1);
    }
}

// The divider between the name and the reason dragged by the mouse, by
// steps as a hand drags it; returns once the reason's column has taken the
// rest of the row.
void dragDivider(QTableWidget* table, int by)
{
    QHeaderView* header = table->horizontalHeader();
    QWidget* grip = header->viewport();
    const int y = header->height() / 2;
    const int from = header->sectionViewportPosition(1);
    const auto stretched = [&] {
        return TestEnv::waitFor(
            [&] { return header->sectionSize(0) + header->sectionSize(1) == table->viewport()->width(); });
    };
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, QPoint(from, y));
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPoint(from + by * step / 4, y), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        // A hand's moves come apart: the header lays out the row between them.
        EXPECT_TRUE(stretched()) << "the reason's column does not take the rest of the row";
    }
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(from + by, y));
    EXPECT_EQ(header->sectionSize(0), from - header->sectionViewportPosition(0) + by)
        << "the drag missed the divider";
    EXPECT_TRUE(stretched()) << "the reason's column does not take the rest of the row";
}

} // namespace

// A reason naming an output of a long name broke only at its blanks and at
// the path's separators: the name ran on under the cell's edge, its end never
// seen, also after the divider was dragged.
TEST(ListDialogs, AReasonHoldingALongFileNameBreaksInsideItAndReadsWholeAtAnyWidth)
{
    const QString name = "Aufnahme_vom_Sommerfest_" + QString(170, QChar('x')) + "_fuer_das_Archiv.mp4";
    const QString folder = "/media/benutzer/Ausgabe/Videos/Umgewandelt";
    const QStringList reasons = {
        QString("cannot open \"%1/%2\": No space left on device").arg(folder, name),
        QString::fromUtf8("Ausgabe „%1/%2“ kann nicht geschrieben werden: Kein Platz mehr auf dem Gerät")
            .arg(folder, name),
        "No space left on device"};
    const QStringList sources = {"/media/source/" + name, "/media/source/zweite " + name, "/media/c.mp4"};
    for (const auto& make : reasonLists(sources, reasons)) {
        std::unique_ptr<QDialog> dialog(make());
        QTableWidget* table = shownTable(dialog.get());
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(dialog->objectName().toStdString());
        // As wide as the dialog opens on screens of 1600 and 1280 pixels.
        for (const int width : {1280, 1024}) {
            dialog->resize(width, 560);
            ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->width() == width; }));
            ASSERT_GT(table->fontMetrics().horizontalAdvance(name), table->columnWidth(1))
                << "the case needs a name wider than the reason's column";
            expectReasonsWhole(table, width == 1280 ? "at 1280" : "at 1024");
            // The divider dragged to the right narrows the reason, to the
            // left widens it.
            for (const int by : {160, -240}) {
                dragDivider(table, by);
                expectReasonsWhole(table, by > 0 ? "after the divider was dragged right"
                                                 : "after the divider was dragged left");
            }
            QHeaderView* header = table->horizontalHeader();
            header->resizeSection(0, header->sectionSize(0) + 160);
            expectReasonsWhole(table, "after the divider was moved");
        }
    }
}

// A reason narrowed by the divider grew taller than the list, which scrolled
// by whole rows: the one row's end could not be scrolled to, and the name's
// end stayed hidden below the list's edge.
TEST(ListDialogs, AReasonTallerThanTheListScrollsToItsEnd)
{
    const QString name = "a_long_recording_of_the_summer_holiday_" + QString(160, QChar('x')) + ".mp4";
    const QStringList reasons = {
        QString("Cannot write the output \"/media/out/%1\": No space left on device.").arg(name)};
    for (const auto& make : reasonLists({"/media/source/" + name}, reasons)) {
        std::unique_ptr<QDialog> dialog(make());
        QTableWidget* table = shownTable(dialog.get());
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->resize(900, dialog->minimumSizeHint().height());
        ASSERT_TRUE(TestEnv::waitFor([&] { return dialog->width() == 900; }));
        dragDivider(table, table->horizontalHeader()->sectionSize(1) - 120);
        ASSERT_TRUE(TestEnv::waitFor([&] { return table->rowHeight(0) >= neededHeight(table, 0); }));
        ASSERT_GT(table->rowHeight(0), table->viewport()->height())
            << "the case needs a row taller than the list";
        QScrollBar* bar = table->verticalScrollBar();
        bar->setValue(bar->maximum());
        EXPECT_TRUE(TestEnv::waitFor([&] {
            return table->rowViewportPosition(0) + table->rowHeight(0) <= table->viewport()->height();
        })) << "the reason's end is "
            << table->rowViewportPosition(0) + table->rowHeight(0) - table->viewport()->height()
            << " px below the list at the end of its scroll";
    }
}
