#pragma once

class QString;

// How the preferences show and store the DVD loading mode. What a stored
// value names depends on the product's loading-mode type: types 1 and 3 offer
// the navigator and parser modes, type 2 the deep and fast modes.
namespace DvdModeRules {

enum Button
{
    NoButton,
    Navigator,
    Parser,
    Deep,
    Fast
};

// The product parameter as a type; absent, unknown or malformed values
// count as 1.
int loadingModeType(const QString& productValue);

// The value read while the setting is absent.
int defaultMode(int type);

struct Opening
{
    Button button;
    // The value written back at once; 0 when nothing is written.
    int writeBack;
};
Opening onOpening(int type, int stored);

// The value stored for the button that is on; 0 for a button the type does
// not offer.
int storedValue(int type, Button button);

Button defaultButton(int type);

} // namespace DvdModeRules
