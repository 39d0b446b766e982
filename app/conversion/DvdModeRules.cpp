#include "DvdModeRules.h"

#include <QString>

namespace DvdModeRules {

int loadingModeType(const QString& productValue)
{
    const int type = productValue.toInt();
    return type == 2 || type == 3 ? type : 1;
}

int defaultMode(int type)
{
    return type == 1 ? 1 : 3;
}

Opening onOpening(int type, int stored)
{
    switch (type) {
    case 2:
        return stored == 2 || stored == 3 ? Opening{Deep, 3} : Opening{Fast, 0};
    case 3:
        return stored == 1 || stored == 3 ? Opening{Navigator, 3} : Opening{Parser, 0};
    default:
        return stored == 1 ? Opening{Navigator, 0} : Opening{Parser, 2};
    }
}

int storedValue(int type, Button button)
{
    switch (type) {
    case 2:
        return button == Deep ? 3 : button == Fast ? 1 : 0;
    case 3:
        return button == Navigator ? 3 : button == Parser ? 2 : 0;
    default:
        return button == Navigator ? 1 : button == Parser ? 2 : 0;
    }
}

Button defaultButton(int type)
{
    return type == 2 ? Deep : Navigator;
}

} // namespace DvdModeRules
