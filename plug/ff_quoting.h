#pragma once

// How an address or a path travels inside an engine command line.
//
// The modules write it between double quotes and the splitters cut at the
// next double quote, so the text itself must hold none; the line is also
// logged as one line. Inside the quotes '%' is written "%25", '"' is written
// "%22", and every byte below 0x20 and 0x7F is written "%XX" (two upper-case
// hex digits). Every other byte stands as it is, so an ordinary path reads the
// same encoded or not. The modules encode each quoted address and path; the
// engines decode each address and path argument after splitting.

#include <string>

namespace ff_quoting {

inline bool NeedsEscape(unsigned char c)
{
    return c == '%' || c == '"' || c < 0x20 || c == 0x7f;
}

inline std::string Encode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (NeedsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// False, with a reason naming `what` in *error, for a '%' that two hex digits
// do not follow, and for "%00": a path cannot hold a NUL, and one would cut
// the path short where the engine hands it on as a C string.
inline bool Decode(const char* what, const std::string& text, std::string* out, std::string* error)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) {
            if (error)
                *error = std::string(what) + " holds a malformed escape at byte " + std::to_string(i) +
                         " (a '%' must be followed by two hex digits naming a byte other than 0): " + text;
            return false;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    *out = std::move(decoded);
    return true;
}

} // namespace ff_quoting
