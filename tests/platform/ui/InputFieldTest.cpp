/*
 * Checks a text field's filtering, length limit, masking, caret editing and the ways an edit ends.
 * Text and keys go through the event system, which passes them to the selected field, while some
 * steps call the field directly. Results are read from the stored text, the visible label, and a
 * log of the changed, submit and end callbacks. The field must be active before it takes typed
 * input, so tests activate or tap it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// A 300x40 field centred on the screen with a label and a placeholder.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        RectTransform* rt = MakeRect("Field", canvas->transform(), {300, 40});
        Add<Platform::UI::Image>(rt);
        label = Add<Platform::UI::Text>(MakeRect("Text", rt, {280, 40}));
        label->SetFontSize(20);
        placeholder = Add<Platform::UI::Text>(MakeRect("Placeholder", rt, {280, 40}));
        field = Add<InputField>(rt);
        field->textComponent = Handle<Platform::UI::Text>(label);
        field->placeholder = Handle<Graphic>(placeholder);
        // Runs before the listeners are added, so nothing from this setup call can end up in the
        // log.
        field->SetText("");
        field->onValueChanged.AddListener([this](const std::string& s) { log.push_back("changed:" + s); });
        field->onEndEdit.AddListener([this](const std::string& s) { log.push_back("end:" + s); });
        field->onSubmit.AddListener([this](const std::string& s) { log.push_back("submit:" + s); });
    }
    // Returns whether anything took the text; false means no field was selected.
    static bool Type(std::string_view s) { return EventSystem::current().TextInput(s); }
    static void Key(EditKey k) { EventSystem::current().KeyPress(k); }

    Canvas* canvas = nullptr;
    Platform::UI::Text* label = nullptr;
    Platform::UI::Text* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> log;
};

// One filter rule: the raw input and the text that should remain after filtering.
struct FilterCase {
    ContentType type;
    const char* typed;
    const char* expected;
};

TEST_F(InputFieldTest, TypedTextIsFilteredByContentType) {
    // What is kept depends on the text so far. "-12-3a4" keeps only the leading minus, and
    // "-1.2.3" only the first dot. For names, the leading space goes, the double space becomes
    // one, each word gets a capital first letter and lower case after it, and apostrophes after
    // the first are dropped. For e-mail, the space, the second @, a leading dot and a dot right
    // after another dot are dropped. Standard drops the tab and the newline here.
    const FilterCase cases[] = {
        {ContentType::Standard, "a<b>\tc\nd", "a<b>cd"},
        {ContentType::Standard, "h\xc3\xa9llo \xe2\x82\xac", "h\xc3\xa9llo \xe2\x82\xac"},
        {ContentType::Standard, "\xff\x80ok\xc3", "ok"},  // malformed bytes dropped
        {ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {ContentType::IntegerNumber, "1-2", "12"},
        {ContentType::DecimalNumber, "-1.2.3", "-1.23"},
        {ContentType::DecimalNumber, ".5e", ".5"},
        {ContentType::Alphanumeric, "ab_12 \xc3\xa9!Z", "ab12Z"},
        {ContentType::Name, " jOHN  o'neil''", "John O'neil"},
        {ContentType::EmailAddress, "a b@c@d..e_f", "ab@cd.e_f"},
        {ContentType::EmailAddress, ".x", "x"},
        {ContentType::Pin, "12a3-", "123"},
        {ContentType::Password, "s3 cr!t", "s3 cr!t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Ends the previous case's edit, so each content type starts with a fresh one on empty
        // text.
        field->DeactivateInputField();
        field->SetContentType(c.type);
        field->SetText("");
        field->ActivateInputField();
        // Character by character, as keys arrive, and all at once, as a paste: the same result.
        std::string typed = c.typed;
        std::vector<std::string> chars;
        for (char ch : typed) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and join the current chunk;
            // other bytes start a new one. So 0xc3 0xa9 becomes a single Type call. The empty
            // check keeps back() valid if the string starts with a continuation byte.
            if (chars.empty() || (static_cast<unsigned char>(ch) & 0xC0) != 0x80) chars.emplace_back();
            chars.back().push_back(ch);
        }
        for (auto& ch : chars) Type(ch);
        EXPECT_EQ(field->text(), c.expected) << "typed one by one";
        // Emptied first, because what the filter accepts depends on the text already there.
        field->SetText("");
        Type(typed);
        EXPECT_EQ(field->text(), c.expected) << "typed at once";
        field->SetText(typed);
        EXPECT_EQ(field->text(), c.expected) << "set by code";
    }
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    // The first five characters take six bytes, so a limit counted in bytes would cut one letter
    // too early.
    Type("h\xc3\xa9llo w\xc3\xb6rld");
    EXPECT_EQ(field->text(), "h\xc3\xa9llo");
    log.clear();
    Type("x");  // full: refused, nothing changes
    EXPECT_EQ(field->text(), "h\xc3\xa9llo");
    EXPECT_TRUE(log.empty());
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    // Lowering the limit trims the existing text at once, and the caret must not be left beyond
    // the new end.
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_LE(field->caretPosition(), 3);
    // Zero means no limit: the text grows to seven characters, past both earlier limits.
    field->SetCharacterLimit(0);
    Type("defg");
    EXPECT_EQ(field->text(), "abcdefg");
}

TEST_F(InputFieldTest, PasswordIsShownMasked) {
    field->SetContentType(ContentType::Password);
    EXPECT_TRUE(placeholder->enabled());
    field->ActivateInputField();
    Type("p\xc3\xa4ss");
    EXPECT_EQ(field->text(), "p\xc3\xa4ss");
    EXPECT_EQ(label->text(), "****");  // one mark per character, whatever its byte length
    EXPECT_FALSE(placeholder->enabled());
    // The mark is a string, not a char, so it can be a character of several bytes.
    field->asteriskChar = "\xe2\x80\xa2";
    field->SetText("ab");
    EXPECT_EQ(label->text(), "\xe2\x80\xa2\xe2\x80\xa2");
    // Changing the type redraws the label at once, with no new SetText.
    field->SetContentType(ContentType::Standard);
    EXPECT_EQ(label->text(), "ab");
    // Typed markup is shown as it was typed.
    field->SetText("<b>x</b>");
    EXPECT_FALSE(label->richText);
    EXPECT_EQ(label->text(), "<b>x</b>");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete) {
    field->ActivateInputField();
    Type("abc");
    EXPECT_EQ(field->caretPosition(), 3);
    // The caret goes from 3 to 2, so Backspace removes the "b" and leaves it at 1, between "a" and
    // "c".
    Key(EditKey::Left);
    Key(EditKey::Backspace);
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(field->caretPosition(), 1);
    Key(EditKey::Home);
    Key(EditKey::Backspace);  // nothing before the caret
    Key(EditKey::Delete);
    EXPECT_EQ(field->text(), "c");
    Key(EditKey::End);
    Key(EditKey::Delete);  // nothing after it
    Type("\xc3\xa9");
    // Steps back over one whole character, not one byte, so "d" lands between "c" and the two-byte
    // character.
    Key(EditKey::Left);
    Type("d");
    EXPECT_EQ(field->text(), "cd\xc3\xa9");
    Key(EditKey::End);
    Key(EditKey::Backspace);  // a two-byte character goes as one
    EXPECT_EQ(field->text(), "cd");

    // The caret moves right as text is typed before it (left-aligned label).
    field->SetCaretPosition(0);
    const float atStart = field->CaretLocalX();
    field->SetCaretPosition(2);
    const float atEnd = field->CaretLocalX();
    EXPECT_FLOAT_EQ(atStart, label->rectTransform()->rect().x);
    EXPECT_GT(atEnd, atStart);
}

TEST_F(InputFieldTest, SubmitCancelAndLeavingEndTheEdit) {
    auto& es = EventSystem::current();
    EXPECT_FALSE(Type("x"));  // not selected: nobody takes the text
    es.Tap({400, 300});
    ASSERT_TRUE(field->isFocused());
    Type("hi");
    Key(EditKey::Return);
    // Text typed in one call raises one change event, and Return raises submit before end.
    EXPECT_EQ(log, (std::vector<std::string>{"changed:hi", "submit:hi", "end:hi"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(Type("more"));
    EXPECT_EQ(field->text(), "hi");

    // Escape puts back the text editing began with.
    log.clear();
    es.Tap({400, 300});
    Type("!!");
    Key(EditKey::Escape);
    EXPECT_EQ(field->text(), "hi");
    // Restoring the old text counts as a change, and cancelling still raises end but not submit.
    EXPECT_EQ(log, (std::vector<std::string>{"changed:hi!!", "changed:hi", "end:hi"}));

    // Pressing somewhere else ends the edit once.
    log.clear();
    es.Tap({400, 300});
    Type("?");
    // (50, 50) is outside the field, which spans x 250 to 550 and y 280 to 320. Unlike Escape,
    // this keeps the edited text.
    es.Tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"changed:hi?", "end:hi?"}));

    // Read-only and non-interactable fields take no text.
    field->readOnly = true;
    field->ActivateInputField();
    Type("z");
    Key(EditKey::Backspace);
    EXPECT_EQ(field->text(), "hi?");
    field->readOnly = false;
    // Leaves the edit first, so the last check shows that the tap did not focus the field again.
    field->DeactivateInputField();
    field->SetInteractable(false);
    es.Tap({400, 300});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
