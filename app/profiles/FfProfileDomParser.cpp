/*
 * Converts the user's own profiles and the recent list to and from XML files in which each record
 * is a "Profile" element and each field a child element with a "value" attribute. Loading goes
 * through readDocument, then one parser call per record; saving builds a whole document in memory
 * and hands it to writeDocument. User profiles get a further pass after loading that settles their
 * ids. The field names in the read and save methods form the file format and have to match
 * pairwise.
 */
#include "FfProfileDomParser.h"

#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "uxBoundedXml.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Both files use this tag for their records; only the root element's name differs.
const char kProfileTag[] = "Profile";
const char kValue[] = "value";

// A missing field gives an empty string, since a null element has no attributes, so a record
// lacking some fields still loads.
QString text(const QDomNode& record, const char* name)
{
    return record.firstChildElement(name).attribute(kValue);
}

// A missing field and text that is not a number both read as 0.
int number(const QDomNode& record, const char* name)
{
    return text(record, name).toInt();
}

// Width 1280 becomes a child element "Width" whose value attribute is "1280". QDom nodes are
// handles to shared data, so the caller's record itself grows.
void append(QDomNode& record, QDomDocument& document, const char* name, const QString& value)
{
    QDomElement field = document.createElement(name);
    field.setAttribute(kValue, value);
    record.appendChild(field);
}

void append(QDomNode& record, QDomDocument& document, const char* name, int value)
{
    append(record, document, name, QString::number(value));
}

} // namespace

// A missing file returns false without touching *error, which lets a caller tell "nothing saved
// yet" from a file that is there but unreadable.
bool FfProfileDomParser::readDocument(const QString& path, QDomDocument& document, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return false;
    QString reason;
    // Either the open or the parse fills in reason; success leaves from the middle branch, so
    // whatever gets past this chain is a failure.
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (uxBoundedXml::load(&document, file.readAll(), &reason))
        return true;
    if (error)
        *error =
            QCoreApplication::translate("FfProfileDomParser", "The profile file %1 cannot be read and is "
                                                              "kept as it is: %2")
                .arg(path, reason);
    return false;
}

// QSaveFile writes to a temporary file and replaces the target only in commit. Leaving without a
// commit discards the new text.
bool FfProfileDomParser::writeDocument(QDomDocument& document, const QString& path, QString* error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // An XML declaration has to be the very first thing in the file, hence the insertion
        // before the root. It changes the caller's document, so a document should be written only
        // once.
        document.insertBefore(
            document.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\""),
            document.firstChild());
        QTextStream stream(&file);
        // Must agree with the encoding declared above; the stream would otherwise use the system's
        // codec and could spoil names outside ASCII.
        stream.setCodec("UTF-8");
        document.save(stream, 4);
        // The stream buffers its text. Without the flush, commit could finish the file before the
        // last part arrives, and the status test would miss a late write error.
        stream.flush();
        ok = stream.status() == QTextStream::Ok && file.commit();
    }
    if (!ok && error)
        *error = QCoreApplication::translate("FfProfileDomParser", "Could not write %1: %2")
                     .arg(path, file.errorString());
    return ok;
}

// The group needs a model, because the new profiles are cached there. A record's place in the file
// becomes its sequence number, and ids are checked only after all records are in.
bool FfProfileDomParser::loadUserGroupProfiles(FfProfileUserGroup* group, const QString& path,
                                               const QString& iconPath, QString* error)
{
    QDomDocument document;
    if (!group || !group->model() || !readDocument(path, document, error))
        return false;
    const QDomNodeList records = document.documentElement().elementsByTagName(kProfileTag);
    for (int i = 0; i < records.size(); ++i)
        parserUserProfileItem(group, records.at(i), iconPath, i);
    renumberUserProfiles(group);
    return true;
}

// Sorts the profiles into sound and clashing ones first, raising the group's id counter past the
// sound ones, and renumbers the clashing ones afterwards.
void FfProfileDomParser::renumberUserProfiles(FfProfileUserGroup* group)
{
    // An id outside the user range, or one that a database profile or an
    // earlier user profile holds, would make two rows one; such a profile
    // gets a fresh id once every sound id is known.
    FfProfileModel* model = group->model();
    QList<FfProfileItem*> clashing;
    for (int i = 0; i < group->itemCount(); ++i) {
        FfProfileItem* profile = group->item(i);
        const int id = profile->profileID();
        if (!FfProfileUserGroup::isUserProfileID(id) || model->profileByID(id) != profile)
            clashing.append(profile);
        else
            group->updateNextUserProfileID(id);
    }
    // The clashing profiles wait in a list of their own because removing one from the group during
    // the first loop would shift its indexes.
    for (FfProfileItem* profile : qAsConst(clashing)) {
        int id = group->getNextUserProfileID();
        // The counter knows only user ids it was told of, so each candidate is also checked
        // against the model. A negative id means that none is left.
        while (id >= 0 && model->profileByID(id))
            id = group->getNextUserProfileID();
        // A profile that cannot get an id of its own is taken out of both the group and the model,
        // so neither keeps a row that would be mistaken for another.
        if (id < 0) {
            group->removeItem(profile);
            model->removeCachedItem(profile);
            continue;
        }
        profile->setProfileID(id);
    }
}

// The id is taken just as the file has it and may clash until renumberUserProfiles has run. The
// caller has to make sure that the group has a model.
bool FfProfileDomParser::parserUserProfileItem(FfProfileUserGroup* group, const QDomNode& element,
                                               const QString& iconPath, int sequence)
{
    FfProfileModel* model = group->model();
    auto* profile = new FfProfileItem(model);
    profile->setProfileID(number(element, "Id"));
    profile->setModel(model);
    parserProfileItemData(element, iconPath, profile);
    model->appendCachedItem(profile);
    group->appendItem(profile, sequence);
    return true;
}

// The counterpart of saveProfileItemData: a field added here needs the same element name there, or
// its value is lost at the next save.
bool FfProfileDomParser::parserProfileItemData(const QDomNode& e, const QString& iconPath, FfProfileItem* p)
{
    p->setNativeName(text(e, "ProfileName"));
    p->icon_file = text(e, "ProfileIcon");
    p->icon_large_file = text(e, "ProfileIconLarge");
    // The file holds bare icon names, so the icon folder can differ from one run to the next.
    p->setIcon(iconPath + "/" + p->icon_file);
    p->setIconLarge(iconPath + "/" + p->icon_large_file);
    p->setNativeDescription(text(e, "Description"));
    p->setFlags(number(e, "Flags"));
    p->format_ext = text(e, "FormatExt");
    p->format_name = text(e, "FormatName");
    p->audio_format = number(e, "AudioFormat");
    p->a3d_output = number(e, "A3DOutput");
    p->a3d_depth = number(e, "A3DDepth");
    // Only 1 counts as true; a missing field or any other number is false.
    p->a3d_switch_LR = number(e, "A3DSwitchLR") == 1;
    p->video_codec_name = text(e, "VideoCodecName");
    p->width = number(e, "Width");
    p->height = number(e, "Height");
    p->keep_ori_frame_rate = number(e, "KeepOriFrameRate");
    p->frame_rate = number(e, "FrameRate");
    p->video_bitrate = number(e, "VideoBitRate");
    p->display_ratio_width = number(e, "DisplayRatioWidth");
    p->display_ratio_height = number(e, "DisplayRatioHeight");
    p->audio_codec_name = text(e, "AudioCodecName");
    p->sample_rate = number(e, "SampleRate");
    p->audio_bitrate = number(e, "AudioBitRate");
    p->channel = number(e, "Channel");
    p->extra_param = text(e, "ExtraParam");
    p->resolutions = text(e, "Resolutions");
    p->frame_rates = text(e, "FrameRates");
    p->video_codecs = text(e, "VideoCodecs");
    p->video_bitrates = text(e, "VideoBitRates");
    p->sample_rates = text(e, "SampleRates");
    p->channels = text(e, "Channels");
    p->audio_codecs = text(e, "AudioCodecs");
    p->audio_bitrates = text(e, "AudioBitRates");
    return true;
}

// Records follow the group's item order, which loading turns back into sequences 0, 1, 2, so the
// order survives a round trip.
bool FfProfileDomParser::saveUserGroupProfiles(FfProfileUserGroup* group, const QString& path, QString* error)
{
    if (!group)
        return false;
    QDomDocument document;
    QDomElement root = document.createElement("UserProfileSet");
    document.appendChild(root);
    for (int i = 0; i < group->itemCount(); ++i) {
        QDomNode record = document.createElement(kProfileTag);
        if (saveUserProfileItem(group->item(i), record, document))
            root.appendChild(record);
    }
    return writeDocument(document, path, error);
}

// Writes the id apart from the other fields, as the loading side reads it apart. A null profile
// returns false, and the caller then leaves its empty record out.
bool FfProfileDomParser::saveUserProfileItem(FfProfileItem* profile, QDomNode& element,
                                             QDomDocument& document)
{
    if (!profile)
        return false;
    append(element, document, "Id", profile->profileID());
    return saveProfileItemData(profile, element, document);
}

// Saves nativeName and nativeDescription because loading passes these fields to the matching
// native setters.
bool FfProfileDomParser::saveProfileItemData(FfProfileItem* p, QDomNode& e, QDomDocument& d)
{
    append(e, d, "ProfileName", p->nativeName());
    append(e, d, "ProfileIcon", p->icon_file);
    append(e, d, "ProfileIconLarge", p->icon_large_file);
    append(e, d, "Description", p->nativeDescription());
    append(e, d, "Flags", p->flags());
    append(e, d, "FormatExt", p->format_ext);
    append(e, d, "FormatName", p->format_name);
    append(e, d, "AudioFormat", p->audio_format);
    append(e, d, "A3DOutput", p->a3d_output);
    append(e, d, "A3DDepth", p->a3d_depth);
    append(e, d, "A3DSwitchLR", p->a3d_switch_LR ? 1 : 0);
    append(e, d, "VideoCodecName", p->video_codec_name);
    append(e, d, "Width", p->width);
    append(e, d, "Height", p->height);
    append(e, d, "KeepOriFrameRate", p->keep_ori_frame_rate);
    append(e, d, "FrameRate", p->frame_rate);
    append(e, d, "VideoBitRate", p->video_bitrate);
    append(e, d, "DisplayRatioWidth", p->display_ratio_width);
    append(e, d, "DisplayRatioHeight", p->display_ratio_height);
    append(e, d, "AudioCodecName", p->audio_codec_name);
    append(e, d, "SampleRate", p->sample_rate);
    append(e, d, "AudioBitRate", p->audio_bitrate);
    append(e, d, "Channel", p->channel);
    append(e, d, "ExtraParam", p->extra_param);
    append(e, d, "Resolutions", p->resolutions);
    append(e, d, "FrameRates", p->frame_rates);
    append(e, d, "VideoCodecs", p->video_codecs);
    append(e, d, "VideoBitRates", p->video_bitrates);
    append(e, d, "SampleRates", p->sample_rates);
    append(e, d, "Channels", p->channels);
    append(e, d, "AudioCodecs", p->audio_codecs);
    append(e, d, "AudioBitRates", p->audio_bitrates);
    return true;
}

// Pushes the records from last to first, so the first one in the file is the latest push. Records
// A, B, C are pushed as C, B, A.
bool FfProfileDomParser::loadRecentUsedGroupProfiles(FfProfileRecentGroup* group, const QString& path,
                                                     QString* error)
{
    QDomDocument document;
    if (!group || !readDocument(path, document, error))
        return false;
    const QDomNodeList records = document.documentElement().elementsByTagName(kProfileTag);
    for (int i = records.size() - 1; i >= 0; --i)
        parserRecentUsedProfileItem(group, records.at(i));
    return true;
}

// Hands over both ids unresolved; a missing one arrives as 0.
bool FfProfileDomParser::parserRecentUsedProfileItem(FfProfileRecentGroup* group, const QDomNode& element)
{
    group->pushItem(number(element, "GroupID"), number(element, "ProfileID"));
    return true;
}

bool FfProfileDomParser::saveRecentUsedGroupProfiles(FfProfileRecentGroup* group, const QString& path,
                                                     QString* error)
{
    if (!group)
        return false;
    QDomDocument document;
    QDomElement root = document.createElement("RecentUsedProfileSet");
    document.appendChild(root);
    for (int i = 0; i < group->itemCount(); ++i) {
        // IDsByIndex fills these by reference. Should it set nothing, group id 0 makes
        // saveRecentUsedProfileItem refuse the record.
        int groupID = 0;
        int profileID = 0;
        group->IDsByIndex(i, groupID, profileID);
        QDomNode record = document.createElement(kProfileTag);
        if (saveRecentUsedProfileItem(groupID, profileID, record, document))
            root.appendChild(record);
    }
    return writeDocument(document, path, error);
}

bool FfProfileDomParser::saveRecentUsedProfileItem(int groupID, int profileID, QDomNode& element,
                                                   QDomDocument& document)
{
    // Refused before anything is appended; the caller then does not attach the record to the root.
    if (groupID < 1)
        return false;
    append(element, document, "GroupID", groupID);
    append(element, document, "ProfileID", profileID);
    return true;
}
