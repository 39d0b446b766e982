/*
 * Synthesises a test clip with ffmpeg's lavfi sources, so no input media is needed: a blue box
 * from x=160 covers half of a red frame.
 */
#include "BasicEditorSupport.h"

#include "MediaFixtures.h"

namespace BasicEditorSupport {

bool makeHalvesClip(const QString& path, double seconds)
{
    // Both sources take this text, so picture and sound get equal lengths; 30 gives "30".
    const QString length = QString::number(seconds);
    // ffmpeg's sine source peaks at 1/8 of full scale: -18 dBFS.
    return MediaFixtures::ffmpeg(
        {"-f", "lavfi", "-i",
         "color=c=red:s=320x240:r=25:d=" + length + ",drawbox=x=160:y=0:w=160:h=240:color=blue:t=fill", "-f",
         "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=" + length, "-c:v", "mpeg4", "-q:v",
         "2", "-c:a", "aac", "-b:a", "128k", "-shortest", path});
}

} // namespace BasicEditorSupport
