#pragma once

#include "FfProfileItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"
#include "ff_records.h"

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class FfTrimItem;
class FfVideoItem;

// A catalogue for the list's tests: each profile is one row of a plain item
// model, so its index is valid and leads back to the profile.
class TestCatalogue
{
public:
    TestCatalogue();
    ~TestCatalogue();

    struct Spec
    {
        QString name = "Phone";
        QString ext = ".mp4";
        QString format = "mp4";
        QString vcodec = "mpeg4";
        QString acodec = "aac";
        int audioFormat = 0;
        int channels = 2;
        int width = 640;
        int height = 480;
        int frameRate = 25000;
        int a3dOutput = 0;
        QString extra;
        int id = 1;
    };
    QModelIndex add(const Spec& spec);
    FfProfileItem* profile(const QModelIndex& index) const;
    QStandardItemModel* model() { return &m_rows; }
    // A deleted profile's row stays, as a list's old index of it does.
    void remove(const QModelIndex& index);
    QModelIndex defaultIndex() const { return m_default; }
    void setDefaultIndex(const QModelIndex& index) { m_default = index; }

private:
    QStandardItemModel m_rows;
    QList<FfProfileItem*> m_profiles;
    QModelIndex m_default;
};

// The audio-only MP3 profile of the list's and the run's tests.
inline TestCatalogue::Spec mp3Spec()
{
    TestCatalogue::Spec mp3;
    mp3.name = "MP3";
    mp3.ext = ".mp3";
    mp3.format = "mp3";
    mp3.vcodec = "";
    mp3.acodec = "libmp3lame";
    mp3.audioFormat = 1;
    mp3.id = 2;
    return mp3;
}

// A video profile whose output is 3D (layout 2).
inline TestCatalogue::Spec threeDSpec()
{
    TestCatalogue::Spec threeD;
    threeD.name = "3D";
    threeD.a3dOutput = 2;
    threeD.id = 3;
    return threeD;
}

// The list model reading its profiles from a test catalogue.
class TestVideoModel : public FfVideoModel
{
public:
    explicit TestVideoModel(TestCatalogue* catalogue) : m_catalogue(catalogue) {}
    FfProfileItem* profileByModelIndex(const QModelIndex& index) const override;
    QVariant profileData(const QModelIndex& index, int role) const override;
    QModelIndex defaultProfileIndex() const override { return m_catalogue->defaultIndex(); }
    bool isSameProfile(const QModelIndex& a, const QModelIndex& b) const override;

    static const char* allColumns[];

private:
    TestCatalogue* m_catalogue;
};

// A node of a given type, standing in for the disc entries.
class StandIn : public FfVideoModelItemContainer
{
public:
    StandIn(FfVideoModel* model, int type, const QString& name)
        : FfVideoModelItemContainer(model), m_type(type)
    {
        setName(name);
    }
    int itemType() const override { return m_type; }

private:
    int m_type;
};

// Probe results made by hand: streams of the given channel counts and codecs.
struct InfoSpec
{
    double duration = 10.5;
    bool video = true;
    int width = 640;
    int height = 480;
    int fpsNum = 25;
    int fpsDen = 1;
    QList<int> audioChannels{2};
    QStringList audioCodecs;
    int subtitles = 0;
};
std::unique_ptr<AVFileMediaInfo> makeInfo(const InfoSpec& spec = InfoSpec());

// A file entry for a real file, probed by the preview engine as the loader
// does; `entry` is initialised when given, else a new one. Not yet in the list.
FfVideoItem* probedEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                         FfVideoItem* entry = nullptr);

// A file entry as the loader makes it, not yet in the list.
FfVideoItem* makeEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                       const InfoSpec& spec = InfoSpec());

// A file entry made as above and put at the end of the list.
FfVideoItem* appendEntry(FfVideoModel* model, const QString& path, const QModelIndex& profile,
                         const InfoSpec& spec = InfoSpec());

// A clip of source with one segment per (start, end) cut, as the segment
// editor builds it, not yet in the list.
using Cuts = std::vector<std::pair<double, double>>;
FfTrimItem* makeClip(FfVideoModel* model, FfVideoModelItem* source, bool merged, const Cuts& cuts,
                     const QModelIndex& profile);

// The same clip put at the end of the list.
FfTrimItem* appendClip(FfVideoModel* model, FfVideoModelItem* source, bool merged, const Cuts& cuts,
                       const QModelIndex& profile);
