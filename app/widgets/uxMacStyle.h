#pragma once

#include <QProxyStyle>

// The application style: Fusion, except that a chosen menu entry does not flash
// and dialog buttons show no stock pictures.
class uxMacStyle : public QProxyStyle
{
    Q_OBJECT
public:
    uxMacStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};
