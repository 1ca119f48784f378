#pragma once
// Turns the live canvases into the renderer's UI draw list each frame. One draw source walks
// every canvas: camera and world canvases first, then overlays; within each, by sorting order,
// ties in the order the canvases were enabled (the same front-to-back order the event system
// hits in). A nested canvas that overrides sorting is drawn at its own order.
//
// Images draw as their sprite (a generated icon when the sprite's picture is missing), or, with
// no sprite, as a rounded rectangle in their colour; filled images cut horizontally, vertically
// or radially. Texts are laid out with TextLayout at the frame's pixel density, rich text and
// inline sprites included. Canvas groups multiply alpha down the tree; masks clip what lies below
// them to their screen rectangle.
namespace Platform {
class UiDrawList;
}

namespace Platform::UI {

class Canvas;

class CanvasDrawer {
public:
    // Appends every visible canvas's quads in drawing order.
    static void Collect(UiDrawList& list);
    // Appends one canvas's subtree (without the override-sorting canvases below it).
    static void CollectCanvas(Canvas* canvas, UiDrawList& list);
    // Registers the draw source with the renderer once (again after UiDrawSources::Clear).
    static void EnsureRegistered();
    // Drops cached text pictures (tests, font changes).
    static void ClearCache();

    // Rounded corners of plain images, in canvas units.
    static constexpr float kCornerRadius = 8.0f;
};

}  // namespace Platform::UI
