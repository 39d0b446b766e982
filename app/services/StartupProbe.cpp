/*
 * Writes a window's state as JSON, and its picture, half a second after arm() is called with a
 * path in the environment. arm() only sets the timer; describe() runs from the event loop, finds
 * the button and the link by object name and adds their keys only when those widgets exist.
 */
#include "StartupProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace StartupProbe {

namespace {

void describe(QWidget* window, const QString& path)
{
    QJsonObject report;
    report["title"] = window->windowTitle();
    report["windowId"] = QString::number(window->winId());
    report["x"] = window->x();
    report["y"] = window->y();
    report["width"] = window->width();
    report["height"] = window->height();
    report["visible"] = window->isVisible();
    QJsonArray menus;
    if (auto* bar = window->findChild<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            if (a->menu() && a->isVisible())
                menus.append(a->menu()->title().remove('&'));
        }
    }
    report["menus"] = menus;
    if (auto* close = window->findChild<QAbstractButton*>("btnClose")) {
        // Global coordinates, as for the link below: a 20 by 20 button at (100, 50) has its centre
        // at (109, 59), since rect() runs from 0 to 19.
        const QPoint centre = close->mapToGlobal(close->rect().center());
        report["closeX"] = centre.x();
        report["closeY"] = centre.y();
        report["closeVisible"] = close->isVisible();
    }
    if (auto* link = window->findChild<QWidget*>("frmUrlLable")) {
        const QRect r(link->mapToGlobal(QPoint(0, 0)), link->size());
        report["linkVisible"] = link->isVisible();
        report["linkRect"] = QJsonArray{r.x(), r.y(), r.width(), r.height()};
    }
    window->grab().save(path + ".png");
    // QSaveFile puts the file in place only at commit(), after the picture was saved, so a reader
    // that waits for the JSON finds it whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(report).toJson());
        file.commit();
    }
}

} // namespace

void arm(QWidget* window)
{
    const QString path = QFile::decodeName(qgetenv("VC_STARTUP_PROBE"));
    if (path.isEmpty())
        return;
    QPointer<QWidget> guarded(window);
    // Once the event loop has laid the window out and painted it.
    QTimer::singleShot(500, window, [guarded, path] {
        if (guarded)
            describe(guarded, path);
    });
}

} // namespace StartupProbe
