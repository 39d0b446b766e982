/*
 * Types into time fields key by key and checks that the row's range stays put until a finishing
 * key takes the text. The cases are separate from the runner, which gets the widget holding the
 * fields and a function that reads the present start and end. A local copy of the text is edited
 * along with the field, and both must match after each key.
 */
#include "TimeTyping.h"

#include "uxLongTimeEdit.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace TimeTyping {

// The order matters, as each case goes on from the range the one before left: 2-6, 2-5, 2-3, 2-5,
// 2-3, 1-3. The first changes only the start, so the end must be 6 beforehand.
std::vector<Case> sixSecondCases()
{
    return {
        {"a Start typed over its seconds, taken on Return", "tmTrimStart", true, "02", Qt::Key_Return, 2, 6},
        {"an End typed over its seconds, taken as the focus leaves", "tmTrimEnd", true, "05", Qt::Key_Tab, 2,
         5},
        {"an End typed, then stepped down from what was typed", "tmTrimEnd", true, "04", Qt::Key_Down, 2, 3},
        {"Backspace and a digit", "tmTrimEnd", false, "\b5", Qt::Key_Return, 2, 5},
        {"an End before the Start is put right once finished", "tmTrimEnd", true, "01", Qt::Key_Return, 2, 3},
        {"a Start typed, then stepped up", "tmTrimStart", true, "00", Qt::Key_Up, 1, 3},
    };
}

namespace {

int shownFor(const char* field, int start, int end)
{
    const QByteArray name(field);
    return name.endsWith("Start") ? start : name.endsWith("End") ? end : end - start;
}

} // namespace

// A failed ASSERT leaves this function and skips the remaining cases, but the calling test goes
// on.
void typeEach(QWidget* root, const std::vector<Case>& cases, const Range& range)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* field = root->findChild<uxLongTimeEdit*>(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        ASSERT_TRUE(field->isVisible()) << c.field;
        auto* line = field->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());

        QString text = field->text();
        // These two mirror the selection in the text; equal values mean a bare cursor.
        int from = text.size();
        int to = text.size();
        if (c.onSeconds) {
            // Puts the cursor within the last two digits, so that its rectangle gives a point on
            // the seconds to double-click.
            line->setCursorPosition(text.size() - 1);
            QTest::mouseDClick(line, Qt::LeftButton, Qt::NoModifier,
                               line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
            ASSERT_EQ(line->selectedText(), text.right(2)) << "the double-click takes the seconds";
            from = text.size() - 2;
        } else {
            QTest::keyClick(field, Qt::Key_End);
        }

        const QPair<int, int> before = range();
        // Typing 05 over the seconds of 00:00:06 first leaves 00:00:0 and then 00:00:05; the
        // half-typed text must neither be filled up nor taken.
        for (const char* key = c.keys; *key; ++key) {
            if (*key == '\b') {
                QTest::keyClick(field, Qt::Key_Backspace);
                // Without a selection Backspace takes the character before the cursor, so the span
                // grows by one to the left.
                if (from == to)
                    --from;
                text.remove(from, to - from);
            } else {
                QTest::keyClick(field, *key);
                text.replace(from, to - from, QLatin1Char(*key));
                ++from;
            }
            to = from;
            EXPECT_EQ(field->text().toStdString(), text.toStdString())
                << "key " << key - c.keys + 1 << ": the field shows what was typed";
            EXPECT_EQ(range(), before) << "key " << key - c.keys + 1 << ": nothing taken or put right yet";
        }

        QTest::keyClick(field, c.finish);
        EXPECT_EQ(range(), qMakePair(c.wantStart, c.wantEnd));
        EXPECT_EQ(field->text().toStdString(),
                  uxLongTimeEdit::textOf(shownFor(c.field, c.wantStart, c.wantEnd)).toStdString());
    }
}

} // namespace TimeTyping
