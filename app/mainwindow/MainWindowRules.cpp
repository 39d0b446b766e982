/*
 * Answers the window's product and profile questions from plain values, with no widgets and no
 * stored state, so the same input gives the same answer. Visibility is settled in stages: names
 * with a fixed answer, names tied to an input kind, then editing controls, where noEdit overrides
 * the finer rules.
 */
#include "MainWindowRules.h"

#include <QSet>

namespace MainWindowRules {

namespace {

// A name listed here also needs a branch in isControlHidden; without one it is hidden only when
// noEdit is set.
bool isEditControl(const QString& name)
{
    static const QSet<QString> edits = {"btnTrim",         "btn3DEdit",    "btnEdit",  "btnAudioEdit",
                                        "btnEffect",       "btnTrim2",     "btnCrop",  "actionTrim",
                                        "actionAudio",     "actionEffect", "action3D", "actionCrop",
                                        "actionWatermark", "menuClip"};
    return edits.contains(name);
}

bool inRange(int id)
{
    return id >= 1 && id <= 65535;
}

} // namespace

bool isControlHidden(const QString& name, const ProductKind& k)
{
    const int n = k.inputKinds();
    if (name == "btnPreferences" || name == "btnCUDAFlag" || name == "btnATIFlag" ||
        name == "actionOptions" || name == "menuEdit")
        return true;
    if (name == "actionLoadBDFolder")
        return !k.bdInput;
    if (name == "actionLoadDVDFolder" || name == "actionLoadDVDIFO")
        return !k.dvdInput;
    if (name == "btnLoadDisc")
        return !k.bdInput && !k.dvdInput;
    if (name == "actionAddVideo" || name == "actionAddFolder" || name == "btnAddVideo")
        return !k.videoInput;
    if (name == "actionMoveTop" || name == "actionMoveUp" || name == "actionMoveDown" ||
        name == "actionMoveBottom")
        return k.corvane;
    // Unknown names leave here as shown, so the noEdit test below touches editing controls only.
    if (!isEditControl(name))
        return false;
    if (k.noEdit)
        return true;
    if (name == "btnTrim" || name == "actionTrim" || name == "actionAudio")
        return !k.corvane;
    if (name == "btn3DEdit" || name == "action3D" || name == "actionCrop" || name == "actionWatermark" ||
        name == "actionEffect")
        return !k.corvane || k.audioOnly;
    // Without corvane, btnEdit and the pair btnEffect/btnTrim2 replace each other: with DVD input
    // alone n is 1, so the pair shows and btnEdit is hidden; adding video makes n 2 and reverses
    // that.
    if (name == "btnEdit")
        return (!k.corvane && n <= 1) || (k.corvane && k.audioOnly);
    if (name == "btnAudioEdit")
        return !k.corvane || !k.audioOnly;
    if (name == "btnEffect" || name == "btnTrim2")
        return k.corvane || n >= 2;
    if (name == "btnCrop")
        return k.corvane || n >= 2 || k.audioOnly;
    if (name == "menuClip")
        return k.corvane;
    return false;
}

ProfileId startProfile(const ProfileId& remembered, bool rememberedGroupExists,
                       const ProfileId& productDefault)
{
    // A default ProfileId of 0/0 fails the range test, so nothing remembered means the product
    // default. The two ids are taken or dropped together, never mixed with the default's.
    if (inRange(remembered.group) && inRange(remembered.profile) && rememberedGroupExists)
        return remembered;
    return productDefault;
}

bool profileControlsEnabled(bool hasCurrentItem, int currentOutputCount, int selectionCount)
{
    // A current entry with no output, or with several, disables the controls, because there is no
    // single output to act on.
    if (hasCurrentItem)
        return currentOutputCount == 1;
    return selectionCount == 0;
}

} // namespace MainWindowRules
