#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRect>

// A saved window geometry as QWidget::saveGeometry writes it (format 3.0),
// holding whatever rectangle a damaged settings file may carry. The screen
// width must be near the real one, or the restore ignores the whole blob.
namespace GeometryBlob {

inline QByteArray make(const QRect& rect, int screenWidth, bool maximized = false)
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << rect << rect << qint32(0)
        << quint8(maximized ? 1 : 0) << quint8(0) << qint32(screenWidth) << rect;
    return blob;
}

// The rectangle from its corner and a size, without QRect's int arithmetic
// on the far edge, which a huge size would overflow.
inline QRect rect(int x, int y, qint64 width, qint64 height)
{
    return QRect(QPoint(x, y), QPoint(int(qBound<qint64>(INT_MIN, x + width - 1, INT_MAX)),
                                      int(qBound<qint64>(INT_MIN, y + height - 1, INT_MAX))));
}

} // namespace GeometryBlob
