/*
 * Enciphers one text file with DES and writes the result under the second file name given. Control
 * runs straight down: arguments, key length, input checks, zero padding, encryption in place,
 * output. A bad command line or short key exits with 2, a failure in the files or the cipher with
 * 1. The result takes its final name only once it has been written in full under a temporary one.
 */
#include "DES.h"
#include "ProductKey.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Usage: vc-encipher [--key KEY] <plain file> <output .info file>
// The reader stops at the first zero byte after deciphering, so the text is
// padded with zeros and must hold none itself.
int main(int argc, char** argv)
{
    std::string key = ProductKey::kBuiltin;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        // A --key that comes last has no value to take, so it counts as a file name.
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
            key = argv[++i];
        else
            files.push_back(argv[i]);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: vc-encipher [--key KEY] <plain file> <output file>\n");
        return 2;
    }
    if (key.size() < DES::KeyLength) {
        std::fprintf(stderr, "vc-encipher: the key must have at least %zu bytes\n", DES::KeyLength);
        return 2;
    }
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vc-encipher: cannot read %s\n", files[0].c_str());
        return 1;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.empty() || std::memchr(data.data(), 0, data.size())) {
        std::fprintf(stderr, "vc-encipher: %s is empty or holds a zero byte\n", files[0].c_str());
        return 1;
    }
    // Rounds up to whole blocks: with 8-byte blocks, 13 bytes become 16 and 16 stay 16.
    data.resize((data.size() + DES::BlockSize - 1) / DES::BlockSize * DES::BlockSize, 0);
    DES des;
    // The length is passed in blocks, not bytes.
    if (!des.encrypt(key, data.data(), static_cast<long>(data.size() / DES::BlockSize))) {
        std::fprintf(stderr, "vc-encipher: enciphering failed\n");
        return 1;
    }
    const std::string tmp = files[1] + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // A failed open or write leaves the stream in error, so this one test catches those too.
        if (!out.flush()) {
            std::fprintf(stderr, "vc-encipher: cannot write %s\n", tmp.c_str());
            std::remove(tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), files[1].c_str()) != 0) {
        std::fprintf(stderr, "vc-encipher: cannot write %s\n", files[1].c_str());
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
