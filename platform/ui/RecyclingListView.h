#pragma once
// A scrolling list that builds only the rows in sight. Rows come from named templates (children
// of the content, hidden at start); the provider says which template a row index uses and fills
// a row when it comes into view. Rows leaving the view go back to their template's pool.
// Vertical lists run top to bottom (several columns make a grid); horizontal ones left to right.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"
#include "platform/ui/LayoutGroup.h"

namespace Platform::UI {

class RectTransform;
class ScrollRect;

class RecyclingListView : public Platform::Behaviour {
public:
    struct ItemTemplate {
        std::string name;
        Platform::Handle<RectTransform> rect;
        void VisitFields(FieldVisitor& v);
    };

    std::vector<ItemTemplate> templates;
    Platform::Handle<ScrollRect> scrollRect;  // none: the one on this object
    bool horizontalList = false;
    int columns = 1;  // vertical lists only: cells per row
    float spacing = 0;
    RectOffset padding;

    // Which template a row uses (by name); unset, or a name without template: the first template.
    std::function<std::string(int index)> templateForIndex;
    // Fills a row for its index; called when the row comes into view and on Refresh.
    std::function<void(int index, Platform::GameObject* row)> setupItem;

    int itemCount() const { return _count; }
    // Sizes the content for count rows and shows the ones in sight.
    void SetItemCount(int count, bool resetPosition = true);
    // A list's start-up in one call: the fill of each row, then count rows.
    void InitListView(int count, std::function<void(int index, Platform::GameObject* row)> onGetItemByIndex) {
        setupItem = std::move(onGetItemByIndex);
        SetItemCount(count);
    }
    // Fills the shown rows again.
    void Refresh();
    void RefreshItem(int index);
    // Scrolls so that the row starts offset pixels from the view's start edge (clamped to the ends).
    void ScrollToIndex(int index, float offset = 0);
    // The shown row for an index (none when out of sight).
    Platform::GameObject* GetShownItem(int index) const;
    std::vector<int> ShownIndices() const;
    // Row position along the list (from the content's start edge) and size.
    float ItemOffset(int index) const;
    float ItemSize(int index) const;

    // Shows and hides rows for the current scroll position (LateUpdate calls it).
    void UpdateShown();

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v) override;

private:
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    int TemplateIndex(int index) const;
    float TemplateSize(int t) const;
    Platform::GameObject* TakeRow(int templateIndex);
    void ReleaseRow(int index);
    void PlaceRow(int index, RectTransform* row);
    void Rebuild();

    struct Shown {
        Platform::Handle<Platform::GameObject> row;
        int templateIndex = 0;
    };
    int _count = 0;
    std::vector<float> _offsets;   // per line (row of cells), from the start edge; one more at the end
    std::vector<int> _templateOf;  // per item, when several templates
    std::map<int, Shown> _shown;
    std::map<int, std::vector<Platform::Handle<Platform::GameObject>>> _pools;
};

}  // namespace Platform::UI
