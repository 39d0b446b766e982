/*
 * A proxy over the style QStyleFactory creates for the given name: it returns early for the focus
 * rectangle and passes other primitives on.
 */
#include "uxItemViewCustomStyle.h"

#include <QStyleFactory>

uxItemViewCustomStyle::uxItemViewCustomStyle(const QString& baseStyleName)
    : QProxyStyle(QStyleFactory::create(baseStyleName))
{
}

void uxItemViewCustomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                          QPainter* painter, const QWidget* widget) const
{
    if (element == QStyle::PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
