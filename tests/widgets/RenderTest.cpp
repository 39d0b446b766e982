/*
 * Creates widgets one at a time from a list of factories, fills them with sample values or frames,
 * renders them off screen and requires more than one colour in the resulting image. The same pass
 * runs twice: once under a small style sheet built from two generated pictures, and once under the
 * Default skin composed from the build tree's css files. The style sheet sits on the application
 * and has to be in place before the widgets are made. It is put back when the test ends.
 */
#include "TestEnv.h"
#include "WidgetTestHelpers.h"
#include "uxAutoScrollListView.h"
#include "uxAutoTimeEidt.h"
#include "uxPlaySeekingBar.h"
#include "uxScrollButton.h"
#include "uxSlider.h"
#include "uxTrimSeekingBar.h"
#include "uxVideoFullScreenViewer.h"
#include "uxVideoOperationViewer.h"
#include "uxVideoViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace WidgetTest;

namespace {

// A small skin of our own, set on the application as a skin would be.
class StyleSheetScope
{
public:
    // The old sheet is copied in the initialiser list, before the body replaces it, so the
    // destructor can restore what earlier code had set and later tests in the same process start
    // unchanged.
    explicit StyleSheetScope(const QString& css) : m_old(qApp->styleSheet()) { qApp->setStyleSheet(css); }
    ~StyleSheetScope() { qApp->setStyleSheet(m_old); }

private:
    QString m_old;
};

QString tinySkin()
{
    // The pictures are real files because the sheet refers to them by path. Both paths go into one
    // arg() call, which fills %1 and %2 in a single pass, so a path that itself contains a percent
    // sign and a digit is not expanded again.
    const QString dir = TestEnv::newDir("tinyskin");
    const QString range = writePicture(dir + "/range.png", QSize(12, 8));
    const QString arrow = writePicture(dir + "/arrow.png", QSize(8, 6));
    return QString(
               "uxPlaySeekingBar { qproperty-trimRangeImage: \"%1\"; qproperty-trimRangeMargin: \"2,2,2,2\"; "
               "qproperty-grooveOutterSpace: \"4,4\"; }\n"
               "uxScrollButton { qproperty-arrowImage: \"%2\"; }\n"
               "uxVideoViewer { qproperty-clrMargin: #202020; qproperty-clrPadding: #000000; }\n"
               "QToolButton#btnTrimLeft, QToolButton#btnTrimRight { background: #3060a0; }\n")
        .arg(range, arrow);
}

QImage testFrame(const QSize& size)
{
    QImage img(size, QImage::Format_RGB32);
    // Red grows from left to right and green from top to bottom, while blue stays at 128. In a 160
    // pixel wide frame, x = 80 gives red 80 * 255 / 160 = 127 by integer division. A frame drawn
    // at all therefore brings many colours into the rendered image.
    for (int x = 0; x < size.width(); ++x) {
        for (int y = 0; y < size.height(); ++y)
            img.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
    }
    return img;
}

struct Case
{
    // Printed when the check fails, as the loop over the cases would otherwise not tell which
    // widget stayed blank.
    const char* name;
    // Returns a new widget without a parent; the caller owns it and must delete it.
    std::function<QWidget*()> make;
};

std::vector<Case> widgetCases()
{
    // Static because a view does not own its model: it must outlive the list widget, which is
    // created after this function has returned. Static storage also lets the lambda use it without
    // a capture.
    static QStringListModel model(QStringList({"One", "Two", "Three"}));
    return {
        {"seek bar",
         [] {
             auto* w = new uxPlaySeekingBar;
             w->setOrientation(Qt::Horizontal);
             w->setRange(0, 100);
             w->setUsableRange(20, 80);
             w->setValue(50);
             w->resize(240, 24);
             return w;
         }},
        {"slider",
         [] {
             auto* w = new uxSlider;
             w->setOrientation(Qt::Horizontal);
             w->resize(200, 24);
             return w;
         }},
        {"trim bar",
         [] {
             auto* w = new uxTrimSeekingBar;
             w->setRange(0, 100);
             w->resize(300, w->sizeHint().height());
             w->setTrimStartEnd(20, 80, 10);
             return w;
         }},
        {"list",
         [] {
             auto* w = new uxAutoScrollListView;
             w->setModel(&model);
             w->resize(120, 80);
             return w;
         }},
        {"scroll button",
         [] {
             auto* w = new uxScrollButton;
             w->resize(40, 20);
             return w;
         }},
        {"viewer",
         [] {
             auto* w = new uxVideoViewer;
             w->resize(320, 240);
             // 16:9 differs from both the 320x240 widget and the 160x120 frame, which are 4:3.
             w->setAspectRatio(uxVideoViewer::AspectRatio_16_9);
             // The announced size matches the frame passed next, 160x120.
             w->setInputVideo(QSize(160, 120), false, false, false);
             w->onUpdateVideo(testFrame(QSize(160, 120)));
             return w;
         }},
        {"full-screen viewer",
         [] {
             auto* w = new uxVideoFullScreenViewer;
             w->resize(320, 240);
             w->setInputVideo(QSize(160, 120), false, false, false);
             w->onUpdateVideo(testFrame(QSize(160, 120)));
             return w;
         }},
        {"focus-zone viewer",
         [] {
             auto* w = new uxVideoOperationViewer;
             w->resize(320, 240);
             w->setInputVideo(QSize(160, 120), false, false, false);
             // The rectangle is half the picture in both directions and centred: 40 + 80 + 40 =
             // 160 across and 30 + 60 + 30 = 120 down.
             w->setLogicVideo(QSize(160, 120), 4, 3, QRect(40, 30, 80, 60), QSize(8, 8));
             w->onUpdateVideo(testFrame(QSize(160, 120)));
             return w;
         }},
        {"time edit",
         [] {
             auto* w = new uxAutoTimeEidt;
             w->setDisplayFormat("HH:mm:ss.zzz");
             w->setTime(QTime(0, 1, 2, 300));
             w->resize(w->sizeHint());
             return w;
         }},
    };
}

void expectEveryWidgetDrawn()
{
    for (const Case& c : widgetCases()) {
        // The widget is deleted at the end of its round, before the next one is made.
        std::unique_ptr<QWidget> w(c.make());
        const QImage img = renderOf(w.get());
        // A widget that painted nothing would leave a single colour. EXPECT rather than ASSERT
        // lets the remaining widgets be checked after a failure.
        EXPECT_GT(distinctColours(img), 1) << c.name;
    }
}

// The installed skin's style sheets as the resource manager composes them:
// each folder's sheets, then its Framework folder, then the others, with ":/"
// naming the sheet's own folder and {{n}} sizes at zoom 1.
QString composeSkin(const QString& dir)
{
    QString css;
    const QDir d(dir);
    // Sorting by name fixes the order of the rules, which matters because a later rule wins over
    // an earlier one of equal weight.
    for (const QString& name : d.entryList({"*.css"}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        // The replacement is made per sheet, while its own folder is still known: in
        // /skin/Framework, ":/a.png" becomes "/skin/Framework/a.png". A sheet that cannot be
        // opened is passed over.
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            css += QString::fromUtf8(f.readAll()).replace(":/", dir + "/") + "\n";
    }
    QStringList subs = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // removeAll returns how many entries it took out, so the folder is put in front only where it
    // exists: Alpha, Framework, Zeta becomes Framework, Alpha, Zeta.
    if (subs.removeAll("Framework"))
        subs.prepend("Framework");
    for (const QString& sub : subs)
        css += composeSkin(d.filePath(sub));
    return css;
}

} // namespace

TEST(Render, EveryWidgetDrawsSomethingUnderASkin)
{
    // A named variable, so that the skin stays set until the widgets have been drawn.
    StyleSheetScope skin(tinySkin());
    expectEveryWidgetDrawn();
}

TEST(Render, EveryWidgetDrawsSomethingUnderTheDefaultSkin)
{
    const QString dir = QString(VC_TREE_DIR) + "/Resources/uxsk/Default";
    // GTEST_SKIP also leaves the test, so nothing below runs without the skin's folder.
    if (!QFileInfo(dir + "/Framework").isDir())
        GTEST_SKIP() << "the Default skin is not in the build tree";
    QString css = composeSkin(dir);
    // Doubled braces are not valid in a style sheet, so "{{12}}px" must become "12px" before Qt
    // parses it.
    css.replace(QRegularExpression("\\{\\{(\\d+)\\}\\}"), "\\1");
    StyleSheetScope skin(css);
    expectEveryWidgetDrawn();
}
