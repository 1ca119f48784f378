#pragma once
// A one-line text field. Selecting it starts editing; typed text (from the window, through the
// event system) is filtered by the content type and cut to the character limit; Enter submits,
// Escape puts back the text editing started with, and either, or selecting something else, ends
// the edit. Passwords and PINs are shown masked. Lengths and the caret count characters, not bytes.
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/TextInputHandler.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class Text;

enum class ContentType : int {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
};

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    Platform::Handle<Text> textComponent;
    // Shown while the text is empty.
    Platform::Handle<Graphic> placeholder;
    // Optional caret mark, moved to the caret and blinking while editing.
    Platform::Handle<Graphic> caret;
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps it on
    std::string asteriskChar = "*";
    bool readOnly = false;

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return _text; }
    // Filtered and cut like typed text; raises onValueChanged when the result differs.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    int characterLimit() const { return _characterLimit; }
    // 0: no limit. A shorter limit cuts the current text.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return _contentType; }
    // The current text is filtered again for the new type.
    void SetContentType(ContentType type);

    bool isFocused() const { return _focused; }
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    // What the label shows: the text, or one mask character per character.
    std::string DisplayText() const;
    // The caret's x in the text component's local space.
    float CaretLocalX() const;
    bool caretVisible() const;

    // Selects the field and starts editing.
    void ActivateInputField();
    // Ends editing (onEndEdit) and gives up the selection.
    void DeactivateInputField();

    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override;

    // Whether ch may go in at position pos of text (as characters), and in what form: 0 refuses it.
    static char32_t Validate(ContentType type, const std::u32string& text, int pos, char32_t ch);

private:
    void Assign(std::string_view text, bool notify);
    void Begin();
    void End();
    void Changed();
    void UpdateLabel();
    void PlaceCaretGraphic();
    float OffsetOf(int position) const;

    std::string _text;
    std::string _original;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    bool _focused = false;
    int _caret = 0;
    float _blinkStart = 0;
};

}  // namespace Platform::UI
