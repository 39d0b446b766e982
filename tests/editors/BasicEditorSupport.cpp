#include "BasicEditorSupport.h"

#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QRegularExpression>

#include <cmath>

namespace BasicEditorSupport {

bool makeHalvesClip(const QString& path, double seconds)
{
    const QString length = QString::number(seconds);
    // ffmpeg's sine source peaks at 1/8 of full scale: -18 dBFS.
    return MediaFixtures::ffmpeg(
        {"-f", "lavfi", "-i",
         "color=c=red:s=320x240:r=25:d=" + length + ",drawbox=x=160:y=0:w=160:h=240:color=blue:t=fill", "-f",
         "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + length + ",pan=stereo|c0=c0|c1=c0",
         "-c:v", "mpeg4", "-q:v", "2", "-c:a", "aac", "-b:a", "128k", "-shortest", path});
}

double meanVolume(const QString& path)
{
    QString out;
    TestEnv::run(VC_FFMPEG_PROGRAM,
                 {"-hide_banner", "-nostats", "-i", path, "-af", "volumedetect", "-f", "null", "-"}, &out);
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

} // namespace BasicEditorSupport
