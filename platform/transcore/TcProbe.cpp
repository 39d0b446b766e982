#include "TcProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

bool TcProbe::PathOf(const std::string& address, std::string* path, std::string* error)
{
    static const char* const kFiles[] = {"ufile:", "file:"};
    for (const char* prefix : kFiles) {
        const std::string p(prefix);
        if (address.compare(0, p.size(), p) == 0) {
            *path = address.substr(p.size());
            return !path->empty() || (*error = "empty address", false);
        }
    }
    static const char* const kOthers[] = {"udvd:", "ubd:", "ubf:", "dvd:", "bd:", "bf:", "apple:"};
    for (const char* prefix : kOthers) {
        if (address.compare(0, std::string(prefix).size(), prefix) == 0) {
            *error = "cannot open \"" + address + "\": the conversion program reads only files";
            return false;
        }
    }
    if (address.empty()) {
        *error = "empty address";
        return false;
    }
    *path = address;
    return true;
}

bool TcProbe::Probe(const std::string& path, TcFileInfo* info, std::string* error)
{
    AVFormatContext* fmt = nullptr;
    int rc = avformat_open_input(&fmt, path.c_str(), nullptr, nullptr);
    if (rc >= 0)
        rc = avformat_find_stream_info(fmt, nullptr);
    if (rc < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        *error = "cannot open \"" + path + "\": " + text;
        avformat_close_input(&fmt);
        return false;
    }
    *info = TcFileInfo();
    info->duration = fmt->duration > 0 ? fmt->duration / static_cast<double>(AV_TIME_BASE) : 0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVCodecParameters* par = fmt->streams[i]->codecpar;
        TcStreamInfo s;
        s.codec = avcodec_get_name(par->codec_id);
        switch (par->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            s.type = 'v';
            s.width = par->width;
            s.height = par->height;
            s.sarNum = par->sample_aspect_ratio.num;
            s.sarDen = par->sample_aspect_ratio.den;
            break;
        case AVMEDIA_TYPE_AUDIO:
            s.type = 'a';
            break;
        case AVMEDIA_TYPE_SUBTITLE: {
            s.type = 's';
            const AVCodecDescriptor* d = avcodec_descriptor_get(par->codec_id);
            s.bitmapSubtitle = d && (d->props & AV_CODEC_PROP_BITMAP_SUB);
            break;
        }
        default:
            break;
        }
        info->streams.push_back(s);
    }
    avformat_close_input(&fmt);
    return true;
}
