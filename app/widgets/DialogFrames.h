#pragma once

class QDialog;
class QDialogButtonBox;
class QFrame;

// The frame structure of the framework's colour and font dialogs: a client
// frame (where the title bar goes) holding a content frame above a frame
// with the button box. The caller gives the content frame its layout.
struct DialogFrames
{
    QFrame* content = nullptr;
    QDialogButtonBox* buttons = nullptr;

    static DialogFrames build(QDialog* dialog);
};
