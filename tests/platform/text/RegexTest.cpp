/*
 * Exercises the regex wrapper with markup tag patterns, a word filter and small patterns for
 * single rules. TagPattern builds the tag expressions and Values turns a group's captures into a
 * plain list, so that a test can compare all of them at once. A match gives its groups by name,
 * and Replace hands the same kind of match to an evaluator. A bad pattern throws on construction,
 * but a search that finds nothing returns an unsuccessful match.
 */
#include <gtest/gtest.h>

#include "platform/text/Format.h"
#include "platform/text/Regex.h"

using namespace Platform;

namespace {
// The markup tag pattern: attributes in a repeated atomic group, optional inner text.
std::string TagPattern(const std::string& tag, bool inner) {
    // The atomic group never gives back part of an attribute it has matched, so a tag without a
    // proper end fails quickly instead of retrying every way to split its attributes.
    const std::string attrs = R"re(\s*(?>(?<aname>\w*?)\s*=\s*"(?<aval>[^"]*)"\s*)*)re";
    auto name = Regex::Escape(tag);
    // The lazy inner text stops at the first closing tag; a greedy one would run from the first
    // opening tag to the last closing tag on the line.
    return inner ? "<" + name + attrs + ">(?<itext>.*?)</" + name + ">" : "<" + name + attrs + "/>";
}

// Empty captures are kept, so extra="" still yields an entry and names and values stay paired by
// position.
std::vector<std::string> Values(const RegexGroup& g) {
    std::vector<std::string> out;
    for (auto& c : g.captures) out.push_back(c.value);
    return out;
}
}  // namespace

TEST(Regex, RepeatedGroupKeepsEveryCaptureInOrder) {
    Regex self(TagPattern("icon", false), RegexOptions::IgnoreCase);
    auto m = self.Match(R"(Gain <ICON name="gem" size = "32"  extra=""/> now)");
    ASSERT_TRUE(m.Success());
    EXPECT_EQ(m.Value(), R"(<ICON name="gem" size = "32"  extra=""/>)");
    EXPECT_EQ(Values(m.Group("aname")), (std::vector<std::string>{"name", "size", "extra"}));
    EXPECT_EQ(Values(m.Group("aval")), (std::vector<std::string>{"gem", "32", ""}));
    EXPECT_EQ(m.Group("aname").value, "extra") << "the group's value is its last capture";
    // Capture positions count from the start of the searched text, not of the tag; here that is
    // 30, just past the opening quote.
    EXPECT_EQ(m.Group("aval").captures[1].index, std::string(R"(Gain <ICON name="gem" size = ")").size());

    Regex paired(TagPattern("b", true), RegexOptions::IgnoreCase);
    auto all = paired.Matches("<b>one</b> and <b k=\"v\">two</B>\n<b>three\nlines</b>");
    ASSERT_EQ(all.size(), 2u) << "inner text does not cross a line break";
    EXPECT_EQ(all[0].Group("itext").value, "one");
    // Without attributes the repeated group runs zero times, which leaves no captures and a group
    // marked as unsuccessful.
    EXPECT_TRUE(all[0].Group("aname").captures.empty());
    EXPECT_FALSE(all[0].Group("aname").success);
    EXPECT_EQ(all[1].Group("itext").value, "two");
    EXPECT_EQ(Values(all[1].Group("aval")), (std::vector<std::string>{"v"}));
    // Asking for a name the pattern does not have gives an unsuccessful group, not an exception.
    EXPECT_FALSE(all[1].Group("nosuch").success);

    // Each match of a search holds only its own captures, not the earlier matches' too.
    auto tags = self.Matches(R"(<icon a="1" b="2"/> <icon c="3"/>)");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(Values(tags[0].Group("aname")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Values(tags[1].Group("aname")), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Values(tags[1].Group("aval")), (std::vector<std::string>{"3"}));

    // Single-quoted values are not attribute syntax: the tag stays.
    EXPECT_FALSE(self.IsMatch("<icon name='gem'/>"));
}

TEST(Regex, ReplaceWithEvaluatorAndSubstitutions) {
    Regex self(TagPattern("v", false));
    auto out = self.Replace(R"(a<v n="1"/>b<v n="22"/>c)",
                            [](const RegexMatch& m) { return "[" + m.Group("aval").value + "]"; });
    EXPECT_EQ(out, "a[1]b[22]c");

    Regex pair(R"((?<key>\w+)=(\d+))");
    // Named groups take numbers in order too: key is 1, so the digits are $2. $$ writes one dollar
    // sign and $& the whole match.
    EXPECT_EQ(pair.Replace("x=1, y=22", "${key}:$2 $$ $&"), "x:1 $ x=1, y:22 $ y=22");
    EXPECT_EQ(pair.Replace("no pairs", "zzz"), "no pairs");
}

// The word-filter pattern: each letter followed by optional punctuation, matched without case.
TEST(Regex, WordFilterPatternCensorsSpacedAndCasedWords) {
    std::string joined;
    // The punctuation set has no braces, because Format would take them for placeholders.
    for (char c : std::string("bad")) joined += Format(R"({0}(["!#$%&'()*+,./:;<=>?@\^_`~-]*))", c);
    // The leading word boundary is required, so "abad" stays; the trailing one is optional, so
    // "badge" is still caught. Punctuation after the last letter belongs to the match, which is
    // why the "--" in "bad-- now" disappears but the space does not.
    Regex word("\\b(" + joined + ")\\b?", RegexOptions::IgnoreCase);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Bad day", "*beep* day"},
        {"b.a.d!", "*beep*"},
        {"badge", "*beep*ge"},
        {"abad", "abad"},
        {"B-A-D and bad-- now", "*beep* and *beep* now"},
    };
    for (auto& c : cases) EXPECT_EQ(word.Replace(c.in, "*beep*"), c.out) << c.in;
}

TEST(Regex, AnchorsDotAndCaseFollowTheOptions) {
    EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("^b", RegexOptions::Multiline).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b", RegexOptions::Singleline).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("abc").IsMatch("ABC"));
    EXPECT_TRUE(Regex("abc", RegexOptions::IgnoreCase).IsMatch("ABC"));
    // The search starts at index 3, the "c", yet the index reported is still relative to the whole
    // text.
    auto m = Regex("b+").Match("abbcbbb", 3);
    EXPECT_EQ(m.Index(), 4u);
    EXPECT_EQ(m.Length(), 3u);
    EXPECT_FALSE(Regex("x").Match("abc").Success());
    // A start beyond the end of the text is a plain failure to match.
    EXPECT_FALSE(Regex("x").Match("abc", 99).Success());
}

TEST(Regex, EscapedTextMatchesOnlyItself) {
    const std::string special = R"(a.b*c+d?e|f{1}[g](h)^$#\ z	)";
    Regex literal("^" + Regex::Escape(special) + "$");
    EXPECT_TRUE(literal.IsMatch(special));
    // Only the dot has been replaced by X, which an unescaped dot would accept.
    EXPECT_FALSE(literal.IsMatch("aXb*c+d?e|f{1}[g](h)^$#\\ z\t"));
}

TEST(Regex, BadPatternsThrowAndRunawayMatchingGivesUp) {
    for (const char* bad : {"(", "[a-", "a{2,1}", "(?<n>x"}) EXPECT_THROW(Regex{bad}, RegexError) << bad;
    // The nested stars can divide forty letters in an exponential number of ways before failing.
    // The input has no "d", so no match exists and the answer is right even if the search stops
    // early.
    Regex runaway("(a*)*(b|c)*d$");
    std::string input(40, 'a');
    input += "e";
    EXPECT_FALSE(runaway.IsMatch(input));
    EXPECT_TRUE(runaway.Matches(input).empty());
}
