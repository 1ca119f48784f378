#pragma once
// A control that shows its chosen option and, when clicked, a list of every option built from an
// inactive template. Choosing an option, or clicking anywhere outside the list, closes it.
//
// The template holds a toggle (the row) whose label is itemText and whose picture is itemImage;
// the list is a copy of the template with one row per option, drawn above everything else, with a
// screen-wide blocker just below it that closes the list when clicked.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class Image;
class RectTransform;
class Sprite;
class Text;

struct OptionData {
    std::string text;
    std::shared_ptr<const Sprite> image;
    void VisitFields(FieldVisitor& v);
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    Platform::Handle<RectTransform> listTemplate;
    Platform::Handle<Text> captionText;
    Platform::Handle<Image> captionImage;
    Platform::Handle<Text> itemText;
    Platform::Handle<Image> itemImage;
    UIEvent<int> onValueChanged;
    // Sorting order of the open list's canvas (the blocker sits one below).
    int listSortingOrder = 30000;

    const std::vector<OptionData>& options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // The chosen option's index.
    int value() const { return _value; }
    // Clamped to the options; raises onValueChanged and refreshes the caption when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    // Writes the chosen option's text and picture into the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return _list.IsAlive(); }
    void Show();
    void Hide();
    // The open list (none while closed).
    Platform::GameObject* list() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Set(int v, bool notify);
    void OnItemChosen(int index);

    std::vector<OptionData> _options;
    int _value = 0;
    Platform::Handle<Platform::GameObject> _list;
    Platform::Handle<Platform::GameObject> _blocker;
    std::vector<Platform::Handle<Platform::Component>> _itemToggles;
};

}  // namespace Platform::UI
