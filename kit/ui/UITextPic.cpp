/*
 * Rewrites raw text into tagged text and keeps pictures and link boxes in step with its layout.
 * SetText stores the raw text, UpdateQuadImage builds the output and readies one pooled image per
 * quad tag, and the label's mesh listener, OnPopulateMesh, then positions those images and
 * measures the links. Taps are tested against the measured boxes. The byte offsets taken while
 * building are what ties the two stages together, so the label must draw exactly m_OutputText.
 */
#include "kit/ui/UITextPic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Dask::UI {

REGISTER_COMPONENT(UITextPic);

// The standard library's expressions have no single-line option: [\s\S] stands for "any
// character, line breaks included".
const std::regex UITextPic::s_Regex(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
// The anchor's target has no blank and no '>', so a label cannot smuggle a second tag in.
const std::regex UITextPic::s_HrefRegex(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
// One buffer shared by every instance; it is cleared at the start of each GetOutputText call,
// which returns a copy.
std::string UITextPic::s_TextBuilder;

void UITextPic::VisitFields(Platform::FieldVisitor& v) {
    v.Field("inspectorIconList", inspectorIconList).Field("ImageScalingFactor", ImageScalingFactor);
    v.Field("hyperlinkColor", hyperlinkColor).Field("imageOffset", imageOffset).Field("_label", _label);
}

// Finds the label on first use and attaches the mesh listener with it, so SetText works even
// before Awake has run.
Platform::UI::Text* UITextPic::Label() {
    if (!_label.Get()) {
        _label = GetComponent<Platform::UI::Text>();
        if (auto* l = _label.Get())
            l->SetMeshListener([this](const Platform::UI::TextMesh& m) { OnPopulateMesh(m); });
    }
    return _label.Get();
}

void UITextPic::Awake() {
    auto* l = Label();
    // Needed when _label was already filled from the fields: Label() then returns early and
    // attaches no listener.
    if (l) l->SetMeshListener([this](const Platform::UI::TextMesh& m) { OnPopulateMesh(m); });
    // Text already on the label is taken as raw text, unless SetText has supplied some before.
    if (l && _raw.empty() && !l->text().empty()) SetText(l->text());
}

void UITextPic::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (auto* l = _label.Get()) l->SetMeshListener(nullptr);
}

// Builds the drawn text in two passes, icon names to quad tags and then anchors to colour tags,
// and refills m_HrefInfos on the way. Icons go first, so the link offsets already count the quad
// tags' bytes.
std::string UITextPic::GetOutputText() {
    s_TextBuilder.clear();
    m_HrefInfos.clear();
    fixedString = _raw;
    auto* label = Label();
    const int size = label ? static_cast<int>(label->fontSize()) : 0;
    for (const auto& icon : inspectorIconList) {
        // An empty name would be found at every position and the loop below would never end.
        if (icon.name.empty()) continue;
        const std::string quad = "<quad name=" + icon.name + " size=" + std::to_string(size) + " width=1 />";
        // The search resumes after the inserted tag, which contains the name itself and would
        // otherwise be replaced again and again.
        for (size_t at = fixedString.find(icon.name); at != std::string::npos;
             at = fixedString.find(icon.name, at + quad.size()))
            fixedString.replace(at, icon.name.size(), quad);
    }
    size_t last = 0;
    for (auto it = std::sregex_iterator(fixedString.begin(), fixedString.end(), s_HrefRegex);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        s_TextBuilder.append(fixedString, last, static_cast<size_t>(m.position(0)) - last);
        s_TextBuilder += "<color=" + hyperlinkColor + ">";
        const std::string label = m[2].str();
        const int at = static_cast<int>(s_TextBuilder.size());
        // For "Go " followed by a link labelled "shop" in blue, the text before the label is 3 +
        // 12 = 15 bytes, giving vertices 60 to 75. An empty label ends before it starts and so
        // gets no box.
        m_HrefInfos.push_back({4 * at, 4 * (at + static_cast<int>(label.size())) - 1, m[1].str(), {}});
        s_TextBuilder += label + "</color>";
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    s_TextBuilder.append(fixedString, last);
    return s_TextBuilder;
}

void UITextPic::SetText(std::string raw) {
    _raw = std::move(raw);
    // Comes before the label gets the text, because laying it out calls OnPopulateMesh, which
    // reads the new indices and images.
    UpdateQuadImage();
    if (auto* l = Label()) {
        l->SetText(m_OutputText);
        // Laid out now, so the pictures find their gaps even for a text set once and never drawn
        // yet; a later rebuild (a new size, the frame's density) places them again.
        l->CurrentMesh();
    }
}

void UITextPic::UpdateQuadImage() {
    m_OutputText = GetOutputText();
    m_ImagesVertexIndex.clear();
    _quads.clear();
    auto* label = Label();
    // Scales only the picture: at font size 30 and factor 1.2 it is 36 wide, while the gap's tag
    // still asks for size 30.
    const float side = (label ? label->fontSize() : 0) * ImageScalingFactor;
    size_t k = 0;
    for (auto it = std::sregex_iterator(m_OutputText.begin(), m_OutputText.end(), s_Regex);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        ++k;
        const std::string name = m[1].str();
        _quads.push_back(name);
        // The last of the tag's four vertices: a tag at byte 6 gives 27, and 27 / 4 leads back to
        // byte 6.
        m_ImagesVertexIndex.push_back(4 * static_cast<int>(m.position(0)) + 3);
        // Images destroyed elsewhere are dropped first, so the pool's size counts live images
        // only.
        std::erase_if(m_ImagesPool, [](const auto& h) { return !h.Get(); });
        // An empty pool first adopts images already below this object, inactive ones included,
        // before new ones are made. An image on the object itself is left out, as it is not a
        // picture in the text.
        if (m_ImagesPool.empty())
            for (auto* img : GetComponentsInChildren<Platform::UI::Image>(true))
                if (img->gameObject() != gameObject()) m_ImagesPool.emplace_back(img);
        if (m_ImagesPool.size() < k) {
            auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Image", transform());
            go->SetLayer(gameObject()->layer());
            auto* rt = static_cast<Platform::UI::RectTransform*>(go->transform());
            // Anchored to the parent's top-left corner, the origin that OnPopulateMesh measures
            // its positions from.
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetAnchoredPosition({0, 0});
            m_ImagesPool.emplace_back(go->AddComponent<Platform::UI::Image>());
        }
        auto* img = m_ImagesPool[k - 1].Get();
        const auto icon = std::find_if(inspectorIconList.begin(), inspectorIconList.end(),
                                       [&](const IconName& i) { return i.name == name; });
        if (icon != inspectorIconList.end() && img->spritePath() != icon->sprite)
            img->SetSpritePath(icon->sprite);
        if (auto* rt = img->rectTransform()) {
            rt->SetSizeDelta({side, side});
            // Positions of the last layout are reused only when there is one for each pooled
            // image, which also keeps k - 1 in range.
            if (positions.size() == m_ImagesPool.size()) rt->SetAnchoredPosition(positions[k - 1]);
        }
        img->SetEnabled(true);
    }
    // Surplus images are switched off, not destroyed, so a longer text can use them again.
    for (size_t i = k; i < m_ImagesPool.size(); ++i)
        if (auto* img = m_ImagesPool[i].Get()) img->SetEnabled(false);
}

void UITextPic::OnPopulateMesh(const Platform::UI::TextMesh& mesh) {
    auto* label = _label.Get();
    auto* rt = label ? label->rectTransform() : nullptr;
    if (!rt) return;
    const Platform::Rect r = rt->rect();
    const int vertices = 4 * static_cast<int>(mesh.characters.size());
    positions.clear();
    for (size_t i = 0; i < m_ImagesVertexIndex.size() && i < m_ImagesPool.size(); ++i) {
        const int v = m_ImagesVertexIndex[i];
        auto* img = m_ImagesPool[i].Get();
        // The index can lie past the mesh when the layout holds fewer characters than the text.
        if (v >= vertices || !img) continue;
        // The quad's character box is its gap: the picture is centred on it, anchored to the
        // label's top-left corner.
        const Platform::Rect gap = mesh.characters[static_cast<size_t>(v / 4)];
        // With a label rect from xMin -100 and yMax 50, a gap centred at (-20, 30) gives (80,
        // -20): 80 right of the corner and 20 below it.
        const Platform::Vector2 at{gap.center().x - r.xMin() + imageOffset.x,
                                   gap.center().y - r.yMax() + imageOffset.y};
        positions.push_back(at);
        if (auto* irt = img->rectTransform()) irt->SetAnchoredPosition(at);
    }
    // The quad indices stay: a rebuild for another size or density places the pictures again.

    for (auto& link : m_HrefInfos) {
        link.boxes.clear();
        if (link.startIndex >= vertices) continue;
        std::optional<Platform::Rect> box;
        // Dividing by four turns vertices back into characters: 60 to 75 visits 15 to 18, cut off
        // at the mesh's end.
        for (int c = link.startIndex / 4; c <= link.endIndex / 4 && c < vertices / 4; ++c) {
            const Platform::Rect ch = mesh.characters[static_cast<size_t>(c)];
            if (ch.width <= 0) continue;  // markup inside the label
            // A character left of the box, or on another line, starts the next line's box.
            if (box && (ch.xMin() < box->xMin() - 0.01f || std::fabs(ch.yMax() - box->yMax()) > 0.5f)) {
                link.boxes.push_back(*box);
                box.reset();
            }
            box = box ? Platform::Rect::MinMaxRect(
                            std::min(box->xMin(), ch.xMin()), std::min(box->yMin(), ch.yMin()),
                            std::max(box->xMax(), ch.xMax()), std::max(box->yMax(), ch.yMax()))
                      : ch;
        }
        // The loop stores a box only when a new line begins, so the last one is still pending
        // here.
        if (box) link.boxes.push_back(*box);
    }
}

// Edges count as inside, and where boxes overlap the earlier link wins.
int UITextPic::LinkAt(Platform::Vector2 p) const {
    for (size_t i = 0; i < m_HrefInfos.size(); ++i)
        for (const auto& b : m_HrefInfos[i].boxes)
            if (p.x >= b.xMin() && p.x <= b.xMax() && p.y >= b.yMin() && p.y <= b.yMax())
                return static_cast<int>(i);
    return -1;
}

bool UITextPic::OnHrefTapped(int linkIndex) {
    if (linkIndex < 0 || linkIndex >= static_cast<int>(m_HrefInfos.size())) return false;
    // Copied, because a listener may call SetText, which rebuilds m_HrefInfos.
    const std::string target = m_HrefInfos[static_cast<size_t>(linkIndex)].name;
    m_OnHrefClick.Invoke(target);
    return Platform::UrlOpener::Open(target);
}

void UITextPic::OnPointerClick(Platform::UI::PointerEventData& e) {
    auto* label = Label();
    auto* rt = label ? label->rectTransform() : nullptr;
    if (!rt) return;
    label->CurrentMesh();  // boxes of the text as it stands
    Platform::Vector2 local;
    if (!Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position,
                                                                                e.pressEventCamera(), local))
        return;
    if (const int link = LinkAt(local); link >= 0) OnHrefTapped(link);
}

}  // namespace Dask::UI
