/*
 * Loads a skin the way a program would and reports what its style sheets did to a set of widgets.
 * The classes at the top carry the class names and properties that the sheets address but hardly
 * any behaviour. The main function joins the sheets into one text, sets it on the application,
 * builds a message box, a gallery of controls and a main window, and grabs each as an image.
 * Properties arrive when a widget is polished, so reading them, or using them to fill other
 * widgets, has to come after that. The report goes to standard output as JSON.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMovie>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

// Q_OBJECT gives the class its own name for type selectors to match, and each Q_PROPERTY is a
// target for a qproperty- line of the sheet. Without either one, the rule would pass this widget
// by or raise a warning.
class uxWidgetFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString maskImage MEMBER m_maskImage)
    Q_PROPERTY(QString maskMargin MEMBER m_maskMargin)
    Q_PROPERTY(bool resizeWidgetFrame MEMBER m_resize)
    Q_PROPERTY(QString frameResizeMargin MEMBER m_resizeMargin)
public:
    using QWidget::QWidget;
    QString m_maskImage;
    QString m_maskMargin;
    // False until the sheet says otherwise, so true in the report proves that the rule arrived.
    bool m_resize = false;
    QString m_resizeMargin;
};

// Has no properties; it exists so that selectors with this class name find a widget.
class uxMacTitleBar : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// Also just a name for selectors. In the message box it lies behind the title bar's buttons and
// holds the title text.
class uxMacTitleFrm : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// The icons have written-out getters and setters because a MEMBER property compares the old value
// with the new one, and QIcon has no comparison operator. The size can be compared and uses
// MEMBER.
class uxMessageBox : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QIcon iconInformation READ iconInformation WRITE setIconInformation)
    Q_PROPERTY(QIcon iconWarning READ iconWarning WRITE setIconWarning)
    Q_PROPERTY(QIcon iconCritical READ iconCritical WRITE setIconCritical)
    Q_PROPERTY(QIcon iconQuestion READ iconQuestion WRITE setIconQuestion)
    Q_PROPERTY(QIcon iconOK READ iconOK WRITE setIconOK)
    Q_PROPERTY(QIcon iconWrong READ iconWrong WRITE setIconWrong)
    Q_PROPERTY(QSize iconSize MEMBER m_iconSize)
public:
    using QDialog::QDialog;
    QIcon iconInformation() const { return m_information; }
    QIcon iconWarning() const { return m_warning; }
    QIcon iconCritical() const { return m_critical; }
    QIcon iconQuestion() const { return m_question; }
    QIcon iconOK() const { return m_ok; }
    QIcon iconWrong() const { return m_wrong; }
    void setIconInformation(const QIcon& icon) { m_information = icon; }
    void setIconWarning(const QIcon& icon) { m_warning = icon; }
    void setIconCritical(const QIcon& icon) { m_critical = icon; }
    void setIconQuestion(const QIcon& icon) { m_question = icon; }
    void setIconOK(const QIcon& icon) { m_ok = icon; }
    void setIconWrong(const QIcon& icon) { m_wrong = icon; }
    QIcon m_information, m_warning, m_critical, m_question, m_ok, m_wrong;
    // An invalid size marks "not set by the sheet"; the report would then show "-1x-1".
    QSize m_iconSize{-1, -1};
};

class uxAboutDlg : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool horzProductVersion MEMBER m_horz)
    Q_PROPERTY(QColor linkFontColor MEMBER m_link)
public:
    using QDialog::QDialog;
    bool m_horz = false;
    QColor m_link;
};

class uxMainWindowBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor LinkDefaultColor MEMBER m_link)
public:
    using QWidget::QWidget;
    QColor m_link;
};

class uxWaitingWidget : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString waitingImage MEMBER m_image)
public:
    using QDialog::QDialog;
    QString m_image;
};

// Keeps the path of the animation but does not play it; the main function reads the path after
// polishing and attaches a movie.
class uxWaitingBar : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString movieImage MEMBER m_image)
public:
    using QLabel::QLabel;
    QString m_image;
};

// The three values are stored for the report and do not change how the slider is drawn.
class uxPlaySeekingBar : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QString trimRangeImage MEMBER m_image)
    Q_PROPERTY(QString trimRangeMargin MEMBER m_margin)
    Q_PROPERTY(QString grooveOutterSpace MEMBER m_space)
public:
    using QSlider::QSlider;
    QString m_image;
    QString m_margin;
    QString m_space;
};

class uxTrimSeekingBar : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// Created twice below, once with an object name and once without, so that the general rule and the
// rule for the named button can be told apart.
class uxScrollButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString arrowImage MEMBER m_arrow)
    Q_PROPERTY(QString arrowDisableImage MEMBER m_disabled)
public:
    using QToolButton::QToolButton;
    QString m_arrow;
    QString m_disabled;
};

class uxAutoScrollListView : public QListView
{
    Q_OBJECT
public:
    using QListView::QListView;
};

class uxVideoViewer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor clrMargin MEMBER m_margin)
    Q_PROPERTY(QColor clrPadding MEMBER m_padding)
public:
    using QWidget::QWidget;
    QColor m_margin;
    QColor m_padding;
};

namespace {

// Filled by the message handler and copied into the report. Messages that come after the report is
// built are not in it.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Keeps warnings and worse. As this handler replaces Qt's own, nothing it receives is printed
    // to the error stream.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

// The skin's style sheets in the order the resource manager composes them:
// a folder's own files, its Framework sub-folder, then the other sub-folders.
void composeSkin(const QString& dir, QString* css)
{
    // The order matters: between rules of equal weight the later one wins, so skin_project.css can
    // override skin.css, and that in turn skin_public.css.
    static const QStringList names{"skin_public.css", "skin.css", "skin_project.css"};
    for (const QString& name : names) {
        QFile file(dir + "/" + name);
        // A folder need not have all three files; one that cannot be opened is passed over. The
        // ":/" becomes the folder of the sheet being read, so the same picture name can mean
        // different files in different folders.
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            *css += QString::fromUtf8(file.readAll()).replace(":/", dir + "/");
    }
    // Framework comes before its siblings, so their rules can override it. The same order holds
    // again at each deeper level.
    if (QDir(dir + "/Framework").exists())
        composeSkin(dir + "/Framework", css);
    // Sorted by name, which keeps the joined text the same from run to run.
    for (const QString& sub : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (sub != "Framework")
            composeSkin(dir + "/" + sub, css);
    }
}

// Turns size placeholders into plain numbers at a scale of one: "{{24}}px" becomes "24px". It must
// run before the sheet is set, since the double braces are not valid style sheet syntax.
QString fitSizes(QString css)
{
    static const QRegularExpression placeholder("\\{\\{(\\d+)\\}\\}");
    return css.replace(placeholder, "\\1");
}

// The object name is what "#name" selectors match. Without focus, no button appears in its focused
// state in the screenshots.
QToolButton* namedToolButton(const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QJsonObject iconInfo(const QIcon& icon)
{
    // For an icon that fills the requested 32 by 32, pixel (16, 16) is the centre. An icon that
    // yields no image reports an alpha of 0 instead of reading a pixel.
    const QImage image = icon.pixmap(32, 32).toImage();
    return QJsonObject{{"null", icon.isNull()},
                       {"centreAlpha", image.isNull() ? 0 : qAlpha(image.pixel(16, 16))}};
}

// The child must lie inside the window, and the image must be a grab of that same window, because
// the child's centre is converted to window coordinates and used as a pixel position. The result
// has the form "#rrggbb".
QString colourAt(QWidget* window, QWidget* child, const QImage& shot)
{
    const QPoint centre = child->mapTo(window, child->rect().center());
    return QColor(shot.pixel(centre)).name();
}

} // namespace

// Applies a skin's composed style sheet to stand-ins of the framework's
// widgets (same class names, object names and properties), reports what
// reached them as JSON and writes a screenshot of a sample dialog.
int main(int argc, char** argv)
{
    // Has to happen before the application object is created, which is when Qt picks its platform.
    // A value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Counted after QApplication has taken its own options out of the arguments, so those do not
    // disturb the count.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vc_skin_probe SKIN_DIR SCREENSHOT.png\n");
        return 2;
    }
    // Installed before the sheet is set, so that complaints about its syntax or unknown properties
    // reach the report.
    qInstallMessageHandler(collectWarnings);

    QString css;
    composeSkin(QString::fromLocal8Bit(argv[1]), &css);
    // Set before any widget exists, so each one meets the complete sheet when it is first
    // polished.
    app.setStyleSheet(fitSizes(css));

    // A message box as the framework assembles it.
    uxMessageBox box;
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    box.resize(380, 150);
    auto* background = new QFrame(&box);
    background->setObjectName("uxBackgroundFrame");
    background->setGeometry(0, 0, 380, 150);
    auto* frame = new uxWidgetFrame(&box);
    // Has no area and so never shows in the picture; it is there to receive its properties.
    frame->setGeometry(0, 0, 0, 0);
    auto* boxLayout = new QVBoxLayout(&box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(&box);
    client->setObjectName("uxDialogExClient");
    boxLayout->addWidget(client);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setSpacing(0);
    clientLayout->setContentsMargins(0, 0, 0, 0);

    auto* titleBar = new uxMacTitleBar(client);
    titleBar->setObjectName("uxMacTitleBar");
    // A child of the title bar but not part of its layout, so its size has to be set by hand once
    // the bar has one.
    auto* strip = new uxMacTitleFrm(titleBar);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel("Video Converter", strip);
    title->setObjectName("lblAppTitle");
    stripLayout->addStretch();
    stripLayout->addWidget(title);
    stripLayout->addStretch();
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QWidget(titleBar);
    buttons->setObjectName("wdgSysBtnsGroup");
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setSpacing(0);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    QToolButton* close = namedToolButton("btnClose", buttons);
    QToolButton* minimize = namedToolButton("btnMinimize", buttons);
    QToolButton* maximize = namedToolButton("btnMaximize", buttons);
    // Style sheets can select on such a dynamic property. It is set before the first polish
    // because Qt does not apply the rules again when a property changes later.
    maximize->setProperty("enterHover", "1");
    // Disabled so that the screenshot shows the picture for that state, which is sampled for
    // minimizeColour.
    minimize->setEnabled(false);
    buttonsLayout->addWidget(close);
    buttonsLayout->addWidget(minimize);
    buttonsLayout->addWidget(maximize);
    titleLayout->addWidget(buttons);
    titleLayout->addStretch();
    clientLayout->addWidget(titleBar);

    auto* content = new QFrame(client);
    content->setObjectName("frmContent");
    auto* contentLayout = new QHBoxLayout(content);
    auto* icon = new QLabel(content);
    icon->setObjectName("labelicon");
    auto* info = new QLabel("The output folder does not exist. Create it now?", content);
    info->setObjectName("labelinfo");
    info->setWordWrap(true);
    contentLayout->addWidget(icon);
    contentLayout->addWidget(info, 1);
    clientLayout->addWidget(content, 1);
    auto* band = new QFrame(client);
    band->setObjectName("frmButtonBoxBackGround");
    // The band keeps its natural height, while the content above, added with stretch 1, takes the
    // space that is left.
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, band);
    buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    bandLayout->addWidget(buttonBox);
    clientLayout->addWidget(band);

    // Showing the box polishes it and its children and runs the layout. Before this the icon
    // properties are empty and the title bar has no final size.
    box.show();
    app.processEvents();
    // Falls back to 32 by 32 when the sheet sets no icon size.
    icon->setPixmap(box.m_question.pixmap(box.m_iconSize.isValid() ? box.m_iconSize : QSize(32, 32)));
    // Taken from the box again, since the layout may have made it larger than the 380 by 150 asked
    // for.
    background->setGeometry(box.rect());
    background->lower();
    strip->setGeometry(titleBar->rect());
    // Puts the strip below the buttons, which it would otherwise be able to cover.
    strip->lower();
    // Lets the new pixmap and positions take effect before the box is grabbed.
    app.processEvents();
    const QImage boxShot = box.grab().toImage();

    // The media and list widgets, in one plain window.
    QWidget gallery;
    gallery.resize(420, 260);
    auto* galleryLayout = new QVBoxLayout(&gallery);
    auto* seek = new uxPlaySeekingBar(Qt::Horizontal, &gallery);
    seek->setRange(0, 100);
    // A value between the ends leaves groove visible on both sides of the handle.
    seek->setValue(40);
    galleryLayout->addWidget(seek);
    auto* trim = new uxTrimSeekingBar(&gallery);
    auto* trimLayout = new QHBoxLayout(trim);
    trimLayout->addWidget(namedToolButton("btnTrimLeft", trim));
    trimLayout->addStretch();
    trimLayout->addWidget(namedToolButton("btnTrimRight", trim));
    galleryLayout->addWidget(trim);
    auto* combo = new QComboBox(&gallery);
    combo->addItems({"MP4 Video (H.264)", "WebM Video"});
    galleryLayout->addWidget(combo);
    auto* edit = new QLineEdit("/home/user/Videos", &gallery);
    galleryLayout->addWidget(edit);
    auto* check = new QCheckBox("Merge into one file", &gallery);
    check->setChecked(true);
    galleryLayout->addWidget(check);
    auto* progress = new QProgressBar(&gallery);
    progress->setValue(64);
    galleryLayout->addWidget(progress);
    auto* waitingBar = new uxWaitingBar(&gallery);
    galleryLayout->addWidget(waitingBar);
    auto* waitingMovie = new QMovie(&gallery);
    // Parent of the widgets that are wanted for their properties alone. It is never shown, and it
    // deletes them at the end.
    QWidget unshown;
    auto* groupUp = new uxScrollButton(&unshown);
    groupUp->setObjectName("btnLstGroupUp");
    auto* plainScroll = new uxScrollButton(&unshown);
    auto* list = new uxAutoScrollListView(&unshown);
    auto* scrollUp = namedToolButton("btnScrollUp", list);
    auto* viewer = new uxVideoViewer(&unshown);
    auto* about = new uxAboutDlg(&unshown);
    auto* mainBase = new uxMainWindowBase(&unshown);
    auto* waiting = new uxWaitingWidget(&unshown);
    // Qt polishes a widget when it is first shown, which does not happen to these. Without the
    // explicit call their properties would keep the defaults.
    for (QWidget* w : std::initializer_list<QWidget*>{groupUp, plainScroll, list, scrollUp, viewer, about,
                                                      mainBase, waiting})
        w->ensurePolished();
    // Polished ahead of the gallery's show because the next line already needs the path of the
    // animation.
    waitingBar->ensurePolished();
    waitingMovie->setFileName(waitingBar->m_image);
    waitingBar->setMinimumHeight(20);
    // Stretches the frames to the size of the label.
    waitingBar->setScaledContents(true);
    waitingBar->setMovie(waitingMovie);
    waitingMovie->start();
    gallery.show();
    app.processEvents();
    const QImage galleryShot = gallery.grab().toImage();

    // The main window's bars, named as its form names them.
    QMainWindow mainWindow;
    mainWindow.setObjectName("MainWindow");
    auto* central = new QWidget(&mainWindow);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QFrame(central);
    toolBar->setObjectName("frmMainToolBar");
    auto* toolBarLayout = new QHBoxLayout(toolBar);
    toolBarLayout->setSpacing(0);
    toolBarLayout->setContentsMargins(0, 0, 0, 0);
    // Set by the loop below and used in the report without a check, so the list must keep an entry
    // named btnAddVideo.
    QToolButton* addVideo = nullptr;
    // Each pair is an object name and the text on the button; the name is the part the style sheet
    // sees.
    for (const auto& b :
         {std::make_pair("btnLoadDisc", "Load Disc"), std::make_pair("btnAddVideo", "Add File"),
          std::make_pair("btnTrim", "Clip"), std::make_pair("btnEdit", "Edit"),
          std::make_pair("btnPreferences", "Preferences")}) {
        QToolButton* button = namedToolButton(b.first, toolBar);
        button->setText(b.second);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolBarLayout->addWidget(button);
        if (button->objectName() == "btnAddVideo")
            addVideo = button;
    }
    toolBarLayout->addStretch();
    centralLayout->addWidget(toolBar);
    centralLayout->addStretch();
    auto* output = new QFrame(central);
    output->setObjectName("frmOutput");
    auto* outputLayout = new QHBoxLayout(output);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    outputLayout->addStretch();
    QToolButton* convert = namedToolButton("btnConvert", output);
    convert->setText("Convert");
    outputLayout->addWidget(convert);
    centralLayout->addWidget(output);
    mainWindow.setCentralWidget(central);
    mainWindow.resize(560, 160);
    mainWindow.show();
    app.processEvents();
    const QImage mainShot = mainWindow.grab().toImage();

    // As wide as the widest window and as high as the three together plus two gaps of 10. At the
    // sizes asked for that is 560 by 590, from 150 + 260 + 160 + 20.
    QImage shot(qMax(qMax(boxShot.width(), galleryShot.width()), mainShot.width()),
                boxShot.height() + galleryShot.height() + mainShot.height() + 20, QImage::Format_ARGB32);
    // A new image holds undefined pixels, and the windows do not cover it fully, so it is filled
    // first.
    shot.fill(QColor("#c8ccd2"));
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&shot);
        painter.drawImage(0, 0, boxShot);
        painter.drawImage(0, boxShot.height() + 10, galleryShot);
        // Both gaps are above this one: with heights of 150 and 260 it starts at 430.
        painter.drawImage(0, boxShot.height() + galleryShot.height() + 20, mainShot);
    }
    // A failed save shows up in the report, not in the exit code.
    const bool saved = shot.save(QString::fromLocal8Bit(argv[2]), "PNG");

    // The names are what SkinTest.cpp looks up, so renaming one here means changing it there. The
    // colours are sampled from the separate window grabs, not from the joined picture, whose
    // offsets would shift the positions.
    QJsonObject report{
        {"warnings", QJsonArray::fromStringList(g_warnings)},
        {"screenshotSaved", saved},
        {"maskImage", frame->m_maskImage},
        {"maskMargin", frame->m_maskMargin},
        {"resizeWidgetFrame", frame->m_resize},
        {"frameResizeMargin", frame->m_resizeMargin},
        {"iconInformation", iconInfo(box.m_information)},
        {"iconWarning", iconInfo(box.m_warning)},
        {"iconCritical", iconInfo(box.m_critical)},
        {"iconQuestion", iconInfo(box.m_question)},
        {"iconOK", iconInfo(box.m_ok)},
        {"iconWrong", iconInfo(box.m_wrong)},
        {"iconSize", QString("%1x%2").arg(box.m_iconSize.width()).arg(box.m_iconSize.height())},
        {"waitingImage", waiting->m_image},
        {"movieImage", waitingBar->m_image},
        {"trimRangeImage", seek->m_image},
        {"trimRangeMargin", seek->m_margin},
        {"grooveOutterSpace", seek->m_space},
        {"arrowImageUp", groupUp->m_arrow},
        {"arrowImage", plainScroll->m_arrow},
        {"arrowDisableImage", plainScroll->m_disabled},
        {"clrMargin", viewer->m_margin.name()},
        {"clrPadding", viewer->m_padding.name()},
        {"linkFontColor", about->m_link.name()},
        {"horzProductVersion", about->m_horz},
        {"LinkDefaultColor", mainBase->m_link.name()},
        {"closeColour", colourAt(&box, close, boxShot)},
        {"minimizeColour", colourAt(&box, minimize, boxShot)},
        {"titleBarHeight", titleBar->height()},
        {"closeSize", QString("%1x%2").arg(close->width()).arg(close->height())},
        {"toolBarIcon", iconInfo(addVideo->icon())},
        {"toolBarIconSize",
         QString("%1x%2").arg(addVideo->iconSize().width()).arg(addVideo->iconSize().height())},
        {"convertColour", colourAt(&mainWindow, convert, mainShot)},
    };
    QTextStream(stdout) << QJsonDocument(report).toJson();
    // Zero means that a report was written. Warnings and wrong values do not change it; judging
    // them is left to the reader of the report.
    return 0;
}

#include "SkinProbe.moc"
