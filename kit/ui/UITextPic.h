#pragma once
// A text with small pictures written into it by name and links written as anchor tags
// ("<a href=https://…>label</a>"): pictures become quad tags that reserve a gap in the line, link
// labels are coloured, and each link is recorded so a tap can open it. Links open through the
// platform's URL opener, which only takes allowed https addresses.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace Dask::UI {

class UITextPic : public Platform::MonoBehaviour {
public:
    struct IconName {
        std::string name;
        std::string sprite;  // resource path of the picture
        void VisitFields(Platform::FieldVisitor& v) { v.Field("name", name).Field("sprite", sprite); }
    };
    struct HrefInfo {
        int startIndex = 0;  // first character of the label in the drawn text
        int endIndex = 0;    // one past its last character
        std::string name;    // the anchor's target
    };

    std::vector<IconName> inspectorIconList;
    float ImageScalingFactor = 1;
    std::string hyperlinkColor = "blue";
    std::function<void(const std::string&)> onHrefClick;

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    const std::string& text() const { return _raw; }
    void SetText(std::string raw);
    std::string GetOutputText();
    const std::vector<HrefInfo>& HrefInfos() const { return m_HrefInfos; }
    // Quad tags of the drawn text, in order: the picture names.
    const std::vector<std::string>& QuadNames() const { return _quads; }
    // A tap on the link's label: the event, then the address opened when it is an allowed one.
    bool OnHrefTapped(int linkIndex);

private:
    Platform::Handle<Platform::UI::Text> _label;
    std::string _raw;
    std::string m_OutputText;
    std::vector<HrefInfo> m_HrefInfos;
    std::vector<std::string> _quads;
};

}  // namespace Dask::UI
