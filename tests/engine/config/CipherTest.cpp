#include <gtest/gtest.h>

#include "quillora/Cipher.h"

namespace quillora::engine {
namespace {

TEST(CipherTest, WholeWordsOfHexadecimalAndRoundTrip) {
    struct Case {
        std::u16string plain;
        std::size_t digits;
    };
    const Case cases[] = {
        {u"abcd", 16},                              // 5 bytes: two words
        {u"abcdefghijklm", 32},                     // 14 bytes: four words
        {u"3f9c2b7e4a1d4e8b9c6f0a2d5e7b1c4a", 72},  // 33 bytes: nine words
        {u"密码 & pass", 32},                       // UTF-8 bytes, not characters
    };
    for (const Case& c : cases) {
        std::u16string hex;
        ASSERT_TRUE(EncryptToHex(c.plain, hex));
        EXPECT_EQ(hex.size(), c.digits);
        EXPECT_EQ(hex.find_first_not_of(u"0123456789ABCDEF"), std::u16string::npos) << hex.size();
        std::u16string plain;
        ASSERT_TRUE(DecryptFromHex(hex, plain));
        EXPECT_EQ(plain, c.plain);
    }
}

TEST(CipherTest, InputBelowItsLimitsFails) {
    std::u16string out = u"previous";
    EXPECT_FALSE(EncryptToHex(u"abc", out));
    EXPECT_EQ(out, u"");
    const std::u16string_view badHex[] = {u"", u"00112233445566", u"001122334455667788",
                                          u"0011223344556677G0112233"};
    for (std::u16string_view hex : badHex) {
        out = u"previous";
        EXPECT_FALSE(DecryptFromHex(hex, out));
        EXPECT_EQ(out, u"");
    }
}

TEST(CipherTest, FollowsThePublishedBlockCipherAndTheKeySetting) {
    const CipherKey original = GetCipherKey();
    // All-zero key and block: the published XXTEA vector 053704AB 575D8C80, little endian.
    SetCipherKey({0, 0, 0, 0});
    std::u16string hex;
    ASSERT_TRUE(EncryptToHex(std::u16string(4, u'\0'), hex));
    EXPECT_EQ(hex, u"AB043705808C5D57");
    ASSERT_TRUE(EncryptToHex(u"secret", hex));
    SetCipherKey(original);
    std::u16string plain;
    DecryptFromHex(hex, plain);
    EXPECT_NE(plain, u"secret");
}

}  // namespace
}  // namespace quillora::engine
