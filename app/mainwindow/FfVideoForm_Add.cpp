#include "FfVideoForm.h"

void FfVideoForm::onActAddVideo()
{
}

void FfVideoForm::onActAddFolder()
{
}

void FfVideoForm::onFfVideoViewFileDropped(const QStringList&)
{
}

void FfVideoForm::addVideoFile(const QList<QModelIndex>&, bool, bool)
{
}

QString FfVideoForm::getFileName(QString path)
{
    return path;
}
