#include "FfConvertFileOverwriteDlg.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct ShownLine
{
    QString text;
    bool fits = false;
};

// The lines a wrapping label draws its text in at its own width.
QVector<ShownLine> shownLines(const QLabel* label)
{
    const QString text = label->text();
    const int width = label->contentsRect().width();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QVector<ShownLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back({text.mid(line.textStart(), line.textLength()), line.naturalTextWidth() <= width});
    }
    layout.endLayout();
    return lines;
}

QString withoutBreaks(QString text)
{
    return text.remove(QChar(0x200B));
}

// The sentence of a box: every line within the label, the label within the
// view (no scroll sideways), lines broken only inside the path, and the words
// after it on the last line, which the view shows or scrolls down to.
void expectWholeSentence(QWidget* box, const QString& sentence, const QString& path)
{
    // The scroll bars come and go on queued calls.
    QCoreApplication::processEvents();
    auto* area = box->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    auto* label = qobject_cast<QLabel*>(area->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the sentence scrolls sideways";
    EXPECT_LE(label->width(), area->viewport()->width());
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    if (label->height() > area->viewport()->height()) {
        EXPECT_TRUE(area->verticalScrollBar()->isVisible());
        EXPECT_EQ(area->verticalScrollBar()->maximum(), label->height() - area->viewport()->height());
    }

    const QVector<ShownLine> lines = shownLines(label);
    ASSERT_FALSE(lines.isEmpty());
    QString joined;
    const int pathStart = sentence.indexOf(path);
    ASSERT_GE(pathStart, 0);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].fits) << "line " << i << " is wider than the box: "
                                   << withoutBreaks(lines[i].text).toStdString();
        joined += withoutBreaks(lines[i].text);
        const int breakAt = joined.size();
        if (i + 1 < lines.size() && !sentence.at(breakAt - 1).isSpace())
            EXPECT_TRUE(breakAt > pathStart && breakAt < pathStart + path.size())
                << "a word around the path is cut at " << breakAt;
    }
    EXPECT_EQ(joined, sentence) << "the box shows the whole text, and only it";
    const QString end = sentence.section(' ', -1);
    EXPECT_TRUE(withoutBreaks(lines.back().text).trimmed().endsWith(end.trimmed())) << end.toStdString();
}

struct LongPathCase
{
    const char* what;
    const char* context;
    const char* source;
    QString path;
    bool replaceQuestion;
};

// Each case's sentence shown in its box, the replace question or a message
// box, in English and then in German; look sees each box as it shows.
void showInBothLanguages(
    const std::vector<LongPathCase>& cases,
    const std::function<void(QWidget*, const QString& sentence, const LongPathCase&)>& look)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    static std::function<void(QWidget*)> s_look;
    uxMessageBox::setRunHook([](uxMessageBox* box) {
        QTimer::singleShot(0, box, [box] {
            s_look(box);
            box->button(QDialogButtonBox::Ok)->click();
        });
    });
    FfConvertFileOverwriteDlg::setRunHook([](FfConvertFileOverwriteDlg* dialog) {
        QTimer::singleShot(0, dialog, [dialog] {
            s_look(dialog);
            dialog->button(FfConvertFileOverwriteDlg::Cancel)->click();
        });
    });
    for (const bool inGerman : {false, true}) {
        if (inGerman)
            QApplication::installTranslator(&german);
        for (const LongPathCase& c : cases) {
            const QString sentence = QCoreApplication::translate(c.context, c.source).arg(c.path);
            SCOPED_TRACE(std::string(c.what) + (inGerman ? " in German: " : " in English: ") +
                         sentence.left(60).toStdString());
            EXPECT_EQ(inGerman, QCoreApplication::translate(c.context, c.source) != c.source);
            bool looked = false;
            s_look = [&](QWidget* box) {
                looked = true;
                look(box, sentence, c);
            };
            if (c.replaceQuestion) {
                FfConvertFileOverwriteDlg dialog;
                dialog.setMessage(sentence);
                EXPECT_EQ(dialog.message(), sentence);
                dialog.exec();
            } else {
                uxMessageBox::critical(nullptr, "Video Converter", sentence, QDialogButtonBox::Ok);
            }
            EXPECT_TRUE(looked);
        }
    }
    QApplication::removeTranslator(&german);
    uxMessageBox::setRunHook(nullptr);
    FfConvertFileOverwriteDlg::setRunHook(nullptr);
}

} // namespace

TEST(LongPathBox, ASentenceWithALongPathBreaksInThePathAndShowsWhole)
{
    // Folders of the longest names a file system takes.
    QString deepFolder = "/home/benutzer/Sommer 2026";
    while (deepFolder.size() < 4000)
        deepFolder += QStringLiteral("/%1_Aufnahmen_").arg(deepFolder.size()) + QString(240, QChar('x'));
    const std::vector<LongPathCase> cases = {
        {"output path too long", "FfMediaOutputItem",
         "The output path \"%1\" is too long. Please choose a shorter output folder or name.",
         "/home/user/Videos/Converted/" + QString(40, QChar('a')) + "/" + QString(1100, QChar('b')) + ".mp4",
         false},
        {"replace a name of 200 characters", "FfMediaOutputItem",
         "File \"%1\" exists, Would you like to replace it?",
         "/home/user/Videos/" + QString(196, QChar('n')) + ".mp4", true},
        {"folder of 4000 characters not writable", "OptionDialog",
         "\"%1\" is not writable, please select another one.", deepFolder, false},
    };
    showInBothLanguages(cases, [](QWidget* box, const QString& sentence, const LongPathCase& c) {
        expectWholeSentence(box, sentence, c.path);
    });
}

// A box's width followed the number of lines its text took: the German
// sentence around a long folder name passed the mark and took the screen's
// width, the English one stayed narrow and broke the name every few
// characters. A name broken inside takes as few lines as the screen allows,
// whatever the language.
TEST(LongPathBox, ALongNameTakesTheFewestLinesTheScreenAllowsInEveryLanguage)
{
    const auto folderOf = [](int length) {
        QString folder = "/home/user";
        while (folder.size() < length)
            folder += QStringLiteral("/a_rather_long_output_folder_name_%1").arg(folder.size());
        return folder;
    };
    const std::vector<LongPathCase> cases = {
        {"folder of 100 characters cannot be created", "MainWindow",
         "The output folder \"%1\" cannot be created.", folderOf(100), false},
        {"folder of 245 characters cannot be created", "MainWindow",
         "The output folder \"%1\" cannot be created.", folderOf(245), false},
        {"replace a name of 200 characters", "FfMediaOutputItem",
         "File \"%1\" exists, Would you like to replace it?",
         "/home/user/Videos/" + QString(196, QChar('n')) + ".mp4", true},
    };
    showInBothLanguages(cases, [](QWidget* box, const QString& sentence, const LongPathCase& c) {
        QCoreApplication::processEvents();
        auto* area = box->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        auto* label = qobject_cast<QLabel*>(area->widget());
        ASSERT_NE(label, nullptr);
        const int room = box->screen()->availableGeometry().width() * 2 / 3;
        EXPECT_LE(box->width(), room);
        const int widest = room - (box->width() - label->width());
        EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(widest))
            << "the box is " << box->width() << " wide; at " << room << " its text takes fewer lines";
        expectWholeSentence(box, sentence, c.path);
    });
}

// A text of short words that is taller than the screen where the box is at
// its narrowest takes as few lines as the screen's width allows, so that as
// much of it shows as can, though at that width it would take only a few
// lines; only the rest scrolls. Large letters make a few sentences so tall.
TEST(LongPathBox, ATextTallerThanTheScreenTakesTheFewestLinesTheScreenAllows)
{
    const QString text =
        QStringLiteral("Clip one could not be read to its end. Clip two could not be read to "
                       "its end. Clip three could not be read. Clip four could not be read.");
    static bool s_looked;
    s_looked = false;
    uxMessageBox::setRunHook([](uxMessageBox* box) {
        QFont large = box->font();
        large.setPixelSize(48);
        box->setFont(large);
        QTimer::singleShot(0, box, [box] {
            s_looked = true;
            QCoreApplication::processEvents();
            auto* area = box->findChild<QScrollArea*>();
            auto* label = area ? qobject_cast<QLabel*>(area->widget()) : nullptr;
            EXPECT_NE(label, nullptr);
            if (label) {
                const QRect screen = box->screen()->availableGeometry();
                const int room = screen.width() * 2 / 3;
                const int widest = room - (box->width() - label->width());
                const int lines = label->heightForWidth(widest) / label->fontMetrics().lineSpacing();
                EXPECT_LE(box->width(), room);
                EXPECT_LT(lines, 10) << "the text takes many lines even at the screen's width";
                EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(widest))
                    << "the box is " << box->width() << " wide; at " << room << " its text takes fewer lines";
            }
            box->button(QDialogButtonBox::Ok)->click();
        });
    });
    uxMessageBox::critical(nullptr, "Video Converter", text, QDialogButtonBox::Ok);
    uxMessageBox::setRunHook(nullptr);
    EXPECT_TRUE(s_looked);
}
