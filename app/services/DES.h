#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// FIPS 46 DES in electronic-codebook mode over whole 8-byte blocks, in place.
// Only the first 8 key bytes count; a key shorter than that is refused.
class DES
{
public:
    enum Mode
    {
        Encrypt = 0,
        Decrypt = 1
    };

    static constexpr std::size_t KeyLength = 8;
    static constexpr std::size_t BlockSize = 8;

    bool deskey(std::string_view key, Mode mode);
    void des(const unsigned char* in, unsigned char* out, long count) const;

    bool encrypt(std::string_view key, unsigned char* data, long count);
    bool decrypt(std::string_view key, unsigned char* data, long count);

    // Padded forms: 1 to 8 filler bytes, each the complement of the last data
    // byte. yencrypt needs room for length / 8 + 1 blocks.
    bool yencrypt(std::string_view key, unsigned char* data, long length);
    bool ydecrypt(std::string_view key, unsigned char* data, long count, long* plainLength = nullptr);

private:
    static void scrunch(const unsigned char* in, std::uint32_t* out);
    static void unscrun(const std::uint32_t* in, unsigned char* out);
    void desfunc(std::uint32_t* block) const;
    void des_block(const unsigned char* in, unsigned char* out) const;

    std::uint64_t m_subkeys[16] = {};
    bool m_ready = false;
};
