/*
 * Checks the crypto, hashing, Base64 and GUID helpers against fixed expected values, round trips
 * and bad input. AES calls return a result with an ok flag, a value and an error; the string form
 * carries the cipher bytes as Base64, which is why bad cipher text is made here by decoding good
 * text, changing it and encoding it again. Decryption must report failure through that result, and
 * the error must not repeat the key or IV.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Base64.h"
#include "platform/text/Crypto.h"
#include "platform/text/Guid.h"
#include "platform/text/MD5.h"

using namespace Platform;

namespace {
const std::string kKey24 = "abcdefghijklmnopqrstuvwx";  // 24 bytes: AES-192
const std::string kIv = "1234567890123456";

// Reads two digits per byte. The bound i + 1 < size drops an odd last digit and handles the empty
// string without wrapping below zero; std::stoi throws when a pair does not start with a hex
// digit.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}
}  // namespace

TEST(CryptoTest, AesCbcMatchesPublishedVectorAndRoundTrips) {
    // NIST SP 800-38A, CBC-AES192, first block; our PKCS7 form adds one padding block.
    auto r = Crypto::EncryptBytes(FromHex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"),
                                  FromHex("000102030405060708090a0b0c0d0e0f"),
                                  FromHex("6bc1bee22e409f96e93d7e117393172a"));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.value.size(), 32u);
    // Only the first block is compared: the second holds nothing but padding, which the published
    // vector does not have.
    EXPECT_EQ(r.value.substr(0, 16), FromHex("4f021db243bc633d7178183a9fa071e8"));

    for (const std::string& text : {std::string(), std::string("0.01"), std::string(16, 'x'),
                                    std::string("h\xC3\xA9llo \xE2\x82\xAC")}) {
        auto enc = Crypto::EncryptString(kKey24, kIv, text);
        ASSERT_TRUE(enc.ok);
        // Padding is added even to whole blocks: 4 bytes give (0 + 1) * 16 = 16, and 16 bytes give
        // (1 + 1) * 16 = 32. Base64 then turns 32 bytes into 34 / 3 * 4 = 44 characters.
        const size_t cipherBytes = (text.size() / 16 + 1) * 16;
        EXPECT_EQ(enc.value.size(), (cipherBytes + 2) / 3 * 4);
        auto dec = Crypto::DecryptString(kKey24, kIv, enc.value);
        ASSERT_TRUE(dec.ok) << dec.error;
        EXPECT_EQ(dec.value, text);
        // Deterministic: the same inputs always give the same text.
        EXPECT_EQ(Crypto::EncryptString(kKey24, kIv, text).value, enc.value);
    }
    auto empty = Crypto::EncryptString(kKey24, kIv, "");
    EXPECT_EQ(empty.value.size(), 24u);
    // 16 bytes are five groups of three and one byte over, so the last four characters end in two
    // padding signs.
    EXPECT_EQ(empty.value.substr(22), "==");
}

TEST(CryptoTest, FailuresAreErrorResultsWithoutSecrets) {
    const auto good = Crypto::EncryptString(kKey24, kIv, "42").value;
    std::string tampered = Base64::Decode(good).value();
    // "42" fits in one block, so changing any cipher byte scrambles the whole decrypted block,
    // padding included.
    tampered.back() = static_cast<char>(tampered.back() ^ 0x5A);
    struct Case {
        const char* name;
        std::string key, iv, text;
    } cases[] = {
        {"wrong key length", "short", kIv, good},
        {"wrong IV length", kKey24, "123", good},
        {"not base64", kKey24, kIv, "@@@@"},
        {"not whole blocks", kKey24, kIv, Base64::Encode("abc")},
        {"empty cipher text", kKey24, kIv, ""},
        {"bad padding", kKey24, kIv, Base64::Encode(tampered)},
        {"wrong key", "ABCDEFGHIJKLMNOPQRSTUVWX", kIv, good},
    };
    for (const auto& c : cases) {
        auto r = Crypto::DecryptString(c.key, c.iv, c.text);
        // A wrong key can by chance produce valid padding; then the text must still differ.
        if (r.ok) {
            EXPECT_NE(r.value, "42") << c.name;
            continue;
        }
        EXPECT_FALSE(r.error.empty()) << c.name;
        // For the first case the key is "short", so the error for a wrong key length may not
        // contain that word either.
        EXPECT_EQ(r.error.find(c.key), std::string::npos) << c.name;
        EXPECT_EQ(r.error.find(kIv), std::string::npos) << c.name;
    }
    EXPECT_FALSE(Crypto::EncryptString("0123456789", kIv, "x").ok);
}

TEST(CryptoTest, Base64IsStandardAndStrict) {
    // The last vector reaches the slash of the standard alphabet, which the URL form of Base64
    // replaces.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded).value_or("<none>"), plain);
    }
    // "Zh==" has the right shape but sets bits that belong to no byte: h is 33, binary 100001, and
    // its low four bits must be zero.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm=v", "Zm9v\n", "Zh==", "Zm9-", "=Zm9", "Zg==Zg=="}) {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

TEST(CryptoTest, DigestsAndGuids) {
    EXPECT_EQ(MD5::Hex("moorvale"), "5e0f4103d1d418d112b130a0092e8bc1");
    EXPECT_EQ(MD5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The derived key comes back as raw bytes, so the expected hex is converted first.
    EXPECT_EQ(Crypto::Pbkdf2Sha256("password", "salt", 1, 32),
              FromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_NE(Crypto::Pbkdf2Sha256("password", "salt", 2, 32),
              Crypto::Pbkdf2Sha256("password", "salt", 1, 32));
    EXPECT_TRUE(Crypto::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(Crypto::ConstantTimeEquals("abc", "ab"));

    const auto a = Guid::NewGuid();
    const auto b = Guid::NewGuid();
    EXPECT_TRUE(Guid::IsGuidText(a)) << a;
    EXPECT_NE(a, b);
    // In the 8-4-4-4-12 layout, index 14 opens the third group and holds the version; index 19
    // opens the fourth and holds the variant, whose top bits 10 allow only 8, 9, a or b.
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    // The layout, version and variant are all right here; only the capital letters make it fail.
    EXPECT_FALSE(Guid::IsGuidText("ABCDEF00-0000-4000-8000-000000000000"));
    EXPECT_EQ(Guid::RandomHex(16).size(), 32u);
}
