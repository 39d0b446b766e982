#pragma once

#include "I_FfDVDInfo.h"
#include "plug_auto_ptr.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

// The Qt side of one DVD information engine object. Queries run on the DVD
// loader thread; construction, releaseSrc and destruction on the GUI thread.
// The cancel flag and the bridge that receives menu progress are shared by
// every bridge of the process.
class QFFDVDInfoWrapper : public QObject
{
    Q_OBJECT

public:
    explicit QFFDVDInfoWrapper(QObject* parent = nullptr);
    ~QFFDVDInfoWrapper() override;

    // A DVD folder, disc device or image. Backslashes count as separators
    // only when the path does not exist as written.
    bool loadDVD(const QString& path);
    void releaseSrc();

    // Each query answers as the engine does; without an engine object (after
    // releaseSrc) it answers as with no DVD open.

    int set_parse_mode(int mode);
    int get_parse_mode();
    bool load_ifo(int titleSet);
    int get_title_num();
    int get_title_id(int title);
    double get_title_time(int title);
    int get_title_parts_num(int title);
    double get_title_part_time(int title, int part);
    bool get_video_info(dvd_video_info_s* info);
    int get_audio_stream_cnt(int title);
    bool get_audio_stream_info(int title, int stream, dvd_audio_info_s* info);
    int get_subp_stream_cnt(int title);
    bool get_subp_stream_info(int title, int stream, dvd_subtitle_info_s* info);

    // Callbacks of the engine: non-zero once the user cancelled; non-zero
    // while the menu parse may go on.
    static int isUserCancelAddDVD();
    static int paserDVDMenu(int nCur, int nTotal);

    // The path handed to the engine for a path given by the user.
    static QString enginePath(const QString& path);

public slots:
    void userCanceled();
    void setUserCanceled(bool bUserCanceled);
    void PaserMenu(int nCur, int nTotal);

signals:
    void displayDVDMenu(int nCur, int nTotal);

private:
    plug_auto_ptr<I_FfDVDInfo> m_engine;

    static std::recursive_mutex s_thisLock;
    static QFFDVDInfoWrapper* m_pThis;
    static std::atomic<bool> m_bUserCanceled;
};
