/*
 * Builds the nested frames and layouts of a dialog and hands back the two parts a caller fills.
 * The dialog owns the whole tree through Qt's parent links, so the returned pointers are plain
 * references that end with it.
 */
#include "DialogFrames.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QVBoxLayout>

DialogFrames DialogFrames::build(QDialog* dialog)
{
    auto* topLayout = new QVBoxLayout(dialog);
    topLayout->setObjectName(QStringLiteral("topVerticalLayout"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* client = new QFrame(dialog);
    client->setObjectName(QStringLiteral("uxDialogExClient"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setObjectName(QStringLiteral("clientVerticalLayout"));
    clientLayout->setSpacing(0);
    clientLayout->setContentsMargins(0, 0, 0, 0);

    DialogFrames frames;
    frames.content = new QFrame(client);
    frames.content->setObjectName(QStringLiteral("frmFontDialogContent"));
    QSizePolicy contentPolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The new policy replaces the frame's own one, so its height-for-width flag is carried over.
    contentPolicy.setHeightForWidth(frames.content->sizePolicy().hasHeightForWidth());
    frames.content->setSizePolicy(contentPolicy);

    auto* buttonFrame = new QFrame(client);
    buttonFrame->setObjectName(QStringLiteral("frmButtonBoxBackGround"));
    // Fixed in height, so that spare height goes to the expanding content frame.
    buttonFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* buttonLayout = new QVBoxLayout(buttonFrame);
    buttonLayout->setObjectName(QStringLiteral("verticalLayout"));
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    frames.buttons = new QDialogButtonBox(buttonFrame);
    buttonLayout->addWidget(frames.buttons);

    // The order of adding is the order from top to bottom.
    clientLayout->addWidget(frames.content);
    clientLayout->addWidget(buttonFrame);
    topLayout->addWidget(client);
    return frames;
}
