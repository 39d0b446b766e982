/*
 * Opens the properties dialog and serves several bulk commands: adding files with many profiles at
 * once, writing media reports for a folder and listing outputs that are missing on disk. The
 * profile commands collect indexes from the catalogue and pass them to addVideoFile; the H264 one
 * also waits for the model's addFinished to adjust the outputs just made. The missing file check
 * walks the tree of entries, gathers the names of outputs due for conversion and looks for each in
 * a chosen folder.
 */
#include "FfVideoForm.h"

#include "FfMediaInputItem.h"
#include "FfMediaItem.h"
#include "FfMediaOutputItem.h"
#include "FfMergedItem.h"
#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfTrimItem.h"
#include "FfVideoItemPropertyDlg.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoModelItemContainer.h"
#include "MediaInfoReport.h"
#include "OutputNaming.h"
#include "OutputRows.h"
#include "QFFPreviewWrapper.h"
#include "RecordText.h"
#include "RunListRules.h"
#include "ffMissingFilesdlg.h"
#include "uxFileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <cstring>
#include <functional>
#include <memory>

// The properties dialog and the diagnostic accelerators.

namespace {

// Serves three purposes that must agree: selecting profiles, recognising outputs that already use
// the codec, and the value written into the output record.
const char kH264[] = "libx264";

// Returns the indexes in the order of the group. A missing catalogue or group gives an empty list,
// because the loop condition tests all before it asks for a count.
QList<QModelIndex> catalogueProfiles(const FfProfileModel* catalogue,
                                     const std::function<bool(const FfProfileItem*)>& wanted)
{
    QList<QModelIndex> profiles;
    const FfProfileAllGroup* all = catalogue ? catalogue->groupAll() : nullptr;
    for (int i = 0; all && i < all->itemCount(); ++i) {
        const FfProfileItem* profile = all->item(i);
        if (profile && wanted(profile))
            profiles << catalogue->indexByGroupIDAndProfileID(all->groupID(), profile->profileID());
    }
    return profiles;
}

// Each kind of entry keeps its outputs in a different place. Null means another kind of entry or
// one without a first output, and firstOutputFileName then falls back on the raw record.
FfMediaOutputItem* firstOutputItem(FfVideoModelItem* item)
{
    if (auto* media = qobject_cast<FfMediaItem*>(item))
        return media->outputItem(0);
    if (auto* merged = qobject_cast<FfMergedItem*>(item))
        return OutputRows::at(merged->outputContainer(), 0);
    if (auto* trim = qobject_cast<FfTrimItem*>(item))
        return OutputRows::at(trim->outputContainer(), 0);
    return nullptr;
}

// The file the entry's first output converts to, by the name it holds now.
QString firstOutputFileName(FfVideoModelItem* item)
{
    if (const FfMediaOutputItem* output = firstOutputItem(item))
        return output->outputName() + output->formatExt();
    const COOutput* record = item->output(0, false);
    if (!record)
        return QString();
    // Keeps what follows the last slash: out/a.mp4 gives a.mp4, and a text without a slash is kept
    // whole. A path ending in a slash gives an empty name, which the collector drops.
    return QString::fromUtf8(RecordText::read(record->file)).section(QLatin1Char('/'), -1);
}

// Recurses through the children in list order, so names come out parents first. A null container
// simply adds nothing.
void collectOutputFileNames(FfVideoModelItem* from, QStringList& names)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        // The rule answers two independent questions, whether the entry itself counts and whether
        // its children are visited, so one entry can do both.
        const RunListRules::Step step =
            RunListRules::step(item->itemType(), item->outputCount(true), item->checkState());
        // An entry without any input contributes no name, even if the rule selects it.
        if (step.prepare && item->inputList(nullptr, 0) > 0) {
            const QString name = firstOutputFileName(item);
            if (!name.isEmpty())
                names << name;
        }
        if (step.walkRows)
            collectOutputFileNames(item, names);
    }
}

} // namespace

void FfVideoForm::onActProperty()
{
    // The dialog describes a single entry, so with none or several selected the command does
    // nothing.
    if (selectionCount() != 1)
        return;
    FfVideoItemPropertyDlg dialog(this);
    dialog.init(currentItem());
    dialog.exec();
}

void FfVideoForm::onAccelLoadFilesWithProfiles()
{
    const FfProfileModel* catalogue = m_pFfVideoModel ? m_pFfVideoModel->profileModel() : nullptr;
    addVideoFile(catalogueProfiles(catalogue, [](const FfProfileItem*) { return true; }), true, true);
}

void FfVideoForm::onAccelLoadFilesWithH264Profiles()
{
    const FfProfileModel* catalogue = m_pFfVideoModel ? m_pFfVideoModel->profileModel() : nullptr;
    const QList<QModelIndex> profiles = catalogueProfiles(catalogue, [](const FfProfileItem* profile) {
        return profile->video_codecs.contains(QLatin1String(kH264));
    });
    // Taken before the add so that the new rows can be told apart: if it is 4, the rows 0 to 3 are
    // left alone later.
    const int firstRow = totalItemCount();
    addVideoFile(profiles, true, true);
    // Connecting without a pending add would leave the handler waiting, and it would then fire for
    // some later, unrelated add.
    if (!m_pFfVideoModel || !m_pFfVideoModel->isAddPending())
        return;
    // The switch goes to the outputs this add makes, not to the catalogue's
    // profiles, which every other entry and later add share.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_pFfVideoModel, &FfVideoModel::addFinished, this, [this, firstRow, once] {
        // Disconnecting makes the handler run once. The connection sits in a shared pointer
        // because connect returns it only after the lambda has been built and has captured it.
        disconnect(*once);
        switchAddedOutputsToH264(firstRow);
    });
}

// Handles the rows from firstRow to the end and skips those that are not media items. Outputs are
// visited until outputItem returns null.
void FfVideoForm::switchAddedOutputsToH264(int firstRow)
{
    FfVideoModelItemContainer* root = m_pFfVideoModel->rootItem();
    for (int row = firstRow; row < root->itemCount(); ++row) {
        auto* media = qobject_cast<FfMediaItem*>(root->item(row));
        if (!media)
            continue;
        for (int n = 0; FfMediaOutputItem* output = media->outputItem(n); ++n) {
            COOutput* record = output->output(0, false);
            const FfProfileItem* profile = m_pFfVideoModel->profileByModelIndex(output->profileIndex());
            // An output that already has the codec keeps its name as well as its record.
            if (!record || !profile || RecordText::read(record->vcodec) == kH264)
                continue;
            RecordText::write(record->vcodec, QByteArray(kH264));
            // The name is rebuilt because the codec is part of it: source base name, profile name,
            // video codec and audio codec are combined, then sanitised, and the model derives a
            // usable name from the result.
            const QString name = OutputNaming::sanitize(OutputNaming::withProfileName(
                OutputNaming::baseNameOfSource(media->inputItem()->path()), profile->name(),
                QLatin1String(kH264), profile->audio_codec_name));
            output->setOutputNameWithoutCheck(
                m_pFfVideoModel->buildUsableOutputBaseName(output, name, output->formatExt()));
        }
    }
}

bool FfVideoForm::scanSubDirFolder(QStringList& list, const QString& folder)
{
    return MediaInfoReport::scanFolder(list, folder);
}

void FfVideoForm::onAccelLoadFilesWithMediaInfoOut()
{
    const QString source =
        uxFileUtils::getExistingDirectory(this, QStringLiteral("Select Video Folder"), QString());
    if (source.isEmpty())
        return;
    QStringList files;
    // If the scan fails because the chosen path is itself a file, the report covers that one file.
    if (!scanSubDirFolder(files, source) && QFileInfo(source).isFile())
        files << source;
    const QString save =
        uxFileUtils::getExistingDirectory(this, QStringLiteral("Select Save Path"), QString());
    if (save.isEmpty())
        return;

    QStringList unwritten;
    for (const QString& file : qAsConst(files)) {
        AVFileMediaInfo info;
        // The record is cleared as raw bytes, so fields that GetFileInfo does not fill read as
        // zero in the report.
        std::memset(static_cast<void*>(&info), 0, sizeof(info));
        // A file whose information cannot be read is skipped and is not counted among the
        // unwritten reports.
        if (!QFFPreviewWrapper::GetFileInfo(file, &info))
            continue;
        const QString report = MediaInfoReport::reportPath(source, file, save);
        // The empty path is tested first so that write is never called with it. Such a failure is
        // listed under the source file, since there is no report name to show.
        if (report.isEmpty() ||
            !MediaInfoReport::write(report, MediaInfoReport::text(info, QFileInfo(file).size())))
            unwritten << (report.isEmpty() ? file : report);
    }

    QMessageBox done;
    done.setText(QStringLiteral("OK!"));
    if (!unwritten.isEmpty()) {
        // Qt puts the number in place of %n, so three failures read as 3 report(s); the details
        // hold one path on each line.
        done.setInformativeText(tr("%n report(s) could not be written.", nullptr, unwritten.size()));
        done.setDetailedText(unwritten.join(QLatin1Char('\n')));
    }
    done.exec();
}

QStringList FfVideoForm::outputFileNamesToConvert() const
{
    QStringList names;
    if (m_pFfVideoModel)
        collectOutputFileNames(m_pFfVideoModel->rootItem(), names);
    return names;
}

void FfVideoForm::onCheckMissingFiles()
{
    const QString folder = uxFileUtils::getExistingDirectory(this, tr("Select Output Folder"), QString());
    if (folder.isEmpty())
        return;
    // The outputs are looked for by the names they hold: preparing them for
    // a run would ask about existing files and rename outputs.
    QStringList names;
    // Runs parallel to names: both grow together, so each row of the table finds its reason at the
    // same position.
    QStringList reasons;
    for (const QString& name : outputFileNamesToConvert()) {
        // Looks directly in the chosen folder only, not in its subfolders.
        if (!QFile::exists(folder + QLatin1Char('/') + name)) {
            names << name;
            reasons << QStringLiteral("No File.");
        }
    }
    ffMissingFilesdlg dialog(this);
    dialog.setModal(true);
    dialog.setLabel(tr("Failed: %1").arg(names.size()));
    dialog.createTable(names, reasons);
    dialog.show();
    dialog.exec();
}
