/*
 * Shows a frameless, topmost start-up window whose size, text positions and alignments come from
 * an XML layout file. The constructor builds the form and then calls Init, which reads the file,
 * has parseLayout turn it into numbers and applies them to the window and the three labels.
 * Colours from the file are stored for callers to fetch and are not applied to the labels here.
 * The window size must be settled before setBackgroundImage, which copies it for the picture.
 */
#include "uxSplashScreen.h"

#include "ui_uxSplashScreen.h"
#include "uxBoundedXml.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QMovie>
#include <QScreen>
#include <QtMath>

namespace {

// Layout files are a few hundred bytes.
const qint64 kMaxLayoutSize = 1024 * 1024;

// A missing element arrives here as a null QDomElement, whose attributes read as empty text: the
// rectangle becomes 0,0,0,0 and the alignment left and vertically centred.
uxSplashScreen::Line readLine(const QDomElement& e)
{
    uxSplashScreen::Line line;
    line.rect = QRect(e.attribute("x").toInt(), e.attribute("y").toInt(), e.attribute("width").toInt(),
                      e.attribute("height").toInt());
    line.color = e.attribute("color");
    line.alignment = uxSplashScreen::parseVAlign(e.attribute("valign")) |
                     uxSplashScreen::parseHAlign(e.attribute("halign"));
    return line;
}

} // namespace

uxSplashScreen::uxSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ui(new Ui_uxSplashScreen)
{
    // The labels exist only after setupUi, so it has to run before Init, which places them.
    m_ui->setupUi(this);
    const double zoom = uxSrcMgr::getZoomDPI();
    resize(qRound(width() * zoom), qRound(height() * zoom));
    Init(QCoreApplication::applicationDirPath() + "/splashscreen.xml");
}

uxSplashScreen::~uxSplashScreen()
{
    // The form object is a plain class outside Qt's parent and child ownership, so it is freed by
    // hand.
    delete m_ui;
}

Qt::Alignment uxSplashScreen::parseHAlign(const QString& word)
{
    if (word == "center")
        return Qt::AlignHCenter;
    if (word == "right")
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

Qt::Alignment uxSplashScreen::parseVAlign(const QString& word)
{
    if (word == "top")
        return Qt::AlignTop;
    if (word == "bottom")
        return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

bool uxSplashScreen::parseLayout(const QByteArray& xml, Layout* layout)
{
    QDomDocument doc;
    if (!uxBoundedXml::load(&doc, xml))
        return false;
    // The sizes and lines sit under the first child of the document element, not directly under
    // the document element; an absent one reads as 0 or empty and the result is still true.
    const QDomElement root = doc.documentElement().firstChild().toElement();
    layout->width = root.firstChildElement("Width").text().toInt();
    layout->height = root.firstChildElement("Height").text().toInt();
    layout->message = readLine(root.firstChildElement("Message"));
    layout->version = readLine(root.firstChildElement("Version"));
    layout->copyRight = readLine(root.firstChildElement("CopyRight"));
    return true;
}

QRect uxSplashScreen::centredGeometry(const QRect& screen, int width, int height, double zoom)
{
    // QRect's right() is left + width - 1, so a 1920 wide screen at 0 gives (0 + 1919) / 2 = 959;
    // a window 600 wide at zoom 1 then starts at 959 - 300 = 659.
    const int cx = (screen.left() + screen.right()) / 2;
    const int cy = (screen.top() + screen.bottom()) / 2;
    return QRect(int(cx - 0.5 * width * zoom), int(cy - 0.5 * height * zoom), int(width * zoom),
                 int(height * zoom));
}

QRect uxSplashScreen::scaled(const QRect& rect, double zoom)
{
    return QRect(int(rect.x() * zoom), int(rect.y() * zoom), int(rect.width() * zoom),
                 int(rect.height() * zoom));
}

bool uxSplashScreen::Init(const QString& path)
{
    QFile file(path);
    // The size is checked before readAll so that an oversized file is not pulled into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLayoutSize)
        return false;
    Layout layout;
    const bool ok = parseLayout(file.readAll(), &layout);
    file.close();
    if (!ok)
        return false;

    const double zoom = uxSrcMgr::getZoomDPI();
    const QScreen* s = screen();
    const QRect screenRect = s ? s->geometry() : QRect();
    setGeometry(centredGeometry(screenRect, layout.width, layout.height, zoom));
    const struct
    {
        QLabel* label;
        const Line& line;
    } lines[] = {{m_ui->lblVersion, layout.version},
                 {m_ui->lblCopyRight, layout.copyRight},
                 {m_ui->lblMessage, layout.message}};
    for (const auto& l : lines) {
        l.label->setGeometry(scaled(l.line.rect, zoom));
        l.label->setAlignment(l.line.alignment);
    }
    m_strMessageColor = layout.message.color;
    m_strVersionColor = layout.version.color;
    m_strCopyRightColor = layout.copyRight.color;
    return true;
}

void uxSplashScreen::setBackgroundImage(const QString& path)
{
    if (!m_pBackground)
        m_pBackground = new QLabel(this);
    // Keeps the picture beneath the text labels, which are its siblings.
    m_pBackground->lower();
    m_pBackground->setGeometry(0, 0, width(), height());
    delete m_pMovie;
    m_pMovie = new QMovie(path, QByteArray(), this);
    m_pMovie->setScaledSize(size());
    m_pBackground->setMovie(m_pMovie);
    m_pMovie->start();
}

void uxSplashScreen::showMessage(const QString& text)
{
    m_ui->lblMessage->setText(text);
}

void uxSplashScreen::showVersion(const QString& text)
{
    m_ui->lblVersion->setText(text);
}

void uxSplashScreen::showCopyRigth(const QString& text)
{
    m_ui->lblCopyRight->setText(text);
}

QString uxSplashScreen::MessageColor() const
{
    return m_strMessageColor;
}

QString uxSplashScreen::VersionColor() const
{
    return m_strVersionColor;
}

QString uxSplashScreen::CopyRightColor() const
{
    return m_strCopyRightColor;
}

void uxSplashScreen::finish(QWidget* window)
{
    if (window)
        window->activateWindow();
    close();
}

void uxSplashScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends LanguageChange when a translator is installed or removed, as
    // uxSrcMgr::setCurrentLanguage does.
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
