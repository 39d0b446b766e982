#include "FfVideoForm.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

// Loading discs and the disc entries of the list.

void FfVideoForm::onBtnLoadDVD()
{
}

void FfVideoForm::onActLoadDVDDisc()
{
}

void FfVideoForm::onActLoadDVDFolder()
{
}

void FfVideoForm::onActLoadDVDIfos()
{
}

void FfVideoForm::onBtnLoadBD()
{
}

void FfVideoForm::onActLoadBDDisc()
{
}

void FfVideoForm::onActLoadBDFolder()
{
}

void FfVideoForm::onBtnLoadDisc()
{
}

void FfVideoForm::onBtnBDPlaylistModeClicked()
{
}

void FfVideoForm::onBtnBDFileModeClicked()
{
}

bool FfVideoForm::isDVDDiscLoaded(QString)
{
    return false;
}

bool FfVideoForm::isBDDiscLoaded(QString)
{
    return false;
}

void FfVideoForm::removeDiscItem(unsigned int)
{
}

bool FfVideoForm::loadBDImpl(QString, int)
{
    return false;
}

bool FfVideoForm::loadDVDImpl(QString)
{
    return false;
}
