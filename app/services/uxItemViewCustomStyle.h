#pragma once

#include <QProxyStyle>

// The platform's style without the focus frame, for item views.
class uxItemViewCustomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit uxItemViewCustomStyle(const QString& baseStyleName);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
