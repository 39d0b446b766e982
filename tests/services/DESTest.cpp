/*
 * Checks the DES class against fixed answers and then against its own inverse, including the
 * padded forms and the arguments it must refuse. Data is enciphered and deciphered in place, so a
 * test keeps a copy or a constant of the plain bytes to compare with. The helpers turn hex text
 * and byte arrays into the key view and the writable pointer that the calls take.
 */
#include "DES.h"
#include "ProductKey.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <string>

namespace {

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

// Carries the size explicitly, so a key with zero bytes keeps its full length: 3000000000000000
// has seven of them. The view borrows the array's memory and must not outlive it.
std::string_view view(const QByteArray& b)
{
    return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
}

// The non-const data() detaches a shared array first, so writing through this pointer leaves a
// copy taken earlier unchanged.
unsigned char* bytes(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

struct Vector
{
    const char* key;
    const char* plain;
    const char* cipher;
};

} // namespace

TEST(DESTest, MatchesPublishedVectorsBothWays)
{
    const Vector vectors[] = {
        {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
        {"0101010101010101", "0000000000000000", "8CA64DE9C1B123A7"},
        {"FEFEFEFEFEFEFEFE", "FFFFFFFFFFFFFFFF", "7359B2163E4EDC58"},
        {"3000000000000000", "1000000000000001", "958E6E627A05557B"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
    };
    for (const Vector& v : vectors) {
        const QByteArray key = hex(v.key);
        QByteArray block = hex(v.plain);
        DES des;
        ASSERT_TRUE(des.encrypt(view(key), bytes(block), 1)) << v.key;
        EXPECT_EQ(block.toHex().toUpper(), QByteArray(v.cipher)) << v.key;
        // Continues on the enciphered block with the same object, so the key setup must also serve
        // the opposite direction.
        ASSERT_TRUE(des.decrypt(view(key), bytes(block), 1));
        EXPECT_EQ(block.toHex().toUpper(), QByteArray(v.plain)) << v.key;
    }
}

TEST(DESTest, RoundTripsManyBlocksInPlaceInECBOrder)
{
    QByteArray data;
    // The char keeps the low byte of i * 7, so i = 37 gives 259 and stores 3. No value repeats
    // within the 64 bytes, which makes all eight blocks differ.
    for (int i = 0; i < 64; ++i)
        data.append(char(i * 7));
    const QByteArray original = data;
    DES des;
    // The last argument counts blocks, not bytes: 8 stands for the 64 bytes of data.
    ASSERT_TRUE(des.encrypt(ProductKey::kBuiltin, bytes(data), 8));
    EXPECT_NE(data, original);
    // ECB: equal blocks encipher equally, each block alone.
    QByteArray first = original.left(8);
    ASSERT_TRUE(des.encrypt(ProductKey::kBuiltin, bytes(first), 1));
    EXPECT_EQ(data.left(8), first);
    ASSERT_TRUE(des.decrypt(ProductKey::kBuiltin, bytes(data), 8));
    EXPECT_EQ(data, original);
}

TEST(DESTest, OnlyTheFirstEightKeyBytesWithoutParityCount)
{
    const QByteArray plain("abcdefgh");
    auto encipher = [&](const QByteArray& key) {
        QByteArray b = plain;
        DES des;
        // EXPECT is needed here because ASSERT returns without a value, which a lambda returning a
        // QByteArray cannot do.
        EXPECT_TRUE(des.encrypt(view(key), bytes(b), 1));
        return b;
    };
    const QByteArray reference = encipher("ABCDEFGH");
    EXPECT_EQ(encipher("ABCDEFGHIJKLMNOP"), reference);
    QByteArray parity("ABCDEFGH");
    // Flips the lowest bit of each key byte, the parity bit that DES ignores: 'A' 0x41 becomes
    // 0x40.
    for (char& c : parity)
        c ^= 1;
    EXPECT_EQ(encipher(parity), reference);
    // 'H' is 0x48 and 'J' is 0x4A, so they differ in a bit that counts. 'I', 0x49, would differ in
    // parity alone.
    EXPECT_NE(encipher("ABCDEFGJ"), reference);
}

TEST(DESTest, RefusesShortKeysEmptyAndNullBuffers)
{
    QByteArray data("12345678");
    const QByteArray original = data;
    DES des;
    EXPECT_FALSE(des.decrypt("", bytes(data), 1));
    EXPECT_FALSE(des.decrypt("1234567", bytes(data), 1));
    EXPECT_FALSE(des.encrypt("1234567", bytes(data), 1));
    EXPECT_FALSE(des.decrypt(ProductKey::kBuiltin, bytes(data), 0));
    EXPECT_FALSE(des.decrypt(ProductKey::kBuiltin, nullptr, 1));
    EXPECT_FALSE(des.encrypt(ProductKey::kBuiltin, bytes(data), -1));
    // One comparison at the end covers the refused calls above that were given this buffer.
    EXPECT_EQ(data, original);
}

TEST(DESTest, PaddedFormsAddOneToEightBytesAndRecoverTheLength)
{
    for (int length : {1, 7, 8, 9, 16, 23}) {
        QByteArray data(length, 'q');
        data[length - 1] = 'z';
        const QByteArray original = data;
        // Padding takes at least one byte, so 7 bytes need one block, 8 need two and 23 need
        // three. The buffer must have this size before yencrypt is called with the unpadded
        // length.
        const int count = length / 8 + 1;
        data.resize(count * 8);
        DES des;
        ASSERT_TRUE(des.yencrypt(ProductKey::kBuiltin, bytes(data), length)) << length;
        long plainLength = -1;
        ASSERT_TRUE(des.ydecrypt(ProductKey::kBuiltin, bytes(data), count, &plainLength)) << length;
        EXPECT_EQ(plainLength, length);
        EXPECT_EQ(data.left(length), original);
        if (length % 8 == 0) {
            DES again;
            QByteArray padded = original + QByteArray(8, '\0');
            ASSERT_TRUE(again.yencrypt(ProductKey::kBuiltin, bytes(padded), length));
            // Plain decrypt leaves the padding visible. After a full last block it is eight bytes
            // of the complement of the last data byte: 'z' 0x7A gives 0x85.
            ASSERT_TRUE(again.decrypt(ProductKey::kBuiltin, bytes(padded), count));
            EXPECT_EQ(padded.mid(length), QByteArray(8, char(~'z')));
        }
    }
    // A block that is all one byte carries no length.
    QByteArray same(8, 'a');
    DES des;
    ASSERT_TRUE(des.encrypt(ProductKey::kBuiltin, bytes(same), 1));
    long plainLength = -1;
    EXPECT_FALSE(des.ydecrypt(ProductKey::kBuiltin, bytes(same), 1, &plainLength));
    EXPECT_FALSE(des.yencrypt(ProductKey::kBuiltin, nullptr, 3));
}
