#pragma once

#include <QString>

#include <QtGlobal>

// The main window's decisions, apart from its widgets: which controls a
// product shows, which profile it starts on and when the profile controls
// can be used.
namespace MainWindowRules {

struct ProductKind
{
    bool corvane = false; // the advanced editors
    bool audioOnly = false;
    bool noEdit = false;
    bool bdInput = false;
    bool dvdInput = false;
    bool videoInput = false;
    int inputKinds() const { return int(bdInput) + int(dvdInput) + int(videoInput); }
};

// Whether the control with this object name (a tool bar button, an action,
// or "menuClip" / "menuEdit" for those menus' titles) is hidden for the
// product. Controls the product does not decide stay shown.
bool isControlHidden(const QString& name, const ProductKind& kind);

struct ProfileId
{
    int group = 0;
    int profile = 0;
};
// The profile the window starts on: the remembered one when both ids are in
// 1..65535 and its group exists, else the product's default.
ProfileId startProfile(const ProfileId& remembered, bool rememberedGroupExists,
                       const ProfileId& productDefault);

// The profile box and its buttons act on the current entry's one output, or
// on new entries while nothing is selected.
bool profileControlsEnabled(bool hasCurrentItem, int currentOutputCount, int selectionCount);

} // namespace MainWindowRules
