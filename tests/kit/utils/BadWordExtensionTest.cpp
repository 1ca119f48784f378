/*
 * Checks the word filter and the character checks of BadWordExtension. Init turns a word list into
 * patterns kept in static state, which FilterBadwords uses to replace matches with the censor text
 * and IsContainBadwords to report them. The character set checks are called without any list.
 */
#include <gtest/gtest.h>

#include "kit/utils/BadWordExtension.h"

using Dask::Utils::BadWordExtension;

namespace {
// The list is static, so it is cleared before each test against leftovers and after it so that
// none is passed on.
struct BadWordTest : ::testing::Test {
    void SetUp() override { BadWordExtension::Reset(); }
    void TearDown() override { BadWordExtension::Reset(); }
};
}  // namespace

TEST_F(BadWordTest, ConstantsHaveTheirExactLengths) {
    EXPECT_EQ(BadWordExtension::PatternTemplate.size(), 35u);
    EXPECT_EQ(BadWordExtension::SpecialCharacters.size(), 32u);
    // 200 characters, counted as characters rather than bytes.
    size_t chars = 0;
    // In UTF-8 the continuation bytes have 10 as their top two bits. Skipping them counts each
    // character once: the three bytes E1 BB 85 count only for E1.
    for (unsigned char c : BadWordExtension::ACCEPT_CHARS())
        if ((c & 0xC0) != 0x80) ++chars;
    EXPECT_EQ(chars, 200u);
}

TEST_F(BadWordTest, FiltersTheWordWithPunctuationBetweenItsLetters) {
    BadWordExtension::Init(std::vector<std::string>{"bad"});
    struct Case {
        const char* in;
        const char* out;
    };
    // Case is ignored. Punctuation after the last letter is swallowed, as the "!" shows, but a
    // space is kept. A match may begin a longer word, as in "badge", but not start in the middle
    // of one, as in "abad".
    const Case cases[] = {
        {"Bad day", "*beep* day"}, {"b.a.d!", "*beep*"},      {"badge", "*beep*ge"},
        {"abad", "abad"},          {"so b-a_d", "so *beep*"}, {"good", "good"},
    };
    for (const Case& c : cases) EXPECT_EQ(BadWordExtension::FilterBadwords(c.in), c.out) << c.in;
    EXPECT_TRUE(BadWordExtension::IsContainBadwords("B.A.D"));
    EXPECT_FALSE(BadWordExtension::IsContainBadwords("abad"));
}

TEST_F(BadWordTest, WordsWithPatternCharactersMatchOnlyThemselves) {
    // Unescaped, "a.c" would match "abc" and "c++" would not compile as meant.
    BadWordExtension::Init(std::vector<std::string>{"a.c", "c++", "(x"});
    EXPECT_EQ(BadWordExtension::FilterBadwords("abc"), "abc");
    EXPECT_EQ(BadWordExtension::FilterBadwords("a.c"), "*beep*");
    EXPECT_EQ(BadWordExtension::FilterBadwords("cc"), "cc");
    EXPECT_TRUE(BadWordExtension::IsContainBadwords("I like c++"));
}

TEST_F(BadWordTest, LaterPatternsSeeEarlierReplacementsAndInitReplacesTheList) {
    BadWordExtension::Init(std::vector<std::string>{"bad", "beep"});
    // "bad" first becomes "*beep*". The second pattern then takes "beep" with the star after it
    // and puts "*beep*" in its place behind the remaining first star, giving "**beep*". The order
    // of the list therefore affects the result.
    EXPECT_EQ(BadWordExtension::FilterBadwords("bad"), "**beep*");  // "beep*" of the censor text is caught
    BadWordExtension::Init(std::vector<std::string>{"ugly"});
    EXPECT_EQ(BadWordExtension::FilterBadwords("bad ugly"), "bad *beep*");
}

TEST_F(BadWordTest, NoListLeavesTextAlone) {
    EXPECT_EQ(BadWordExtension::FilterBadwords("bad"), "bad");
    BadWordExtension::Init(std::vector<std::string>{});
    // Both an empty list and no list at all are accepted; after the two calls the filter counts as
    // not initialized.
    BadWordExtension::Init(std::nullopt);
    EXPECT_FALSE(BadWordExtension::initialized());
    EXPECT_EQ(BadWordExtension::FilterBadwords("bad"), "bad");
    EXPECT_FALSE(BadWordExtension::IsContainBadwords("bad"));
}

TEST_F(BadWordTest, CharacterSetChecks) {
    EXPECT_TRUE(BadWordExtension::IsMatchAcceptChars("Nguyễn Văn Đức"));
    // Empty text passes, as it has no character to reject.
    EXPECT_TRUE(BadWordExtension::IsMatchAcceptChars(""));
    EXPECT_FALSE(BadWordExtension::IsMatchAcceptChars("me@home"));
    EXPECT_FALSE(BadWordExtension::IsMatchAcceptChars("日本"));

    EXPECT_FALSE(BadWordExtension::IsContainsSpecialCharacter("plain"));
    EXPECT_FALSE(BadWordExtension::IsContainsSpecialCharacter(""));
    EXPECT_TRUE(BadWordExtension::IsContainsSpecialCharacter("well-known"));
    // The literal is three characters long: a, one backslash, b.
    EXPECT_TRUE(BadWordExtension::IsContainsSpecialCharacter("a\\b"));
}
