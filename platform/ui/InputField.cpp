/*
 * Edits one line of text: typed characters and edit keys change the stored UTF-8 string, and the
 * label, placeholder and caret graphic are brought up to date from it. Text is decoded to code
 * points for each edit, and caret positions and the character limit count those, not bytes. Typed
 * and assigned characters both pass through Validate. An edit runs from Begin, which remembers the
 * text for Escape, to End, which reports the result; selection, clicks, keys and disabling all
 * lead to these two. The label is refreshed before listeners hear of a change.
 */
#include "platform/ui/InputField.h"

#include <cmath>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

namespace {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates) are dropped.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes, or -1 for a byte that cannot start
        // a sequence. A sequence cut off by the end of the input is dropped as well.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            ++i;
            continue;
        }
        // Keeps only the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and the loop then
        // makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest code point that needs each length; anything below it is an overlong form.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Skips one byte, not the whole sequence, so a valid character right after a broken
            // lead byte survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Writes one code point as one to four UTF-8 bytes; U+20AC becomes E2 82 AC. It does no range
// check, so callers pass code points that Decode or Validate let through.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The count is in code points, so a prefix up to a caret position does not split a character.
std::string Encode(const std::u32string& s, size_t count = std::u32string::npos) {
    std::string out;
    for (size_t i = 0; i < s.size() && i < count; ++i) Append(out, s[i]);
    return out;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Latin letters with accents and the letters of other scripts; not the Latin-1 signs and marks.
bool IsLetter(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
// Includes the Unicode line and paragraph separators, so pasted text cannot bring in a line break
// that way.
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}
bool IsMasked(ContentType t) {
    return t == ContentType::Password || t == ContentType::Pin;
}

// The dot and the at sign are left out because Validate gives each its own rule.
constexpr std::u32string_view kEmailSigns = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// Decides whether ch may be inserted at pos, a code point index into text. Returns the character
// to insert, which may differ from ch in case, or 0 to refuse it. The text itself is not changed.
char32_t InputField::Validate(ContentType type, const std::u32string& text, int pos, char32_t ch) {
    // One line: no breaks, tabs or other control characters, whatever the type.
    if (IsControl(ch)) return 0;
    const int len = static_cast<int>(text.size());
    const char32_t prev = pos > 0 ? text[pos - 1] : 0;
    const char32_t next = pos < len ? text[pos] : 0;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
        case ContentType::Custom:
            return ch;
        case ContentType::Pin:
            return IsDigit(ch) ? ch : 0;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber: {
            const bool signed_ = len > 0 && text[0] == '-';
            // Nothing goes in front of the sign.
            if (pos == 0 && signed_) return 0;
            if (IsDigit(ch)) return ch;
            // A minus is taken only at the very front. With "12" and the caret at 1 it is refused;
            // at 0 it gives "-12".
            if (ch == '-') return pos == 0 ? ch : 0;
            if (ch == '.' && type == ContentType::DecimalNumber && text.find(U'.') == std::u32string::npos)
                return ch;
            return 0;
        }
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
        case ContentType::Name: {
            if (IsLetter(ch)) {
                // Each word starts with a capital; the rest is lower case.
                const bool wordStart = pos == 0 || prev == ' ';
                // Only ASCII letters change case; accented letters and other scripts pass as
                // typed.
                if (ch < 0x80) {
                    if (wordStart && ch >= 'a' && ch <= 'z') return ch - 'a' + 'A';
                    if (!wordStart && ch >= 'A' && ch <= 'Z') return ch - 'A' + 'a';
                }
                return ch;
            }
            // A space may not come first, follow an apostrophe or touch another space on either
            // side.
            if (ch == ' ') return pos > 0 && prev != ' ' && next != ' ' && prev != '\'' ? ch : 0;
            // One apostrophe per name, and only straight after a letter.
            if (ch == '\'')
                return IsLetter(prev) && next != '\'' && text.find(U'\'') == std::u32string::npos ? ch : 0;
            return 0;
        }
        case ContentType::EmailAddress: {
            if (IsDigit(ch) || IsAsciiLetter(ch) || kEmailSigns.find(ch) != std::u32string_view::npos)
                return ch;
            if (ch == '@') return text.find(U'@') == std::u32string::npos ? ch : 0;
            // A dot may not come first or stand next to another dot.
            if (ch == '.') return pos > 0 && prev != '.' && next != '.' ? ch : 0;
            return 0;
        }
    }
    return 0;
}

// Rebuilds the text as if each character were typed at the end, dropping refused ones and stopping
// at the limit. As a Name, "john  smith" becomes "John Smith": the second space is refused and
// both initials are raised.
void InputField::Assign(std::string_view text, bool notify) {
    std::u32string in = Decode(text), out;
    for (char32_t ch : in) {
        if (_characterLimit > 0 && static_cast<int>(out.size()) >= _characterLimit) break;
        if (char32_t c = Validate(_contentType, out, static_cast<int>(out.size()), ch)) out.push_back(c);
    }
    std::string next = Encode(out);
    const int count = static_cast<int>(out.size());
    // The caret is only pulled back into range; it does not jump to the end of the new text.
    if (_caret > count) _caret = count;
    if (next == _text) {
        // The label is refreshed even for equal text, because a new content type can change how
        // the same text is shown, masked or plain.
        UpdateLabel();
        return;
    }
    _text = std::move(next);
    UpdateLabel();
    if (notify) {
        std::string copy = _text;  // a listener may change the text again
        onValueChanged.Invoke(copy);
    }
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values are stored as zero. Existing text is then cut to
    // the new limit, and listeners are told if it changed.
    _characterLimit = limit < 0 ? 0 : limit;
    Assign(std::string(_text), true);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Runs the present text through the new type's rules; going from Name to Pin, for example,
    // removes every letter.
    Assign(std::string(_text), true);
}

void InputField::SetCaretPosition(int position) {
    const int count = static_cast<int>(Decode(_text).size());
    _caret = position < 0 ? 0 : (position > count ? count : position);
    // Restarting the blink makes the caret visible right after it moves.
    _blinkStart = Time::unscaledTime();
    PlaceCaretGraphic();
}

// A masked text shows asteriskChar once per code point. OffsetOf counts caret positions in this
// string, so asteriskChar has to be exactly one code point for them to line up.
std::string InputField::DisplayText() const {
    if (!IsMasked(_contentType)) return _text;
    const size_t count = Decode(_text).size();
    std::string out;
    out.reserve(count * asteriskChar.size());
    for (size_t i = 0; i < count; ++i) out += asteriskChar;
    return out;
}

void InputField::Changed() {
    _blinkStart = Time::unscaledTime();
    UpdateLabel();
    std::string copy = _text;
    onValueChanged.Invoke(copy);
}

// Inserts what Validate accepts at the caret and skips the rest. A whole batch raises one change
// event, or none if nothing was accepted.
void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused || readOnly || !IsInteractable()) return;
    std::u32string t = Decode(_text);
    bool changed = false;
    for (char32_t ch : Decode(utf8)) {
        // Checked for each character: with limit 5 and "abcd", typing "xy" inserts x and drops y.
        if (_characterLimit > 0 && static_cast<int>(t.size()) >= _characterLimit) break;
        if (_caret > static_cast<int>(t.size())) _caret = static_cast<int>(t.size());
        if (char32_t c = Validate(_contentType, t, _caret, ch)) {
            t.insert(t.begin() + _caret, c);
            ++_caret;
            changed = true;
        }
    }
    if (!changed) return;
    _text = Encode(t);
    Changed();
}

void InputField::OnEditKey(EditKey key) {
    if (!_focused || !IsInteractable()) return;
    std::u32string t = Decode(_text);
    const int count = static_cast<int>(t.size());
    if (_caret > count) _caret = count;
    switch (key) {
        case EditKey::Backspace:
        case EditKey::Delete: {
            // Backspace removes the character before the caret, Delete the one after it. Backspace
            // at the start gives -1 and Delete at the end gives count, and both return with
            // nothing changed. A read-only field still lets the caret move.
            const int at = key == EditKey::Backspace ? _caret - 1 : _caret;
            if (readOnly || at < 0 || at >= count) return;
            t.erase(t.begin() + at);
            _caret = at;
            _text = Encode(t);
            Changed();
            return;
        }
        case EditKey::Left:
            SetCaretPosition(_caret - 1);
            return;
        case EditKey::Right:
            SetCaretPosition(_caret + 1);
            return;
        case EditKey::Home:
            SetCaretPosition(0);
            return;
        case EditKey::End:
            SetCaretPosition(count);
            return;
        case EditKey::Return: {
            std::string copy = _text;
            // Submit is raised while the field is still focused; deactivating it then raises
            // onEndEdit, so listeners hear the two in that order.
            onSubmit.Invoke(copy);
            DeactivateInputField();
            return;
        }
        case EditKey::Escape:
            if (_text != _original) {
                // Goes back to the text Begin stored. Listeners get a value change first and then
                // onEndEdit with the restored text.
                _text = _original;
                _caret = std::min(_caret, static_cast<int>(Decode(_text).size()));
                Changed();
            }
            DeactivateInputField();
            return;
    }
}

void InputField::Begin() {
    // Does nothing during an edit, so a second call from selection or activation cannot overwrite
    // the text kept for Escape.
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    _original = _text;
    _caret = static_cast<int>(Decode(_text).size());
    _blinkStart = Time::unscaledTime();
    UpdateLabel();
}

void InputField::End() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deselects or deactivates the field comes back
    // to the guard above and onEndEdit is not raised twice for one edit.
    _focused = false;
    UpdateLabel();
    std::string copy = _text;
    onEndEdit.Invoke(copy);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem& es = EventSystem::current();
    // Selecting may already start the edit through OnSelect; the Begin below then returns at once.
    if (es.currentSelectedGameObject() != gameObject()) es.SetSelectedGameObject(gameObject());
    Begin();
}

void InputField::DeactivateInputField() {
    End();
    EventSystem& es = EventSystem::current();
    // Checked after End because an onEndEdit listener may have selected another object, which must
    // keep the selection.
    if (es.currentSelectedGameObject() == gameObject()) es.SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    Begin();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    End();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !_focused) return;
    // The caret goes to the character boundary nearest the press.
    Text* label = textComponent.Get();
    auto* rt = label ? label->rectTransform() : nullptr;
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, e.pressEventCamera(),
                                                                         local))
        return;
    const int count = static_cast<int>(Decode(_text).size());
    int best = count;
    float bestDistance = -1;
    // Tries every boundary, including the one after the last character. With offsets 0, 10 and 20
    // and a press at 14, the distances are 14, 4 and 6, so the caret goes to 1. A tie keeps the
    // earlier boundary.
    for (int i = 0; i <= count; ++i) {
        float d = std::fabs(OffsetOf(i) - local.x);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    SetCaretPosition(best);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

// Gives the label-local x of a caret position by measuring the shown text, so masked fields use
// the width of their mask. Without a label rectangle it returns 0.
float InputField::OffsetOf(int position) const {
    Text* label = textComponent.Get();
    auto* rt = label ? label->rectTransform() : nullptr;
    if (!rt) return 0;
    std::u32string shown = Decode(DisplayText());
    const float full = label->GetPreferredValues(Encode(shown), 0).x;
    const float prefix = position <= 0 ? 0 : label->GetPreferredValues(Encode(shown, position), 0).x;
    const int column = static_cast<int>(label->alignment) % 3;  // left, centre, right
    Rect r = rt->rect();
    // Alignment shares out the free width. With r.x -100, width 200, text width 60, centre
    // alignment and a prefix of 20, the result is -100 + 140 * 0.5 + 20 = -10.
    return r.x + (r.width - full) * (column * 0.5f) + prefix;
}

float InputField::CaretLocalX() const {
    return OffsetOf(_caret);
}

bool InputField::caretVisible() const {
    if (!_focused) return false;
    if (caretBlinkRate <= 0) return true;
    float phase = (Time::unscaledTime() - _blinkStart) * caretBlinkRate;
    // Visible in the first half of each blink cycle. At rate 2, 0.2 s gives phase 0.4 and shows
    // it; 0.3 s gives 0.6 and hides it. A rate of zero or less keeps it steady.
    return phase - std::floor(phase) < 0.5f;
}

void InputField::PlaceCaretGraphic() {
    Graphic* c = caret.Get();
    if (!c) return;
    // Comes before the early return below, so an unfocused field still hides its caret.
    c->SetEnabled(caretVisible());
    Text* label = textComponent.Get();
    RectTransform* crt = c->rectTransform();
    RectTransform* lrt = label ? label->rectTransform() : nullptr;
    if (!_focused || !crt || !lrt || !crt->parent()) return;
    // Goes through world space because the caret and the label may have different parents.
    Vector3 world = lrt->TransformPoint(Vector3{CaretLocalX(), lrt->rect().center().y, 0});
    Vector3 want = crt->parent()->InverseTransformPoint(world);
    Vector3 have = crt->localPosition();
    Vector2 ap = crt->anchoredPosition();
    // Moves by the difference, so the caret's own anchors need no separate handling: want 40, have
    // 25 and anchored 5 gives 20.
    crt->SetAnchoredPosition({ap.x + (want.x - have.x), ap.y + (want.y - have.y)});
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // Typed text is shown as typed: markup in it is not interpreted.
        label->richText = false;
        label->SetText(DisplayText());
    }
    // Depends on the text alone, so the placeholder stays visible in a focused field until
    // something is typed.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
    PlaceCaretGraphic();
}

void InputField::Awake() {
    Selectable::Awake();
    // Text read from fields has not been through Validate or the limit, so both are applied here,
    // without a change event.
    Assign(std::string(_text), false);
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ends a running edit and reports the text so far. With no edit running End returns early, so
    // the caret is hidden separately below.
    End();
    if (Graphic* c = caret.Get()) c->SetEnabled(false);
}

void InputField::Update() {
    Selectable::Update();
    // The blink depends on time, so the caret's visibility is worked out again on each update
    // during an edit.
    if (_focused) PlaceCaretGraphic();
}

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("textComponent", textComponent).Field("placeholder", placeholder).Field("caret", caret);
    // These are read directly, without the setters' checks or events. A negative limit read here
    // acts as no limit, since the checks test for a value above zero.
    v.Field("text", _text).Field("characterLimit", _characterLimit);
    v.Enum("contentType", _contentType,
           {{"Standard", ContentType::Standard},
            {"Autocorrected", ContentType::Autocorrected},
            {"IntegerNumber", ContentType::IntegerNumber},
            {"DecimalNumber", ContentType::DecimalNumber},
            {"Alphanumeric", ContentType::Alphanumeric},
            {"Name", ContentType::Name},
            {"EmailAddress", ContentType::EmailAddress},
            {"Password", ContentType::Password},
            {"Pin", ContentType::Pin},
            {"Custom", ContentType::Custom}});
    v.Field("caretBlinkRate", caretBlinkRate).Field("asteriskChar", asteriskChar).Field("readOnly", readOnly);
}

REGISTER_COMPONENT(InputField);

}  // namespace Platform::UI
