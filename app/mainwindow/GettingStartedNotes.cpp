/*
 * Works out the names of the note frames to hide in three steps that add to one list: editing
 * steps, input notes, then the edit note. It touches no widget; the caller looks the names up and
 * hides them.
 */
#include "GettingStartedNotes.h"

namespace GettingStartedNotes {

QStringList hidden(const Product& p)
{
    QStringList hide;
    const auto hideUnless = [&hide](bool shown, const char* frame) {
        if (!shown)
            hide << QLatin1String(frame);
    };
    if (p.noEditing)
        hide << QStringLiteral("frmHaveEdit3") << QStringLiteral("frmHaveEdit4");
    else
        hide << QStringLiteral("frmNoEdit2") << QStringLiteral("frmNoEdit3");

    const int inputs = int(p.bdInput) + int(p.dvdInput) + int(p.videoInput);
    if (inputs == 1) {
        hideUnless(p.videoInput, "frmVideoNote1");
        hideUnless(p.dvdInput, "frmDVDNote1");
        hideUnless(p.bdInput, "frmBDNote1");
        hide << QStringLiteral("frmMediaNote1");
    } else if (inputs == 2 && p.dvdInput && p.bdInput) {
        // Discs only: the DVD note is the one left to speak for both.
        hide << QStringLiteral("frmVideoNote1") << QStringLiteral("frmBDNote1")
             << QStringLiteral("frmMediaNote1");
    } else if (inputs >= 2) {
        // Any other mix of inputs shares the general media note.
        hide << QStringLiteral("frmVideoNote1") << QStringLiteral("frmDVDNote1")
             << QStringLiteral("frmBDNote1");
    }

    const bool oneInputAudioOnly = inputs == 1 && p.onlyAudio;
    const bool edit = !p.noEditing;
    // With editing on, each branch leaves exactly one of the five edit notes shown; with editing
    // off, it hides them all. A new condition must keep the cases exclusive.
    if (p.corvane) {
        hide << QStringLiteral("frmEditNote2") << QStringLiteral("frmEditNote3")
             << QStringLiteral("frmEditNote4");
        hideUnless(edit && !oneInputAudioOnly, "frmEditNote");
        hideUnless(edit && oneInputAudioOnly, "frmEditNote1");
    } else {
        hide << QStringLiteral("frmEditNote") << QStringLiteral("frmEditNote1");
        hideUnless(edit && inputs == 1 && !p.onlyAudio, "frmEditNote2");
        hideUnless(edit && oneInputAudioOnly, "frmEditNote3");
        hideUnless(edit && inputs != 1, "frmEditNote4");
    }
    return hide;
}

} // namespace GettingStartedNotes
