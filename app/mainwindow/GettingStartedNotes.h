#pragma once

#include <QStringList>

// Which notes of the getting-started page a product hides, so that the page
// names only the inputs and editors it offers and numbers its steps in order.
namespace GettingStartedNotes {

struct Product
{
    bool corvane = false; // advanced editors
    bool bdInput = false;
    bool dvdInput = false;
    bool videoInput = false;
    bool onlyAudio = false; // audio outputs only
    bool noEditing = false;
};

// The object names of the note frames to hide; the others stay shown.
QStringList hidden(const Product& product);

} // namespace GettingStartedNotes
