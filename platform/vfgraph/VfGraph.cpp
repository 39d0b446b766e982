/*
 * Turns a user's picture edit into one libavfilter graph string. build gathers the turning,
 * deinterlacing and colour filters that apply to the whole source picture, then has fit add crop,
 * scale and bars for the flat picture or for an eye's view. With a 3D output the picture is split
 * in two, the eyes are finished on their own chains and the pair is stacked again. Statements
 * numbers the inner labels and joins the chains, so the order of calls is the order of the text.
 * The size helpers convert between one picture and the full-size 3D frame.
 */
#include "VfGraph.h"

#include "FfHelper.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace {

// Frames of either engine never come near this; it bounds what a record can ask.
const int kMaxSide = 16384;

std::string num(long long v)
{
    return std::to_string(v);
}

std::string dec(double v)
{
    return VfGraph::decimal(v);
}

bool splitLayout(int mode)
{
    return mode >= 1 && mode <= 4;
}

bool sideBySide(int mode)
{
    return mode == 1 || mode == 2;
}

// The table follows the mode numbers: 10 gives arcg, 19 gives aybc. Null for other modes lets
// build use this as the test for an anaglyph output.
const char* anaglyph(int mode)
{
    static const char* const names[] = {"arcg", "arch", "arcc", "arcd", "agmg",
                                        "agmh", "agmc", "aybg", "aybh", "aybc"};
    return mode >= 10 && mode <= 19 ? names[mode - 10] : nullptr;
}

// Collects the graph's statements, separated by semicolons. Labels come from one counter, so none
// is handed out twice: with the prefix vf they run [vf0], [vf1] and on.
class Statements
{
public:
    explicit Statements(std::string prefix) : m_prefix(std::move(prefix)) {}

    std::string label() { return "[" + m_prefix + num(m_next++) + "]"; }

    // Writes one chain and returns the label it ends on, for the next chain to read. `from` and
    // `to` are pasted in as they are, so either may hold two labels in a row, as the split's
    // target does.
    std::string chain(const std::string& from, const std::vector<std::string>& filters,
                      const std::string& to = std::string())
    {
        const std::string target = to.empty() ? label() : to;
        std::string text = from;
        for (size_t i = 0; i < filters.size(); ++i)
            text += (i ? "," : "") + filters[i];
        // A chain needs a filter between its labels; null passes the picture through unchanged.
        if (filters.empty())
            text += "null";
        m_text += (m_text.empty() ? "" : ";") + text + target;
        return target;
    }

    void add(const std::string& statement) { m_text += (m_text.empty() ? "" : ";") + statement; }

    const std::string& text() const { return m_text; }

private:
    std::string m_prefix;
    std::string m_text;
    int m_next = 0;
};

struct Margins
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Crop, then scale and pad into w x h as the zoom mode says.
bool fit(const VfSource& s, Margins m, int zoom, int w, int h, double pixelRatio, std::vector<std::string>* f,
         std::string* error)
{
    // The margins of a packed view can be negative, because views() takes the other half's size
    // off them; such a margin cuts nothing.
    m.left = std::max(0, m.left);
    m.top = std::max(0, m.top);
    m.right = std::max(0, m.right);
    m.bottom = std::max(0, m.bottom);
    if (s.width - m.left - m.right < 2 || s.height - m.top - m.bottom < 2) {
        *error = "the crop leaves no picture";
        return false;
    }
    AVFileMediaInfo info{};
    info.width = s.width;
    info.height = s.height;
    info.sarNum = s.sarNum;
    info.sarDen = s.sarDen;
    CICrop crop{m.left, m.top, s.width - m.left - m.right, s.height - m.top - m.bottom};
    AVCropAndPad cp{};
    FfHelper::ParseCropAndZoom(&cp, &crop, zoom, &info, w, h, pixelRatio);
    const int cl = std::max(0, cp.cropLeft), ct = std::max(0, cp.cropTop);
    // The helper's crop is measured from the edges of the whole input picture, so it takes the
    // place of the caller's margins.
    const int cw = s.width - cl - std::max(0, cp.cropRight), ch = s.height - ct - std::max(0, cp.cropBottom);
    if (cw < 2 || ch < 2) {
        *error = "the crop leaves no picture";
        return false;
    }
    // Comparing sizes is enough: an offset above zero always makes the kept picture smaller too.
    if (cw != s.width || ch != s.height)
        f->push_back("crop=w=" + num(cw) + ":h=" + num(ch) + ":x=" + num(cl) + ":y=" + num(ct));
    const int pl = std::max(0, cp.padLeft), pr = std::max(0, cp.padRight);
    const int pt = std::max(0, cp.padTop), pb = std::max(0, cp.padBottom);
    // Bars that would leave a pixel or less are dropped, and the picture is stretched over the
    // whole frame instead.
    if (pl + pr >= w - 1 || pt + pb >= h - 1) {
        f->push_back("scale=" + num(w) + ":" + num(h));
        return true;
    }
    // With a 1280x720 target and bars of 160 left and right, this scales to 960x720 and the pad
    // puts it at x=160.
    f->push_back("scale=" + num(w - pl - pr) + ":" + num(h - pt - pb));
    if (pl || pr || pt || pb)
        f->push_back("pad=w=" + num(w) + ":h=" + num(h) + ":x=" + num(pl) + ":y=" + num(pt) + ":color=black");
    return true;
}

// One view of a packed 3D source: its place in the frame, its shape and the
// crop margins that fall inside it.
struct View
{
    VfSource shape;
    int x = 0, y = 0;
    Margins margins;
};

void views(const VfEdit& e, const VfSource& s, View* first, View* second)
{
    View v;
    v.shape = s;
    v.margins = {e.cropLeft, e.cropTop, e.cropRight, e.cropBottom};
    if (sideBySide(e.in3D)) {
        v.shape.width = s.width / 2;
        // cropRight counts from the right edge of the whole frame. In a frame 1920 wide, a margin
        // of 970 becomes 10 inside the first view's 960.
        v.margins.right -= s.width - v.shape.width;
    } else {
        v.shape.height = s.height / 2;
        v.margins.bottom -= s.height - v.shape.height;
    }
    // A half layout squeezes its views, so their pixels count as twice as wide (2) or twice as
    // tall (4).
    if (e.in3D == 2)
        v.shape.sarNum *= 2;
    else if (e.in3D == 4)
        v.shape.sarDen *= 2;
    else if (e.sdarW > 0 && e.sdarH > 0 && v.shape.width > 0 && v.shape.height > 0) {
        // Pixel aspect is display aspect divided by the size ratio: 16:9 on a 1920x1080 view gives
        // 17280:17280, square pixels.
        v.shape.sarNum = e.sdarW * v.shape.height;
        v.shape.sarDen = e.sdarH * v.shape.width;
    }
    *first = v;
    *second = v;
    if (sideBySide(e.in3D))
        second->x = v.shape.width;
    else
        second->y = v.shape.height;
    // Only the positions change places; both views have the same shape and margins.
    if (e.swap)
        std::swap(first->x, second->x), std::swap(first->y, second->y);
}

std::string viewCrop(const View& v)
{
    return "crop=w=" + num(v.shape.width) + ":h=" + num(v.shape.height) + ":x=" + num(v.x) + ":y=" + num(v.y);
}

} // namespace

void VfGraph::frameSize(int out3D, int width, int height, int* frameWidth, int* frameHeight)
{
    *frameWidth = out3D == 1 ? width * 2 : width;
    *frameHeight = out3D == 3 ? height * 2 : height;
}

// Halving drops an odd pixel: a frame 1921 wide gives 960, which frameSize turns back into 1920.
void VfGraph::outputSize(int out3D, int frameWidth, int frameHeight, int* width, int* height)
{
    *width = out3D == 1 ? frameWidth / 2 : frameWidth;
    *height = out3D == 3 ? frameHeight / 2 : frameHeight;
}

// Scales the aspect in place: 16:9 becomes 32:9 side by side and 16:18 one above the other.
void VfGraph::frameAspect(int out3D, long long* num, long long* den)
{
    if (out3D == 1)
        *num *= 2;
    else if (out3D == 3)
        *den *= 2;
}

// Four digits after the point, so finer steps are lost: 1/3 is written 0.3333.
std::string VfGraph::decimal(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    return std::string(buf, r.ptr);
}

const char* VfGraph::deinterlaceFilter()
{
    return "kerndeint";
}

// *text is assigned only at the end, so a false return leaves it untouched and sets *error.
bool VfGraph::build(const VfEdit& e, const VfSource& source, int width, int height, double pixelRatio,
                    const Labels& labels, std::string* text, std::string* error)
{
    if (source.width < 2 || source.height < 2 || width < 2 || height < 2 || width > kMaxSide ||
        height > kMaxSide) {
        *error = "no picture size to work with";
        return false;
    }
    if (pixelRatio <= 0)
        pixelRatio = 1.0;
    VfSource src = source;
    if (src.sarNum <= 0 || src.sarDen <= 0)
        src.sarNum = src.sarDen = 1;

    Statements g(labels.prefix);
    std::vector<std::string> pre;
    // Upright first, as the ffmpeg program turns its inputs.
    if (src.rotation == 90 || src.rotation == 270) {
        pre.push_back(src.rotation == 90 ? "transpose=clock" : "transpose=cclock");
        // A quarter turn swaps the sides and the pixel shape, so the crop margins below apply to
        // the upright picture.
        std::swap(src.width, src.height);
        std::swap(src.sarNum, src.sarDen);
    } else if (src.rotation == 180) {
        pre.push_back("hflip");
        pre.push_back("vflip");
    }
    if (e.deinterlace)
        pre.push_back(deinterlaceFilter());
    // Before any crop and scale, so that the black of letterbox bars and of
    // the 3D depth shift stays black.
    if (e.brightness || e.contrast || e.saturation) {
        // Zero is neutral for all three: brightness becomes an offset of -1 to 1, the others
        // factors from 0 to 2.
        const double b = std::clamp(e.brightness, -100, 100) / 100.0;
        const double c = 1.0 + std::clamp(e.contrast, -100, 100) / 100.0;
        const double s = 1.0 + std::clamp(e.saturation, -100, 100) / 100.0;
        pre.push_back("eq=brightness=" + dec(b) + ":contrast=" + dec(c) + ":saturation=" + dec(s));
    }
    // -100 .. 100 turns the colour wheel once around.
    if (e.hue)
        pre.push_back("hue=h=" + dec(std::clamp(e.hue, -100, 100) * 1.8));

    // An output mode that is neither a split layout nor an anaglyph is treated as flat.
    const int out = splitLayout(e.out3D) || anaglyph(e.out3D) ? e.out3D : 0;
    const bool packed = splitLayout(e.in3D);
    // The main picture runs from `from` through `f`.
    std::string from = labels.in;
    std::vector<std::string> f = pre;
    if (out == 0) {
        if (packed) {
            // A 3D source made flat keeps one view.
            View first, second;
            views(e, src, &first, &second);
            // The view is cut out before fit adds its crop, whose margins count from the view's
            // edges. With swap set, this is the other half.
            f.push_back(viewCrop(first));
            if (!fit(first.shape, first.margins, e.zoom, width, height, pixelRatio, &f, error))
                return false;
        } else if (!fit(src, {e.cropLeft, e.cropTop, e.cropRight, e.cropBottom}, e.zoom, width, height,
                        pixelRatio, &f, error)) {
            return false;
        }
    } else {
        int eyeW = width, eyeH = height;
        double eyeRatio = pixelRatio;
        if (out == 2) {
            // In a half layout both eyes share the output's size: 1920 wide leaves 960 each, with
            // pixels twice as wide to keep the shape.
            eyeW = width / 2;
            eyeRatio *= 2;
        } else if (out == 4) {
            eyeH = height / 2;
            eyeRatio /= 2;
        }
        if (eyeW < 2 || eyeH < 2) {
            *error = "the output is too small for two views";
            return false;
        }
        // These two labels name the split's outputs; the chains that follow replace them with the
        // label each eye ends on.
        std::string left = g.label(), right = g.label();
        if (packed) {
            View first, second;
            views(e, src, &first, &second);
            std::vector<std::string> lf{viewCrop(first)}, rf{viewCrop(second)};
            if (!fit(first.shape, first.margins, e.zoom, eyeW, eyeH, eyeRatio, &lf, error) ||
                !fit(second.shape, second.margins, e.zoom, eyeW, eyeH, eyeRatio, &rf, error))
                return false;
            f.push_back("split");
            g.chain(from, f, left + right);
            left = g.chain(left, lf);
            right = g.chain(right, rf);
        } else {
            // A flat source: both eyes see the same picture.
            if (!fit(src, {e.cropLeft, e.cropTop, e.cropRight, e.cropBottom}, e.zoom, eyeW, eyeH, eyeRatio,
                     &f, error))
                return false;
            f.push_back("split");
            g.chain(from, f, left + right);
        }
        // Depth moves the right eye's picture to the right, behind the screen.
        const int depth = std::clamp(e.depth, 0, 50);
        // Even, and at least 2 once depth is set: an eye 1920 wide at depth 50 moves by 240.
        const int shift = depth > 0 ? std::max(2, (eyeW * depth / 400) & ~1) : 0;
        // What is cropped on the right is padded on the left, so both eyes keep the same size for
        // stacking. An eye too narrow for the shift stays in place.
        if (shift > 0 && shift < eyeW - 2)
            right = g.chain(right, {"crop=w=iw-" + num(shift) + ":h=ih:x=0:y=0",
                                    "pad=w=iw+" + num(shift) + ":h=ih:x=" + num(shift) + ":y=0:color=black"});
        from = left + right;
        // Anaglyphs are stacked side by side as well, since sbsl reads the left eye from the left
        // half.
        f = {out == 3 || out == 4 ? "vstack" : "hstack"};
        // The anaglyph filter also takes BGR, where its colours come out
        // swapped: it is handed RGB whatever follows it.
        if (const char* colours = anaglyph(out)) {
            f.push_back("format=rgb24");
            f.push_back(std::string("stereo3d=sbsl:") + colours);
        }
    }

    // scale adjusts the pixel aspect to keep the display shape, so it is set back to square here.
    f.push_back("setsar=1");
    // A watermark with no size or too large a one is left out without an error.
    const bool mark = e.watermark && e.wmW > 0 && e.wmH > 0 && e.wmW <= kMaxSide && e.wmH <= kMaxSide;
    if (!mark) {
        g.chain(from, f, labels.out);
    } else {
        const std::string main = g.chain(from, f);
        const double alpha = std::clamp(100 - e.wmTrans, 0, 100) / 100.0;
        // rgba gives the picture the alpha channel that aa scales: wmTrans 30 gives 0.7000.
        const std::string picture = g.chain(labels.wm, {"scale=" + num(e.wmW) + ":" + num(e.wmH),
                                                        "format=rgba", "colorchannelmixer=aa=" + dec(alpha)});
        // The picture is one frame; the overlay repeats it to the end.
        g.add(main + picture + "overlay=x=" + num(e.wmX) + ":y=" + num(e.wmY) + ":eof_action=repeat" +
              labels.out);
    }
    *text = g.text();
    return true;
}
