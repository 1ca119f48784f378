#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/text/TextMarkup.h"

using Brisko::Utils::TextMarkup;
using Brisko::Utils::TextMarkupToken;

namespace {

class TextMarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextMarkup::Clear();
        // icon: self-closing only; shows its name attribute.
        TextMarkup::Register("icon", false,
                             [](const TextMarkupToken& t) { return "[" + t["name"].value_or("?") + "]"; });
        // b.x: paired or self-closing; a name with a pattern-special character.
        TextMarkup::Register("b.x", true, [](const TextMarkupToken& t) {
            return "{" + t.InnerText() + "|" + std::to_string(t.GetInteger("n", -1)) + "}";
        });
        // wrap: expands to a tag that a later entry (late) expands.
        TextMarkup::Register("wrap", true,
                             [](const TextMarkupToken& t) { return "<late v=\"" + t.InnerText() + "\"/>"; });
        TextMarkup::Register("late", false,
                             [](const TextMarkupToken& t) { return "L:" + t["V"].value_or(""); });
    }
    void TearDown() override { TextMarkup::Clear(); }
};

TEST_F(TextMarkupTest, ExpandsRegisteredTagsInOrder) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"Pay <icon name=\"coin\"/> now", "Pay [coin] now"},
        {"<ICON NAME=\"gem\" />", "[gem]"},                                // tag and names ignore case
        {"<icon  name = \"a b\"   />x<icon name=\"c\"/>", "[a b]x[c]"},    // white space, several matches
        {"<icon name='coin'/>", "<icon name='coin'/>"},                    // single quotes: no match
        {"<icon name=coin/>", "<icon name=coin/>"},                        // unquoted: no match
        {"<icon/>", "[?]"},                                                // no attributes
        {"<icon name=\"coin\">x</icon>", "<icon name=\"coin\">x</icon>"},  // icon has no paired form
        {"<b.x n=\"12\">hi</b.x>", "{hi|12}"},
        {"<b.x>a</b.x><b.x/>", "{a|-1}{|-1}"},
        {"<bxx>a</bxx>", "<bxx>a</bxx>"},                      // the dot is literal
        {"<b.x>line\nbreak</b.x>", "<b.x>line\nbreak</b.x>"},  // inner text stays on one line
        {"<wrap>7</wrap>", "L:7"},                             // replacement expanded by a later tag
    };
    for (const auto& c : cases) EXPECT_EQ(TextMarkup::Execute(c.in), c.out) << c.in;
}

TEST_F(TextMarkupTest, SelfClosingFormIsReplacedBeforeThePairedForm) {
    TextMarkup::Clear();
    std::vector<std::string> seen;
    TextMarkup::Register("t", true, [&](const TextMarkupToken& tok) {
        seen.push_back(tok.InnerText());
        return std::string("X");
    });
    EXPECT_EQ(TextMarkup::Execute("<t>in</t><t/>"), "XX");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "");  // the self-closing one went first
    EXPECT_EQ(seen[1], "in");
    EXPECT_EQ(TextMarkup::ReplacerCount(), 2u);
}

TEST_F(TextMarkupTest, TokenAttributesIgnoreCaseAndParseIntegers) {
    TextMarkupToken t("", {{"name", "coin"},
                           {"n", "12"},
                           {"neg", " -3 "},
                           {"bad", "12a"},
                           {"big", "99999999999"},
                           {"empty", ""},
                           {"NAME", "dup"}});
    for (const char* key : {"name", "NAME", "Name"}) EXPECT_EQ(t[key].value_or(""), "coin") << key;
    EXPECT_FALSE(t["missing"].has_value());
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"n", 12}, {"neg", -3}, {"bad", 7}, {"big", 7}, {"empty", 7}, {"missing", 7}, {"name", 7}};
    for (const auto& c : cases) EXPECT_EQ(t.GetInteger(c.key, 7), c.expected) << c.key;
    EXPECT_EQ(t.AttributeCount(), 6u);  // the repeated name kept its first value
}

TEST_F(TextMarkupTest, ReplacementMayRegisterMoreTagsWhileExpanding) {
    TextMarkup::Clear();
    TextMarkup::Register("first", false, [](const TextMarkupToken&) {
        for (int i = 0; i < 8; ++i)
            TextMarkup::Register("n" + std::to_string(i), false,
                                 [](const TextMarkupToken&) { return std::string("!"); });
        return std::string("<n0/>");
    });
    EXPECT_EQ(TextMarkup::Execute("<first/>"), "!");
}

}  // namespace
