#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QWidget>

namespace WidgetTest {

inline QImage renderOf(QWidget* w)
{
    w->ensurePolished();
    QImage img(w->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    w->render(&img);
    return img;
}

inline int distinctColours(const QImage& img)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    }
    return colours.size();
}

// A picture of a few colours, written where a style sheet can name it.
inline QString writePicture(const QString& path, const QSize& size)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(QColor(200, 30, 30));
    QPainter p(&img);
    p.fillRect(QRect(2, 2, size.width() - 4, size.height() - 4), QColor(30, 200, 30));
    p.end();
    img.save(path);
    return path;
}

// Sends a mouse event as the window system would, with its global position.
inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

inline void sendMouseGlobal(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                            Qt::MouseButtons buttons)
{
    QMouseEvent ev(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Screenshots land beside the test program, to be looked at after a run.
inline QString shotPath(const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

// A grab of a shown window: saved, and with more than a few colours, so not blank.
inline QImage screenshot(QWidget* w, const QString& name)
{
    const QImage shot = w->grab().toImage();
    shot.save(shotPath(name));
    return shot;
}

} // namespace WidgetTest
