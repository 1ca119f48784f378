/*
 * Pins down the results of small stateless helpers for numbers, enums, collections, callbacks,
 * strings and easing, mostly as literal input and output pairs. The edge inputs carry the weight:
 * values at a format's threshold, empty or null collections, unparsable text and callbacks that
 * throw. The random helpers are the exception to statelessness, since they share a seed set
 * through MathUtil::InitSeed. Tests that need repeatable draws must therefore set the seed before
 * drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "kit/utils/ActionExtentions.h"
#include "kit/utils/Easing.h"
#include "kit/utils/EnumUtils.h"
#include "kit/utils/ExtensionMethods.h"
#include "kit/utils/ListUtils.h"
#include "kit/utils/MathUtil.h"
#include "kit/utils/StringUtil.h"

using Game::Utilities::EnumUtils;
using Utilities::MathUtil;
using Utilities::StringUtil;

namespace HelpersFixture {
// The gap between 1 and 4 makes a member's value differ from its position, so code that mixes up
// the two fails the tests below.
enum class Place { Room = 0, Toilet = 1, Sauna = 4 };
MOORVALE_ENUM_NAMES(Place, Room, Toilet, Sauna)
}  // namespace HelpersFixture
using HelpersFixture::Place;

TEST(MathUtil, NiceCashTable) {
    // Below 1000 the number is printed as is, below 100000 it gets one decimal, and from there on
    // whole units. The form is picked before rounding: 99999 is still under 100000, so 99.999
    // becomes "100.0k", while 100000 becomes "100k". Halves round away from zero, as 1250 to
    // "1.3k" and 2500000 to "3m". The last row is the lowest int, whose negation does not fit an
    // int.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},           {7, "7"},           {999, "999"},
        {1000, "1.0k"},     {1500, "1.5k"},     {1250, "1.3k"},
        {25000, "25.0k"},   {99999, "100.0k"},  {100000, "100k"},
        {123456, "123k"},   {7654321, "8m"},    {2500000, "3m"},
        {1234567890, "1b"}, {-1500, "-1.5k"},   {-999, "-999"},
        {-7654321, "-8m"},  {2147483647, "2b"}, {-2147483647 - 1, "-2b"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(MathUtil::NiceCash(value), text) << value;
}

TEST(MathUtil, DurationsAndNumbers) {
    // 93784 is 86400 + 2 * 3600 + 3 * 60 + 4.
    EXPECT_EQ(MathUtil::SecondsToHours(93784), "1d 2h 3m 4s");
    EXPECT_EQ(MathUtil::SecondsToHours(3725), "1h 2m 5s");
    EXPECT_EQ(MathUtil::SecondsToMinutes(125), "2min5s");
    EXPECT_EQ(MathUtil::SecondsToMinutes(120), "2min");
    EXPECT_EQ(MathUtil::SecondsToMinutes(3605), "5s");  // hours dropped
    EXPECT_EQ(MathUtil::FloatToString(2.345, 2), "2.35");
    EXPECT_EQ(MathUtil::IntToHex(255), "FF");
    EXPECT_EQ(MathUtil::HexToInt("FF00FF00"), 0xFF00FF00u);
    // Text that is not hex yields 0 instead of an exception, so a caller cannot tell it from a
    // real zero.
    EXPECT_EQ(MathUtil::HexToInt("zz"), 0u);
    // The factor is clamped to 1; unclamped, 1.5 would give 25.
    EXPECT_EQ(MathUtil::Lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(MathUtil::Lerp(10, 20, 0.5f), 15);
    // Zero counts as positive, so the result can serve as a multiplier without wiping out the
    // other factor.
    EXPECT_EQ(MathUtil::Sign(0), 1);

    struct Color {
        float r, g, b, a;
    };
    // The bytes run alpha, red, green, blue: 0x80, 0xFF, 0x00, 0x40. Red is thus 1 and blue
    // 64/255, and the round trip below also covers alpha and green.
    const auto c = MathUtil::IntToColor<Color>(0x80FF0040u);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 64 / 255.0f);
    EXPECT_EQ(MathUtil::ColorToInt(c), 0x80FF0040u);

    struct V2 {
        float x, y;
    };
    // The first argument is the pivot. The offset (1, 0) turned by 90 degrees counterclockwise is
    // (0, 1), which added to the pivot (1, 1) gives (1, 2).
    const V2 turned = MathUtil::AddRotateAround(V2{1, 1}, V2{2, 1}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 2, 1e-5);
}

TEST(MathUtil, SeededRandomsRepeat) {
    MathUtil::InitSeed(42);
    // The two draws happen left to right, and the replay after reseeding must keep that order.
    const int a = MathUtil::RandomSystem(0, 1000), b = MathUtil::Random(0, 1000);
    MathUtil::InitSeed(42);
    EXPECT_EQ(MathUtil::RandomSystem(0, 1000), a);
    EXPECT_EQ(MathUtil::Random(0, 1000), b);
    // Both bounds are inclusive. The loop shows that no draw leaves the range, not that 3 and 5
    // both occur.
    for (int i = 0; i < 50; ++i) {
        const int r = MathUtil::Random(3, 5);
        EXPECT_TRUE(r >= 3 && r <= 5);
    }
}

TEST(EnumUtils, NamesAndValues) {
    // Counts the named members, not the highest value plus one, which would be 5.
    EXPECT_EQ(EnumUtils<Place>::GetCount(), 3);
    EXPECT_EQ(EnumUtils<Place>::GetValues(), (std::vector<Place>{Place::Room, Place::Toilet, Place::Sauna}));
    EXPECT_EQ(EnumUtils<Place>::ToString(Place::Sauna), "Sauna");
    // A value without a name falls back to its number.
    EXPECT_EQ(EnumUtils<Place>::ToString(static_cast<Place>(9)), "9");
    EXPECT_EQ(EnumUtils<Place>::Parse("Toilet"), Place::Toilet);
    EXPECT_EQ(EnumUtils<Place>::Parse("4"), Place::Sauna);
    EXPECT_THROW(EnumUtils<Place>::Parse("toilet"), std::invalid_argument);  // case-sensitive

    Place out = Place::Sauna;
    EXPECT_TRUE(EnumUtils<Place>::TryParse("1", out));
    EXPECT_EQ(out, Place::Toilet);
    // "2" is a valid number but falls in the gap between the members, and "1x" has trailing text
    // after a valid one.
    for (const char* bad : {"2", "Lobby", "", "1x"}) {
        // Start from a value other than Room, so that the check below proves a failed parse
        // overwrites the output with the zero member.
        out = Place::Sauna;
        EXPECT_FALSE(EnumUtils<Place>::TryParse(bad, out)) << bad;
        EXPECT_EQ(out, Place::Room);
    }
}

TEST(Collections, NullOrEmptyRandomAndTakeLast) {
    const std::vector<int>* missing = nullptr;
    const std::vector<int> none, some{1, 2, 3, 4, 5};
    using Game::Utilities::ExtensionMethods;
    EXPECT_TRUE(ExtensionMethods::IsNullOrEmpty(missing));
    EXPECT_TRUE(ExtensionMethods::IsNullOrEmpty(none));
    EXPECT_FALSE(ExtensionMethods::IsNullOrEmpty(some));
    // An empty collection yields the element type's zero value, which looks the same as a stored
    // 0.
    EXPECT_EQ(ExtensionMethods::GetRandom(none), 0);
    const int r = ExtensionMethods::GetRandom(some);
    EXPECT_TRUE(r >= 1 && r <= 5);
    EXPECT_EQ(ExtensionMethods::TakeLast(some, 2), (std::vector<int>{4, 5}));
    // Asking for more than there is returns everything, and a list comes back as a vector.
    EXPECT_EQ(ExtensionMethods::TakeLast(std::list<int>{1, 2}, 5), (std::vector<int>{1, 2}));
    // Null is accepted by IsNullOrEmpty but is an error here.
    EXPECT_THROW(ExtensionMethods::TakeLast(missing, 1), std::invalid_argument);
}

TEST(Collections, ShuffleRepeatsForTheSameSeedAndArrays) {
    MathUtil::InitSeed(7);
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Game::Utilities::ListUtils::Shuffle(a);
    // The seed is not set again between the two calls, so equal results mean that Shuffle starts
    // over from the seed instead of continuing a sequence. Lists of equal length are therefore
    // permuted alike until the seed changes.
    Game::Utilities::ListUtils::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    using Game::Utilities::ArrayUtils;
    std::vector<int> arr{1, 2, 3, 2};
    // Just the first match goes; the 2 at the end stays.
    ArrayUtils::Remove(arr, 2);
    EXPECT_EQ(arr, (std::vector<int>{1, 3, 2}));
    ArrayUtils::RemoveAt(arr, 2);
    // An index past the end is ignored.
    ArrayUtils::RemoveAt(arr, 9);
    // The 2 is how many elements to take from the source, so 8 and 9 are appended and 10 is left
    // out.
    ArrayUtils::AddRange(arr, 2, std::vector<int>{8, 9, 10});
    ArrayUtils::Add(arr, 4);
    EXPECT_EQ(arr, (std::vector<int>{1, 3, 8, 9, 4}));
}

TEST(ActionExtentions, SafeInvokeSkipsMissingCallbacksAndRoutesExceptions) {
    using Game::Utilities::ActionExtentions;
    std::function<void()> missing;
    // Calling an empty std::function directly would throw std::bad_function_call.
    ActionExtentions::SafeInvoke(missing);
    int sum = 0;
    std::function<void(int, int)> add = [&](int a, int b) { sum += a + b; };
    ActionExtentions::SafeInvoke(add, 2, 3);
    EXPECT_EQ(sum, 5);
    std::string caught;
    std::function<void()> fails = [] { throw std::runtime_error("bad"); };
    // The extra argument is the error handler; with it the exception ends there and does not reach
    // the caller.
    ActionExtentions::SafeInvoke(fails, [&](const std::exception& e) { caught = e.what(); });
    EXPECT_EQ(caught, "bad");
    int target = 1;
    ActionExtentions::SafeExecute(&target, std::function<void(int*)>([](int* t) { *t = 2; }));
    ActionExtentions::SafeExecute(static_cast<int*>(nullptr),
                                  std::function<void(int*)>([](int*) { FAIL(); }));
    EXPECT_EQ(target, 2);
}

TEST(StringUtil, TextHelpers) {
    EXPECT_EQ(StringUtil::Split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    // The limit counts the kept characters, and the dots come on top, so the result is longer than
    // 3.
    EXPECT_EQ(StringUtil::SplitStringByMaxChars("abcdef", 3), "abc...");
    EXPECT_EQ(StringUtil::SplitStringByMaxChars("abc", 3), "abc");
    // With several bracket pairs the last one wins; without markers the whole text comes back.
    EXPECT_EQ(StringUtil::SplitStringByStartEnd("x[a][b]y", "[", "]"), "b");
    EXPECT_EQ(StringUtil::SplitStringByStartEnd("plain", "[", "]"), "plain");
    // The rest of the word is lowercased too, whereas LowercaseFirstLetter leaves it alone.
    EXPECT_EQ(StringUtil::UppercaseFirstLetter("hELLO"), "Hello");
    EXPECT_EQ(StringUtil::UppercaseFirstLetter("h"), "H");
    EXPECT_EQ(StringUtil::UppercaseFirstLetter(""), "");
    EXPECT_EQ(StringUtil::LowercaseFirstLetter("HELLO"), "hELLO");
    // The expected literal is split because a hex escape takes in as many hex digits as follow,
    // and "b" is one.
    EXPECT_EQ(StringUtil::ReplaceHtmlTags("<b>"),
              "\xE3\x80\x88"
              "b"
              "\xE3\x80\x89");
    // "one two" takes 7 of the 9 characters and "three" would exceed them; "three four" needs 10,
    // so it breaks as well.
    EXPECT_EQ(StringUtil::PrepareTextForBubble("one two three four", 9), "one two\nthree\nfour");
    EXPECT_EQ(StringUtil::Concat({"a", "b", "c"}), "abc");
}

TEST(Easing, CurvesRunFromZeroToOne) {
    using E = Game::Utils::Easing;
    using Curve = float (*)(float);
    const Curve curves[] = {
        E::Linear,          E::Quadratic::In,      E::Quadratic::Out,  E::Quadratic::InOut,
        E::Cubic::InOut,    E::Quartic::InOut,     E::Quintic::InOut,  E::Sinusoidal::InOut,
        E::Exponential::In, E::Exponential::InOut, E::Circular::InOut, E::Elastic::In,
        E::Elastic::Out,    E::Elastic::InOut,     E::Back::InOut,     E::Bounce::In,
        E::Bounce::Out,     E::Bounce::InOut};
    for (Curve c : curves) {
        EXPECT_NEAR(c(0), 0, 1e-3);
        EXPECT_NEAR(c(1), 1, 1e-3);
    }
    EXPECT_LT(E::Back::In(0.3f), 0);  // overshoots backwards first
    // With the control value 1 this is 2 * 0.5 * 0.5 * 1 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(E::Quadratic::Bezier(0.5f, 1), 0.75f);
}
