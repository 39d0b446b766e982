#include "FfCUEItem.h"
#include "FfCUEMediaItem.h"
#include "FfLoadFilesThread.h"
#include "FfMediaInputItem.h"
#include "FfVideoModel.h"
#include "QFFCUEInfoWrapper.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <memory>

namespace {

struct ProbedFile
{
    std::shared_ptr<AVFileMediaInfo> info;
    QImage thumbnail;
    bool hasThumbnail = false;
};

// Where the sheet's name for a file leads, relative to the sheet.
QString namedTrackFile(const QString& sheetFolder, const QString& named)
{
    if (!QFileInfo(named).isRelative())
        return named;
    return sheetFolder.endsWith(QLatin1Char('/')) ? sheetFolder + named : sheetFolder + "/" + named;
}

QString existingTrackFile(const QString& sheetFolder, const QString& sheetPath, const QString& named)
{
    const QString path = namedTrackFile(sheetFolder, named);
    if (QFileInfo(path).isFile())
        return path;
    const QString base = sheetFolder + "/" + QFileInfo(sheetPath).completeBaseName() + ".";
    const QStringList suffixes{QFileInfo(named).suffix(), "wav", "ape", "flac"};
    for (const QString& suffix : suffixes) {
        if (QFileInfo(base + suffix).isFile())
            return base + suffix;
    }
    return QString();
}

} // namespace

bool FfLoadFilesThread::loadCUEFile(const QString& cuePath, QString& reason, bool audioRequired,
                                    QModelIndex profile, FfCUEItem*& cueItem)
{
    cueItem = nullptr;
    QFFCUEInfoWrapper reader(cuePath);
    std::unique_ptr<FfCUEItem> sheet(new FfCUEItem(m_model));
    sheet->setName(QFileInfo(cuePath).fileName());
    // Tracks of one sheet often share a file name when they have no title;
    // reserving the sheet's names gives each track an output of its own.
    if (m_model)
        m_model->addIncomingItem(sheet.get());

    QString sheetFolder = QFileInfo(cuePath).absolutePath();
    sheetFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int count = reader.getTrackNumber();
    if (count == 0 && !reader.errorString().isEmpty()) {
        reason = tr("The CUE sheet cannot be read: %1").arg(reader.errorString());
        return false;
    }

    // A sheet's tracks mostly share one file: probe each file once. The
    // tracks of a missing or unreadable file are left out, each such file
    // named once in the reason.
    QMap<QString, ProbedFile> probed;
    QStringList leftOut;
    QSet<QString> refused;
    for (int i = 0; i < count; ++i) {
        const QString named = reader.getTrackFileName(i);
        const QString path = existingTrackFile(sheetFolder, cuePath, named);
        if (path.isEmpty()) {
            if (!refused.contains(named)) {
                refused.insert(named);
                // A device or a folder is there, but is no sound to read.
                leftOut << (QFileInfo::exists(namedTrackFile(sheetFolder, named))
                                ? tr("The audio file \"%1\" named by the CUE sheet is not a regular file.")
                                : tr("The audio file \"%1\" named by the CUE sheet does not exist."))
                               .arg(named);
            }
            continue;
        }
        if (refused.contains(path))
            continue;
        if (!probed.contains(path)) {
            ProbedFile file;
            file.info = std::make_shared<AVFileMediaInfo>();
            QString why;
            if (!loadFileInfo(path, why, audioRequired, file.info.get(), file.thumbnail, file.hasThumbnail)) {
                refused.insert(path);
                leftOut
                    << tr("The audio file \"%1\" named by the CUE sheet cannot be read: %2").arg(path, why);
                continue;
            }
            probed.insert(path, file);
        }
        const ProbedFile& file = probed[path];
        AVFileMediaInfo info = *file.info;
        const bool lastOfSheet = i == count - 1;
        const bool lastOfFile = lastOfSheet || reader.getTrackFileName(i + 1) != named;
        double length = reader.getTrackLength(i);
        if (lastOfSheet)
            length = info.duration - reader.getTrackLastLength(i);
        else if (lastOfFile)
            length = info.duration - reader.getTrackStart(i);
        // A track ends with its file at the latest; a start past the end
        // leaves nothing to cut.
        info.duration = qBound(0.0, length, file.info->duration - reader.getTrackStart(i));

        auto* track = new FfCUEMediaItem(m_model);
        if (!track->initFromFileInfo(reader.getTitlePerformer(i, 0), path, profile, &info, file.thumbnail,
                                     file.hasThumbnail)) {
            delete track;
            reason = FfMediaInputItem::addressTooLongText();
            return false;
        }
        track->input()->startOffset = reader.getTrackStart(i);
        track->inputItem()->setFileDuration(file.info->duration);
        sheet->appendItem(track);
    }

    reason = leftOut.join(QLatin1Char(' '));
    if (sheet->itemCount() == 0) {
        if (reason.isEmpty())
            reason = tr("No cue item added.");
        return false;
    }
    cueItem = sheet.release();
    if (m_model)
        moveItemToThread(cueItem, m_model->thread());
    return true;
}
