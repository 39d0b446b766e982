#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QMovie;
class Ui_uxSplashScreen;

// The start-up window: a background picture and three text lines laid out by
// "splashscreen.xml" in the application folder. It does not show itself.
class uxSplashScreen : public QWidget
{
    Q_OBJECT
public:
    struct Line
    {
        QRect rect;
        QString color;
        Qt::Alignment alignment;
    };

    struct Layout
    {
        int width = 0;
        int height = 0;
        Line message;
        Line version;
        Line copyRight;
    };

    explicit uxSplashScreen(QWidget* parent = nullptr);
    ~uxSplashScreen() override;

    void setBackgroundImage(const QString& path);
    void showMessage(const QString& text);
    void showVersion(const QString& text);
    void showCopyRigth(const QString& text);
    QString MessageColor() const;
    QString VersionColor() const;
    QString CopyRightColor() const;
    void finish(QWidget* window);

    // Lays the window out from a layout file; false (and the form's own
    // layout kept) when it cannot be read.
    bool Init(const QString& path);

    static Qt::Alignment parseHAlign(const QString& word);
    static Qt::Alignment parseVAlign(const QString& word);
    static bool parseLayout(const QByteArray& xml, Layout* layout);
    // The window centred on the screen, sizes scaled by zoom.
    static QRect centredGeometry(const QRect& screen, int width, int height, double zoom);
    static QRect scaled(const QRect& rect, double zoom);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_uxSplashScreen* m_ui;
    QMovie* m_pMovie = nullptr;
    QLabel* m_pBackground = nullptr;
    QString m_strMessageColor;
    QString m_strVersionColor;
    QString m_strCopyRightColor;
};
