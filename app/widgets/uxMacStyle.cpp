#include "uxMacStyle.h"

#include <QStyleFactory>

uxMacStyle::uxMacStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

int uxMacStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    // The generic desktop theme puts Qt's stock pictures on OK, Yes and No;
    // the skinned buttons carry words only.
    if (hint == QStyle::SH_Menu_FlashTriggeredItem || hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
