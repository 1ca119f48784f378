/*
 * Checks the limits put around JSON parsing and number conversion. BoundedJson measures nesting
 * before it accepts a text, and CheckedNumber turns JSON values, doubles and text into a number
 * type only when the value fits. The calls differ in how they refuse: some return a discarded
 * value or an empty optional, MemberOr gives its default, and ParseOrThrow and Get throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

using namespace Platform;
using json = nlohmann::json;

TEST(BoundedJson, CountsNestingOutsideStringsAndRefusesPastTheLimit) {
    struct Case {
        const char* text;
        int depth;
    };
    // Brackets inside strings do not count, and in the fifth text the escaped quote does not end
    // the string, so its depth stays 1. In the last one the stray closing brackets must not take
    // the count below zero: the two that open after them still give 2.
    for (const Case& c : {Case{"1", 0}, Case{"[]", 1}, Case{"{\"a\":[{}]}", 3}, Case{"\"[[[[\"", 0},
                          Case{"[\"\\\"[[\"]", 1}, Case{"]]][[", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BoundedJson::NestingDepth(c.text, 1000), c.depth);
    }
    // Exactly the limit is accepted, while the loop below starts one level past it, which pins the
    // boundary from both sides.
    const std::string atLimit =
        std::string(BoundedJson::kMaxDepth, '[') + std::string(BoundedJson::kMaxDepth, ']');
    EXPECT_FALSE(BoundedJson::Parse(atLimit).is_discarded());
    // The shapes that crashed: a request body and a save nested far past any real document.
    for (size_t depth : {size_t(BoundedJson::kMaxDepth + 1), size_t(100000), size_t(200000)}) {
        const std::string deep = std::string(depth, '[') + std::string(depth, ']');
        std::string error;
        EXPECT_TRUE(BoundedJson::Parse(deep, &error).is_discarded());
        EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
        EXPECT_TRUE(BoundedJson::ParseOrdered(deep).is_discarded());
        EXPECT_THROW(BoundedJson::ParseOrThrow(deep), json::parse_error);
    }
    // Broken text within the depth limit gets its own message, so a caller can tell the two
    // refusals apart.
    std::string error;
    EXPECT_TRUE(BoundedJson::Parse("{\"a\":", &error).is_discarded());
    EXPECT_EQ(error, "malformed JSON");
}

TEST(CheckedNumber, OutOfRangeFractionalAndNonFiniteNumbersAreNone) {
    EXPECT_EQ(CheckedNumber::FromJson<int>(json(42)), 42);
    EXPECT_EQ(CheckedNumber::FromJson<int>(json(7.0)), 7);
    EXPECT_EQ(CheckedNumber::FromJson<int64_t>(json(std::numeric_limits<int64_t>::min())),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(CheckedNumber::FromJson<uint64_t>(json(std::numeric_limits<uint64_t>::max())),
              std::numeric_limits<uint64_t>::max());
    // 9223372036854775808.0 is 2^63, one past the largest int64_t. That maximum itself rounds up
    // to 2^63 as a double, so a plain "not greater than max" comparison would let it through.
    for (const json& bad :
         {json(1e300), json(1e20), json(3.2e20), json(-1e300), json(2.5), json("5"), json(nullptr),
          json(9223372036854775808.0), json(std::numeric_limits<uint64_t>::max())}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_FALSE(CheckedNumber::FromJson<int64_t>(bad).has_value());
        EXPECT_FALSE(CheckedNumber::FromJson<int>(bad).has_value());
    }
    // Kept out of the loop because 2^40 fits an int64_t and only the conversion to int has to
    // refuse it.
    EXPECT_FALSE(CheckedNumber::FromJson<int>(json(int64_t{1} << 40)).has_value());
    EXPECT_FALSE(CheckedNumber::FromJson<uint32_t>(json(-1)).has_value());
    EXPECT_FALSE(CheckedNumber::FromDouble<int>(std::nan("")).has_value());
    EXPECT_FALSE(CheckedNumber::FromDouble<int>(INFINITY).has_value());
    EXPECT_EQ(CheckedNumber::MemberOr<int64_t>(json{{"Version", 1e300}}, "Version", 0), 0);
    EXPECT_EQ(CheckedNumber::MemberOr<int64_t>(json{{"Version", 9}}, "Version", 0), 9);
    EXPECT_EQ(CheckedNumber::FromText<uint32_t>("4294967295"), 4294967295u);
    // The whole text has to be digits: a sign, a leading space, an exponent or trailing letters
    // are refused, and so is 4294967296, one past the largest uint32_t.
    for (const char* bad : {"", "-1", "5abc", "4294967296", " 1", "1e3"})
        EXPECT_FALSE(CheckedNumber::FromText<uint32_t>(bad).has_value()) << bad;
}

TEST(CheckedNumber, SumsOfAmountsSaturate) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max(), min = std::numeric_limits<int64_t>::min();
    // A plain signed addition here would overflow, which is undefined behaviour in C++.
    EXPECT_EQ(CheckedNumber::SaturatingAdd(max, max), max);
    EXPECT_EQ(CheckedNumber::SaturatingAdd(min, -1), min);
    EXPECT_EQ(CheckedNumber::SaturatingAdd(40, 2), 42);
}

// Get reads like json::get, but a number that does not fit its field is an error, never a cast.
TEST(CheckedNumber, GetRefusesNumbersThatDoNotFitTheirField) {
    EXPECT_EQ(CheckedNumber::Get<int>(json(12)), 12);
    EXPECT_EQ(CheckedNumber::Get<float>(json(0.5)), 0.5f);
    EXPECT_EQ(CheckedNumber::Get<std::vector<int32_t>>(json::parse("[1,2,3]")),
              (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ((CheckedNumber::Get<std::map<std::string, int>>(json::parse(R"({"a":1})"))),
              (std::map<std::string, int>{{"a", 1}}));
    // An enum class is stored as an int by default, so 3000000000 in the table below is past its
    // maximum of 2147483647.
    enum class Kind { A = 0, B = 1 };
    EXPECT_EQ(CheckedNumber::Get<Kind>(json(1)), Kind::B);
    // Each entry wraps its own Get call because the target type differs. The array and object
    // entries show that one misfit inside a container fails the whole read.
    const struct {
        const char* text;
        std::function<void(const json&)> read;
    } cases[] = {
        {"1e300", [](const json& j) { (void)CheckedNumber::Get<int>(j); }},
        {"18446744073709551615", [](const json& j) { (void)CheckedNumber::Get<int64_t>(j); }},
        {"4294967296", [](const json& j) { (void)CheckedNumber::Get<int32_t>(j); }},
        {"1e39", [](const json& j) { (void)CheckedNumber::Get<float>(j); }},
        {"[1, 1e300]", [](const json& j) { (void)CheckedNumber::Get<std::vector<int32_t>>(j); }},
        {R"({"a": -3000000000})",
         [](const json& j) { (void)CheckedNumber::Get<std::map<std::string, int>>(j); }},
        {"3000000000", [](const json& j) { (void)CheckedNumber::Get<Kind>(j); }},
    };
    // This is the standard library's out_of_range; the JSON library's exception of the same name
    // is a different type and would not match.
    for (const auto& c : cases) EXPECT_THROW(c.read(json::parse(c.text)), std::out_of_range) << c.text;
    // A value of the wrong type is still the library's own type error.
    EXPECT_THROW((void)CheckedNumber::Get<int>(json("5")), json::type_error);
}
