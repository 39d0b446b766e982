/*
 * Keeps the record of one output and gets it ready for the engine. setProfileIndex() fills the
 * record's formats and sizes from a profile, and must have succeeded before prepareConvert(),
 * which settles the final path, asks about existing files and adds the path and extra options. The
 * base name and the extension are held apart and joined wherever a file name is needed. Each
 * change of either is reported to the model, which uses the names to keep outputs from clashing.
 */
#include "FfMediaOutputItem.h"

#include "ColumnText.h"
#include "FfConvertFileOverwriteDlg.h"
#include "FfProfileItem.h"
#include "FfVideoModel.h"
#include "FfmpegWrapper.h"
#include "HeldName.h"
#include "OutputAnswer.h"
#include "OutputName.h"
#include "OutputNaming.h"
#include "RecordText.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {
const char* const kCudaEnabledKey = "Conversion/CUDAEnabled";
const char* const kAtiEnabledKey = "Conversion/ATIEnabled";
// Compared directly with a profile's frame_rate and with the watcher's value, so all three must
// use one unit. A rate equal to it is enough.
const int kLowestAtiFrameRate = 23976;

bool acceleratorSwitch(const char* name)
{
    // Only text that converts to the number 1 switches the accelerator on; "true" converts to 0
    // and leaves it off.
    return uxProductInfo::instance()->extendParam(QString::fromLatin1(name), QString()).toInt() == 1;
}

bool isValidProfileIndex(const QModelIndex& index)
{
    // A default QModelIndex has row and column -1 and no model, and fails here. The test does not
    // tell whether the row still exists in the model.
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

std::string encoded(const QString& path)
{
    // The bytes follow the system's file name encoding; QFile::decodeName() is the way back.
    return QFile::encodeName(path).toStdString();
}

} // namespace

FfMediaOutputItem::FfMediaOutputItem(FfVideoModel* model, QObject* parent) : FfVideoModelItem(model, parent)
{
    // The record is cleared here and copied in copy() as raw bytes, so it must stay plain data: a
    // member that manages memory, such as a QString, would break both.
    std::memset(static_cast<void*>(&m_output), 0, sizeof(m_output));
}

FfMediaOutputItem::~FfMediaOutputItem() = default;

bool FfMediaOutputItem::setOutputChangeWatcher(FfVideoModelItem* watcher)
{
    // The watcher is not owned and may be null; both places that use it test for that.
    m_changeWatcher = watcher;
    return true;
}

int FfMediaOutputItem::itemType() const
{
    return TypeMediaOutput;
}

int FfMediaOutputItem::outputCount(bool checkedOnly) const
{
    // A partially checked output counts as unchecked. output() applies the same test, so count and
    // record agree.
    return checkedOnly && checkState() != Qt::Checked ? 0 : 1;
}

COOutput* FfMediaOutputItem::output(int n, bool checkedOnly)
{
    if (n != 0 || (checkedOnly && checkState() != Qt::Checked))
        return nullptr;
    // This is the live record, not a copy. Its address also identifies the output when
    // prepareConvert() hands its answer to the model.
    return &m_output;
}

void FfMediaOutputItem::init(const QModelIndex& profileIndex, const QString& baseName)
{
    // The name has to be set before the profile, because setProfileIndex() builds a free name from
    // it.
    m_outputName = OutputNaming::sanitize(baseName);
    noteNameChanged();
    QString why;
    // The watcher is not asked and the reason is dropped. If this fails on a new output, the
    // profile index stays invalid and prepareConvert() reports it.
    setProfileIndex(profileIndex, nullptr, true, true, why);
}

bool FfMediaOutputItem::setOutputNameWithoutCheck(const QString& name)
{
    const QString sanitized = OutputNaming::sanitize(name);
    // A name typed by the user outlasts later automatic ones. The result is true even then.
    if (sanitized != m_outputName && !m_userNamed) {
        m_outputName = sanitized;
        noteNameChanged();
        notifyDataChanged(ffvideo_column_output);
    }
    return true;
}

bool FfMediaOutputItem::copy(const FfMediaOutputItem* other)
{
    if (!other)
        return false;
    // The watcher and the check state are not copied. The name is taken unchanged, so both outputs
    // hold the same one until a step such as setProfileIndex() looks for a free name.
    std::memcpy(static_cast<void*>(&m_output), &other->m_output, sizeof(m_output));
    m_profileIndex = other->m_profileIndex;
    m_outputName = other->m_outputName;
    m_formatExt = other->m_formatExt;
    m_extraParam = other->m_extraParam;
    m_renameCount = other->m_renameCount;
    m_userNamed = other->m_userNamed;
    noteNameChanged();
    return true;
}

bool FfMediaOutputItem::setProfileIndex(const QModelIndex& index, const FfProfileItem* profile,
                                        bool skipCheck, bool quiet, QString& why)
{
    // A profile given by the caller is used as it is, without comparing it with the index.
    if (!profile && m_model)
        profile = m_model->profileByModelIndex(index);
    if (!profile)
        return false;
    const QByteArray format = profile->format_name.trimmed().toLocal8Bit();
    const QByteArray vcodec = profile->video_codec_name.trimmed().toLocal8Bit();
    const QByteArray acodec = profile->audio_codec_name.trimmed().toLocal8Bit();
    // All three texts are measured before anything changes, so a refused profile leaves the output
    // as it was and the writes further down have room.
    if (!RecordText::fits(m_output.format, format) || !RecordText::fits(m_output.vcodec, vcodec) ||
        !RecordText::fits(m_output.acodec, acodec)) {
        why = tr("The profile names a format or codec that is too long.");
        return false;
    }
    // The last step that can refuse. From here on the members change and the method ends in true.
    if (m_changeWatcher && !skipCheck &&
        !m_changeWatcher->onPrevOutputItemChanged(this, profile, false, quiet, why))
        return false;
    // The new extension must be in place before a free name is sought, as names clash with their
    // extension: "clip" may be free as "clip.avi" but taken as "clip.mp4". The model is told of
    // the new extension first and of the resulting base name after.
    m_profileIndex = index;
    m_formatExt = profile->format_ext;
    noteNameChanged();
    if (m_model) {
        m_outputName = m_model->buildUsableOutputBaseName(this, m_outputName, m_formatExt);
        noteNameChanged();
    }
    RecordText::write(m_output.format, format);
    RecordText::write(m_output.vcodec, vcodec);
    RecordText::write(m_output.acodec, acodec);
    // Any audio_format other than 0 makes this an output without video.
    m_output.outputControl = profile->audio_format != 0 ? CO_AUDIO_ONLY : CO_AUDIO_AND_VIDEO;
    m_output.width = profile->width;
    m_output.height = profile->height;
    m_output.fps = profile->frame_rate;
    m_output.vbitrate = profile->video_bitrate;
    m_output.ratioW = profile->display_ratio_width;
    m_output.ratioH = profile->display_ratio_height;
    m_output.samplerate = profile->sample_rate;
    m_output.channels = profile->channel;
    m_output.abitrate = profile->audio_bitrate;
    m_extraParam = profile->extra_param;
    notifyDataChanged(ffvideo_column_profile);
    notifyDataChanged(ffvideo_column_output);
    notifyDataChanged(ffvideo_column_3dflags);
    return true;
}

bool FfMediaOutputItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    // The comparison is exact and covers base name and extension: "clip" with ".mp4" blocks
    // "clip.mp4" for other askers, but not "Clip.mp4" or "clip.avi".
    return asker == this || m_outputName + m_formatExt != fileName;
}

void FfMediaOutputItem::noteNameChanged()
{
    if (m_model)
        m_model->noteOutputsChanged(this);
}

void FfMediaOutputItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    outputs << this;
}

int FfMediaOutputItem::conflictAnswer(const QString& path, const QString& question, QWidget* parent)
{
    // This comes before the standing answer, so that even "replace all" does not overwrite a file
    // that is itself an entry in the list.
    if (m_model && m_model->isAddedItemByItemPath(path))
        return FfConvertFileOverwriteDlg::Rename;
    bool overwrite = false;
    // The variable overwrite has a meaning only when the call returns true. A standing answer
    // comes back as the single code, so only the dialog can produce the "all" codes.
    if (m_model && m_model->useGlobalOutputConflictMethod(overwrite))
        return overwrite ? FfConvertFileOverwriteDlg::Replace : FfConvertFileOverwriteDlg::Rename;
    FfConvertFileOverwriteDlg dialog(parent);
    dialog.setMessage(question);
    return dialog.exec();
}

QString FfMediaOutputItem::renamedPath(const QString& outputFolder)
{
    // Counting starts at 1 on each call, so an output that once got number 3 can get 1 if that is
    // free again.
    int n = 0;
    QString candidate;
    QString candidatePath;
    // Each round takes off the suffix that m_renameCount describes before it adds the next, so
    // numbers do not pile up. A candidate must be free on disk and must also come back unchanged
    // from the model, which would alter a name that another output uses.
    forever
    {
        m_outputName = OutputNaming::withoutRenameSuffix(m_outputName, m_renameCount);
        noteNameChanged();
        m_renameCount = ++n;
        candidate = OutputNaming::numbered(m_outputName, n);
        candidatePath = uxFileUtils::kernelPath(outputFolder + QLatin1Char('/') + candidate + m_formatExt);
        // A link that leads nowhere yet is no free name either.
        if (!QFileInfo::exists(candidatePath) && !QFileInfo(candidatePath).isSymLink() &&
            (!m_model || m_model->buildUsableOutputBaseName(this, candidate, m_formatExt) == candidate))
            break;
    }
    // The name now carries the suffix for m_renameCount; the two must change together, or the next
    // call strips the wrong suffix.
    m_outputName = candidate;
    noteNameChanged();
    notifyDataChanged(ffvideo_column_output);
    return candidatePath;
}

bool FfMediaOutputItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    // The index is set only by a successful setProfileIndex() or by copy(), so an invalid one
    // means the record was not filled.
    if (!isValidProfileIndex(m_profileIndex)) {
        uxMessageBox::critical(
            parent, tr("Profile"),
            tr("There are items without profile specified. Please specify profile(s) for them."),
            QDialogButtonBox::Ok);
        return false;
    }
    // The file the engine will write, as the question names it to the user.
    const QString given = outputFolder + QLatin1Char('/') + m_outputName + m_formatExt;
    const QString asked = uxFileUtils::kernelPath(given);
    QString path = asked;
    // Both forms are tested, because the resolved path can pass through folders that the given one
    // does not show. The given path comes first, so the message quotes what the user chose where
    // it can.
    QString unheld = HeldName::unheldPart(given);
    if (unheld.isEmpty())
        unheld = HeldName::unheldPart(asked);
    if (!unheld.isEmpty()) {
        uxMessageBox::critical(
            parent, tr("Output"),
            tr("The output path \"%1\" holds a name with bytes that are not UTF-8 text, so "
               "the program cannot tell it from another name. Please choose another output "
               "folder or name.")
                .arg(unheld),
            QDialogButtonBox::Ok);
        return false;
    }
    // Judged as the engine judges it, on the path as given: a link, in a
    // folder on the way or under the name, leads the output only where the
    // runner may follow it, and the question names where it leads. The
    // engine is handed the path as the kernel resolved it, the file the
    // question names, with this judgement: it checks that the path still
    // leads to the file judged when the output's turn comes.
    const OutputName name = OutputName::Of(encoded(given));
    const QString leadsTo = QFile::decodeName(name.file.c_str());
    // Stays empty when nothing is in the way, and then no dialog appears.
    QString question;
    if (name.refused()) {
        // A rename without asking needs a refusal at the name itself and a standing answer that
        // says rename. With no standing answer, or one that says replace, the output is turned
        // away, since replacing would mean writing through the refused link.
        bool overwrite = false;
        // Another name avoids a link under the name, not one on the way.
        if (!name.refusedAtTheName() || !m_model || !m_model->useGlobalOutputConflictMethod(overwrite) ||
            overwrite) {
            uxMessageBox::critical(parent, tr("Output"),
                                   tr("\"%1\" is another user's link to \"%2\"; the output is not written "
                                      "through it. Please choose another output folder or name.")
                                       .arg(QFile::decodeName(name.refusedLink.c_str()),
                                            QFile::decodeName(name.refusedTo.c_str())),
                                   QDialogButtonBox::Ok);
            return false;
        }
        path = renamedPath(outputFolder);
    } else if (!name.linkTo.empty() && name.exists) {
        question = tr("File \"%1\" is a link to \"%2\", which exists. Would you like to replace that file?")
                       .arg(path, leadsTo);
    } else if (!name.linkTo.empty()) {
        question = tr("File \"%1\" is a link to \"%2\", which does not exist yet. Would you like to write "
                      "the output there?")
                       .arg(path, leadsTo);
    } else if (name.exists) {
        question = tr("File \"%1\" exists, Would you like to replace it?").arg(path);
    }
    if (!question.isEmpty()) {
        const int answer = conflictAnswer(path, question, parent);
        switch (answer) {
        case FfConvertFileOverwriteDlg::Rename:
        case FfConvertFileOverwriteDlg::RenameAll:
            path = renamedPath(outputFolder);
            // Only the "all" answers are stored for later outputs. The second argument is the
            // overwrite choice: false for rename, true for replace.
            if (answer == FfConvertFileOverwriteDlg::RenameAll && m_model)
                m_model->setGlobalOutputConflictMethod(true, false);
            break;
        case FfConvertFileOverwriteDlg::Replace:
            break;
        case FfConvertFileOverwriteDlg::ReplaceAll:
            if (m_model)
                m_model->setGlobalOutputConflictMethod(true, true);
            break;
        default:
            // Any other code ends the preparation without a message, as the user has just answered
            // the dialog.
            return false;
        }
    }
    // Written only now, when a rename can no longer change the path. The prefix takes 6 bytes of
    // the room, and the path is counted in UTF-8 bytes, so "é" takes two. A path that does not fit
    // is refused, not cut short.
    if (!RecordText::write(m_output.file, (QStringLiteral("ufile:") + path).toUtf8())) {
        uxMessageBox::critical(parent, tr("Output"),
                               tr("The output path \"%1\" is too long. Please choose a shorter output folder "
                                  "or name.")
                                   .arg(path),
                               QDialogButtonBox::Ok);
        return false;
    }
    // The engine holds the name to what was judged here, when the output's
    // turn comes: the file the user agreed to replace, or still no file.
    if (m_model)
        m_model->setOutputAnswer(&m_output,
                                 OutputAnswer::Of(path == asked ? name : OutputName::Of(encoded(path))));
    // Only the index is kept, so the profile is looked up afresh and may be gone. An output
    // without a model ends here with false.
    const FfProfileItem* profile = m_model ? m_model->profileByModelIndex(m_profileIndex) : nullptr;
    if (!profile)
        return false;
    // Built from m_extraParam and not from the record, so a second preparation does not add the
    // options twice. For example, "-threads 2" becomes "-threads 2 -flags2 cudae".
    QString extra = m_extraParam.trimmed();
    const QString acceleration = accelerationOptions(profile);
    if (!acceleration.isEmpty())
        extra = extra.isEmpty() ? acceleration : extra + QLatin1Char(' ') + acceleration;
    if (!RecordText::write(m_output.extra, extra.toLocal8Bit())) {
        uxMessageBox::critical(
            parent, tr("Profile"),
            tr("The extra options of the profile of \"%1\" are too long.").arg(m_outputName),
            QDialogButtonBox::Ok);
        return false;
    }
    return true;
}

QString FfMediaOutputItem::accelerationOptions(const FfProfileItem* profile)
{
    // Read back from the record, so setProfileIndex() must have filled it before.
    const QString vcodec = QString::fromLocal8Bit(RecordText::read(m_output.vcodec));
    uxSettings* settings = uxSettings::instance();
    // Three things must agree: the system's support, the user's setting, which is on by default,
    // and the product's switch. Once they do, CUDA decides alone, and ATI is not tried even for a
    // codec that CUDA does not take.
    const bool cuda = FfmpegWrapper::isCUDASystemSupported() &&
                      settings->applicationParam(kCudaEnabledKey, true).toBool() &&
                      acceleratorSwitch("showCUDAControls");
    if (cuda)
        return profile->isCUDASupportVideoCodec(vcodec) ? QStringLiteral("-flags2 cudae") : QString();
    const bool ati = FfmpegWrapper::isATISystemSupported() &&
                     settings->applicationParam(kAtiEnabledKey, true).toBool() &&
                     acceleratorSwitch("showATIControls");
    if (!ati || !profile->isATISupportVideoCodec(vcodec))
        return QString();
    bool fastEnough = profile->frame_rate >= kLowestAtiFrameRate;
    // A rate of -1 means that the source's own rate counts, and the watcher supplies it. A profile
    // at 25000 passes and one at 15000 does not; -1 passes with a source at 29970, but not without
    // a watcher.
    if (profile->frame_rate == -1)
        fastEnough =
            m_changeWatcher && m_changeWatcher->getKeepOriginalFrameRateValue() >= kLowestAtiFrameRate;
    return fastEnough ? QStringLiteral("-flags2 +atie") : QString();
}

QVariant FfMediaOutputItem::data(const QString& key, int role) const
{
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    if (key == QLatin1String(ffvideo_column_name)) {
        return nameData(role);
    } else if (key == QLatin1String(ffvideo_column_resolution)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QString text = ColumnText::resolution(m_output.width, m_output.height);
            // An empty text becomes an invalid value, so the view gets nothing instead of an empty
            // string.
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        if (role == Qt::TextAlignmentRole)
            return left;
    } else if (key == QLatin1String(ffvideo_column_profile)) {
        if (isValidProfileIndex(m_profileIndex) && m_model)
            return m_model->profileData(m_profileIndex, role);
    } else if (key == QLatin1String(ffvideo_column_status)) {
        if (role == Qt::DisplayRole)
            return 36;
        if (role == Qt::TextAlignmentRole)
            return left;
    } else if (key == QLatin1String(ffvideo_column_output)) {
        // The view shows the full file name, but an editor gets the base name alone, which is also
        // what setData() expects back. The extension follows the profile and cannot be typed.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_outputName + m_formatExt;
        if (role == Qt::EditRole)
            return m_outputName;
    }
    return QVariant();
}

bool FfMediaOutputItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(ffvideo_column_name) && role == Qt::CheckStateRole) {
        setCheckState(Qt::CheckState(value.toInt()));
        return true;
    }
    if (key == QLatin1String(ffvideo_column_output) && role == Qt::EditRole) {
        const QString typed = OutputNaming::withoutLeadingDots(OutputNaming::sanitize(value.toString()));
        if (!OutputNaming::isUsableBaseName(typed))
            return false;
        // Confirming the editor without a change does not mark the name as the user's, so
        // automatic names still apply.
        if (typed != m_outputName) {
            m_userNamed = true;
            // The stored name can differ from the typed one when another output already uses that.
            m_outputName = m_model ? m_model->buildUsableOutputBaseName(this, typed, m_formatExt) : typed;
            noteNameChanged();
            notifyDataChanged(ffvideo_column_output);
        }
        return true;
    }
    return false;
}

Qt::ItemFlags FfMediaOutputItem::flags(const QString& key) const
{
    if (key == QLatin1String(ffvideo_column_name))
        return Qt::ItemIsUserCheckable;
    // A profile is marked editable, yet setData() refuses its key; profiles are set through
    // setProfileIndex().
    if (key == QLatin1String(ffvideo_column_profile) || key == QLatin1String(ffvideo_column_output))
        return Qt::ItemIsEditable;
    return Qt::NoItemFlags;
}
