#pragma once
// A list of items as reward cells: rows are made from the template when needed, reused in order
// and switched off (never destroyed) when a shorter list comes.
#include <string>
#include <vector>

#include "game/ui/UIItem.h"

namespace Game::UI {

class UIListItem : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void Setup(const std::vector<Orl::OrlItem>* lstItems);
    void Setup(const std::vector<Orl::OrlItem>& lstItems) { Setup(&lstItems); }
    void Setup(const std::string& itemStr);
    // Every row made so far, in order (destroyed ones left out).
    std::vector<UIItem*> AllUIItems() const;

private:
    // A row of the template (kept switched off) that new rows are copied from.
    Platform::Handle<UIItem> _itemTemplate;
    Platform::Handle<Platform::Transform> _transContainer;
    std::vector<Platform::Handle<UIItem>> _lstUIItems;
};

}  // namespace Game::UI
