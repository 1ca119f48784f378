#pragma once
// What a canvas saw of its tree at the last look: every object below it in walk order, with the
// values that layout and hit tests read. Transforms do not report their changes, so the live tree
// is compared with this snapshot instead (reads and compares only, no casts or allocations when
// nothing moved). Layout then runs only over the subtrees that changed, and hit tests reuse the
// screen rectangles until something under the canvas changes.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/ui/LayoutPass.h"

namespace Platform {
class Behaviour;
class Component;
class Transform;
}  // namespace Platform

namespace Platform::UI {

class Canvas;
class Graphic;
class ILayoutController;
class ILayoutElement;
class RectTransform;

class CanvasCache {
public:
    enum class Kind : std::uint8_t {
        Other,
        LayoutElement,
        Text,
        Image,
        Graphic,
        RowGroup,
        GridGroup,
        Fitter,
        Canvas,
        CanvasGroup,
        Raycaster,
        UnknownLayout,  // a layout part of a type not known here: laid out every time
    };
    static constexpr int kValues = 14;
    struct Part {
        const Component* component = nullptr;
        const std::type_info* type = nullptr;
        Behaviour* behaviour = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Kind kind = Kind::Other;
        bool live = false;
        float values[kValues] = {};
        const void* ref = nullptr;  // an image's loaded sprite
        std::string text;           // a label's text, an image's sprite path
    };
    static constexpr int kNodeValues = 18;
    struct Node {
        Transform* transform = nullptr;
        const std::type_info* type = nullptr;
        RectTransform* rect = nullptr;  // none for a plain transform (layout stops there)
        int parent = -1;
        int end = 0;  // one past the last descendant in walk order
        int childBegin = 0, childCount = 0;
        int partBegin = 0, partCount = 0;
        bool active = false;
        bool arrangesChildren = false;  // a live layout group: its children's sizes feed it
        bool alwaysLayout = false;
        int elementBegin = 0, elementCount = 0, controllerBegin = 0, selfCount = 0, controllerCount = 0;
        float values[kNodeValues] = {};
    };

    // Compares the live tree under root with the snapshot and takes its values; what changed is
    // kept for the next Layout. For hits, the values only layout reads are left for it to compare,
    // and when the engine's change counter has not moved since the last full look, only the
    // canvases' and groups' own fields (plain fields, no setter to bump it) are read again.
    void Refresh(Transform* root, bool forHits = false);
    // Lays out the subtrees that changed since the last look (the whole tree the first time).
    void Layout(RectTransform* root);
    // Changes whenever anything under the root changed; no two caches share a number.
    std::uint64_t version() const { return _version; }
    const std::vector<Node>& nodes() const { return _nodes; }
    const std::vector<Part>& parts() const { return _parts; }
    // What changed for hit tests since the last call: true when everything must be looked at
    // again (a new snapshot, something switched on or off, a canvas's own settings, the root
    // moved); otherwise nodes holds the first node of each subtree whose placement or size may
    // have changed, nothing else having moved.
    bool TakeHitChanges(std::vector<int>& nodes);
    // Rectangles the last Layout ran over (the whole tree's count after a full one).
    int lastLayoutSize() const { return _lastLayoutSize; }
    // The next Refresh takes a new snapshot and the next Layout covers everything.
    void Invalidate() { _nodes.clear(); }

private:
    void Rebuild(Transform* root);
    // A look for hits at only the subtrees the change counter names (Unknown when it cannot say
    // what changed, Structural when the snapshot must be taken again).
    enum class Named { Unknown, Compared, Structural };
    Named CompareNamed();
    void ReadFieldParts();
    void CheckRootPlacement(Transform* root);
    int Add(Transform* t, int parent);
    void Compare(Transform* t, int& i);
    static bool ReadValues(Part& p);  // true when a value changed
    void MarkChanged(const Transform* t, bool layout);
    static const LayoutPass::Node* Find(const void* self, const RectTransform* rect);

    std::vector<Node> _nodes;
    std::vector<Part> _parts;
    std::vector<const Transform*> _children;
    std::vector<ILayoutElement*> _elements;
    std::vector<ILayoutController*> _controllers;
    std::vector<LayoutPass::Node> _layout;  // one per node
    std::unordered_map<const Transform*, int> _index;
    std::unordered_map<const Transform*, int> _nodeOf;  // every node, plain transforms too
    std::vector<const Transform*> _named;
    std::vector<int> _hitNodes;
    bool _hitAll = true;
    bool _valuesOnly = true;  // this look found values changed, nothing switched or added
    std::vector<const Transform*> _dirty;
    std::vector<int> _roots;
    std::vector<const LayoutPass::Node*> _pass;
    std::vector<int> _fieldParts;  // canvases and groups: their fields change unannounced
    std::uint64_t _seenChanges = 0;
    float _rootMatrix[16] = {};
    bool _structural = false;
    bool _forHits = false;
    bool _full = true;
    std::uint64_t _version = 0;
    int _lastLayoutSize = 0;
};

}  // namespace Platform::UI
