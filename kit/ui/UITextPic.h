#pragma once
// A text with small pictures written into it by name and links written as anchor tags
// ("<a href=https://…>label</a>"): pictures become quad tags that reserve a square gap in the
// line, with an image laid over each gap once the label is laid out; link labels are coloured,
// and each link's boxes (one per line it covers) are recorded so a tap can open it. Links open
// through the platform's URL opener, which only takes allowed https addresses.
//
// Index arithmetic follows a four-corner quad per byte of the drawn text (markup included):
// the character at byte c owns "vertices" 4c to 4c+3, corners bottom-left, top-left, top-right,
// bottom-right of the label's character box.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace Dask::UI {

class UITextPic : public Platform::MonoBehaviour, public Platform::UI::IPointerClickHandler {
public:
    struct IconName {
        std::string name;
        std::string sprite;  // resource path of the picture
        void VisitFields(Platform::FieldVisitor& v) { v.Field("name", name).Field("sprite", sprite); }
    };
    struct HrefInfo {
        int startIndex = 0;                 // first vertex of the label in the drawn text
        int endIndex = 0;                   // its last vertex
        std::string name;                   // the anchor's target
        std::vector<Platform::Rect> boxes;  // in the label's local coordinates, one per line
    };
    class HrefClickEvent : public Platform::UI::UIEvent<std::string> {};

    std::vector<Platform::Handle<Platform::UI::Image>> m_ImagesPool;
    std::vector<int> m_ImagesVertexIndex;
    std::string fixedString;
    std::string m_OutputText;
    std::vector<IconName> inspectorIconList;
    float ImageScalingFactor = 1;
    std::string hyperlinkColor = "blue";
    Platform::Vector2 imageOffset{0, 0};
    std::vector<Platform::Vector2> positions;
    std::vector<HrefInfo> m_HrefInfos;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    const std::string& text() const { return _raw; }
    void SetText(std::string raw);
    std::string GetOutputText();
    void UpdateQuadImage();
    // After the label's mesh is built: places the pictures over their gaps and boxes the links.
    void OnPopulateMesh(const Platform::UI::TextMesh& mesh);

    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    // Quad tags of the drawn text, in order: the picture names.
    const std::vector<std::string>& QuadNames() const { return _quads; }
    // The link whose boxes hold this point of the label's local space, or -1.
    int LinkAt(Platform::Vector2 localPoint) const;
    // A tap on the link's label: the event, then the address opened when it is an allowed one.
    bool OnHrefTapped(int linkIndex);
    void OnPointerClick(Platform::UI::PointerEventData& e) override;

    static const std::regex s_Regex;
    static const std::regex s_HrefRegex;

private:
    Platform::UI::Text* Label();

    Platform::Handle<Platform::UI::Text> _label;
    std::string _raw;
    std::vector<std::string> _quads;
    HrefClickEvent m_OnHrefClick;
    static std::string s_TextBuilder;
};

}  // namespace Dask::UI
