/*
 * Fixes the behaviour of a composite formatter and of the number formats it applies. Format fills
 * placeholders made of an index, an optional width and an optional format after a colon;
 * FormatValue applies such a format to a single value, so the large table can test formats without
 * any braces. Malformed text makes Format throw, while TryFormat reports the same failure as an
 * empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/text/Format.h"

using Platform::FormatArg;
using Platform::FormatError;
using Platform::FormatValue;

TEST(Format, CompositeTexts) {
    using Platform::Format;
    EXPECT_EQ(Format("{0} of {1:N0}", 3, 1234567), "3 of 1,234,567");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 5, 7, 123), "05:07:123");
    EXPECT_EQ(Format("{0:D1}d {1:D1}h", 0, 12), "0d 12h");
    EXPECT_EQ(Format("{1}{0}{1}", "a", 'b'), "bab");
    // A positive width aligns right and a negative one left, and spaces around the width are
    // ignored. The format runs before the padding: 4 becomes "04", then " 04".
    EXPECT_EQ(Format("[{0,5}|{1,-5}|{2, 3 :D2}]", "ab", 7, 4), "[   ab|7    | 04]");
    // Doubled braces are literal: the first part reads as an opening pair, the placeholder {0},
    // then a closing pair.
    EXPECT_EQ(Format("{{{0}}} }}{{", 1), "{1} }{");
    EXPECT_EQ(Format("no placeholders", 1, 2), "no placeholders");
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", true, nullptr, std::string("s"), static_cast<const char*>(nullptr)),
              "True||s|");
    EXPECT_EQ(Format("title.{0}.Deleted", "abc"), "title.abc.Deleted");
}

TEST(Format, MalformedFormatsThrowAndTryFormatGivesNone) {
    // "{1}" is well formed but fails because only one argument is passed, so the index is out of
    // range.
    const char* bad[] = {"{0", "{0}}", "}", "{a}", "{}", "{1}", "{0,}", "{0:N0", "{0:{}"};
    for (const char* f : bad) {
        EXPECT_THROW(Platform::Format(f, 1), FormatError) << f;
        EXPECT_FALSE(Platform::TryFormat(f, 1).has_value()) << f;
    }
    // D and X accept integers only, and an unknown format letter is an error instead of being
    // printed as text.
    EXPECT_THROW(Platform::Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Platform::Format("{0:X}", 2.0f), FormatError);
    EXPECT_THROW(Platform::Format("{0:Q}", 1), FormatError);
}

// The argument type matters as well as the number: -1 in hex has eight digits as an int and four
// as an int16_t, and 0.1f prints as "0.1", not as its longer double value.
struct ValueCase {
    FormatArg value;
    const char* spec;
    const char* expected;
};

TEST(Format, NumberFormatsTable) {
    // 0.125 is stored exactly, so F2 sees a true midpoint and rounds it up to 0.13. A result that
    // rounds to zero loses its minus sign. In custom patterns a comma after the last digit divides
    // by a thousand (12345 gives 12), and semicolons separate the positive, negative and zero
    // sections; the negative section gets the magnitude, so -5 prints as "(5)" with no sign of its
    // own.
    const ValueCase cases[] = {
        // Default text form: shortest text that reads back, scientific outside 1e-5 .. 1e15.
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {123456789.0, "", "123456789"},
        {1e15, "", "1E+15"},
        {1.5e-7, "", "1.5E-07"},
        {-2.0, "", "-2"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "", "18446744073709551615"},
        {std::nan(""), "", "NaN"},
        {-std::numeric_limits<double>::infinity(), "F2", "-Infinity"},
        // Fixed and grouped; midpoints away from zero on the exact binary value.
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},  // 1.005 is stored as 1.00499999...
        {1.5f, "F1", "1.5"},
        {25000.0f / 1000.0f, "F1", "25.0"},
        {9.96, "F1", "10.0"},
        {-0.001, "F2", "0.00"},
        {42, "F", "42.00"},
        {1234.56, "N1", "1,234.6"},
        {-1234.5, "N2", "-1,234.50"},
        {999999.5, "N0", "1,000,000"},
        {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {100, "N0", "100"},
        // Integers.
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {0, "D1", "0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {static_cast<int16_t>(-1), "X", "FFFF"},
        // Percent, scientific, general with precision.
        {0.5, "P", "50.00 %"},
        {0.125, "P0", "13 %"},
        {-0.0512, "P1", "-5.1 %"},
        {1234.5, "E2", "1.23E+003"},
        {0.0, "e1", "0.0e+000"},
        {1234.5, "G3", "1.23E+03"},
        {0.000123456, "G2", "0.00012"},
        // Custom patterns.
        {3.14159, "0.##", "3.14"},
        {2.0, "0.##", "2"},
        {0.5, "#.##", ".5"},
        {0.0, "#", ""},
        {2.005, "0.##", "2"},
        {1234567, "#,##0", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {12345, "0,", "12"},
        {7, "000", "007"},
        {1234, "00", "1234"},
        {0.256, "0.0%", "25.6%"},
        {-5, "0;(0);zero", "(5)"},
        {0, "0;(0);zero", "zero"},
        {5, "0;(0);zero", "5"},
        {5, "'$'0 \\#", "$5 #"},
        {-3.5, "0", "-4"},
        {12, "#-#", "1-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.spec), c.expected) << "spec \"" << c.spec << '"';
}
