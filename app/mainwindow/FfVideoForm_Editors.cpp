#include "FfVideoForm.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

// The editors open through the form's editor factory.

void FfVideoForm::onActEffect()
{
}

void FfVideoForm::onActTrim()
{
}

void FfVideoForm::onActCrop()
{
}

void FfVideoForm::onActWatermark()
{
}

void FfVideoForm::onAct3D()
{
}

void FfVideoForm::onActAudio()
{
}

void FfVideoForm::onActEdit()
{
}

void FfVideoForm::onCUDAFlagChanged(bool)
{
}

void FfVideoForm::onATIFlagChanged(bool)
{
}
