#include "uxMacStyle.h"

#include <QStyleFactory>

uxMacStyle::uxMacStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int uxMacStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    if (hint == QStyle::SH_Menu_FlashTriggeredItem)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
