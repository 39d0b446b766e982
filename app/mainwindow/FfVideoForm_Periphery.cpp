#include "FfVideoForm.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

// The properties dialog and the diagnostic accelerators.

void FfVideoForm::onActProperty()
{
}

void FfVideoForm::onAccelLoadFilesWithProfiles()
{
}

void FfVideoForm::onCheckMissingFiles()
{
}

void FfVideoForm::onAccelLoadFilesWithH264Profiles()
{
}

void FfVideoForm::onAccelLoadFilesWithMediaInfoOut()
{
}
