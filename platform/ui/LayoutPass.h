#pragma once
// One layout pass over a list of rectangles in walk order (parents before children): sizes
// bottom-up, then places top-down, width first (text height depends on it). The caller says where
// each rectangle's layout components are, so that a pass over a cached tree makes no casts.
#include <span>

namespace Platform::UI {

class ILayoutController;
class ILayoutElement;
class RectTransform;

namespace LayoutPass {

struct Node {
    RectTransform* rect = nullptr;
    std::span<ILayoutElement* const> elements;
    // Controllers that size their own rectangle run before the ones that place children.
    std::span<ILayoutController* const> selfControllers;
    std::span<ILayoutController* const> controllers;
};

// The layout parts of a rectangle in the pass (none: look them up on the object).
using Finder = const Node* (*)(const void* context, const RectTransform* rect);

void Run(std::span<const Node* const> nodes, Finder find, const void* context);
// True while a pass runs: a layout asked for from inside one is ignored.
bool Running();

}  // namespace LayoutPass
}  // namespace Platform::UI
