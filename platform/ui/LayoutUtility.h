#pragma once
// A rectangle's layout sizes, combined from the layout elements on its object: the highest
// priority that has an opinion wins; among equals the largest value.
namespace Platform::UI {

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    // Whether a LayoutElement asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform* rect);
};

// Runs layout: sizes bottom-up, then places top-down, width first (text height depends on it).
class LayoutRebuilder {
public:
    static void RebuildSubtree(RectTransform* root);
    static void ForceRebuildLayoutImmediate(RectTransform* root) { RebuildSubtree(root); }
};

}  // namespace Platform::UI
