#include "kit/ui/UITextPic.h"

#include <regex>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/services/UrlOpener.h"

namespace Dask::UI {

REGISTER_COMPONENT(UITextPic);

namespace {
// The anchor's target has no blank and no '>', so a label cannot smuggle a second tag in.
const std::regex& HrefRegex() {
    static const std::regex r(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return r;
}
const std::regex& QuadRegex() {
    static const std::regex r(R"(<quad name=([\s\S]+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)");
    return r;
}
}  // namespace

void UITextPic::VisitFields(Platform::FieldVisitor& v) {
    v.Field("inspectorIconList", inspectorIconList).Field("ImageScalingFactor", ImageScalingFactor);
    v.Field("hyperlinkColor", hyperlinkColor).Field("_label", _label);
}

void UITextPic::Awake() {
    if (!_label.Get()) _label = GetComponent<Platform::UI::Text>();
    if (auto* l = _label.Get(); l && _raw.empty()) SetText(l->text());
}

std::string UITextPic::GetOutputText() {
    m_HrefInfos.clear();
    std::string fixed = _raw;
    const int size = _label.Get() ? static_cast<int>(_label.Get()->fontSize() * ImageScalingFactor) : 0;
    for (const auto& icon : inspectorIconList) {
        if (icon.name.empty()) continue;
        const std::string quad = "<quad name=" + icon.name + " size=" + std::to_string(size) + " width=1 />";
        for (size_t at = fixed.find(icon.name); at != std::string::npos;
             at = fixed.find(icon.name, at + quad.size()))
            fixed.replace(at, icon.name.size(), quad);
    }
    std::string out;
    auto begin = std::sregex_iterator(fixed.begin(), fixed.end(), HrefRegex());
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        out += fixed.substr(last, static_cast<size_t>(m.position(0)) - last);
        out += "<color=" + hyperlinkColor + ">";
        const std::string label = m[2].str();
        m_HrefInfos.push_back(
            {static_cast<int>(out.size()), static_cast<int>(out.size() + label.size()), m[1].str()});
        out += label + "</color>";
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    out += fixed.substr(last);
    return out;
}

void UITextPic::SetText(std::string raw) {
    _raw = std::move(raw);
    m_OutputText = GetOutputText();
    _quads.clear();
    for (auto it = std::sregex_iterator(m_OutputText.begin(), m_OutputText.end(), QuadRegex());
         it != std::sregex_iterator(); ++it)
        _quads.push_back((*it)[1].str());
    if (auto* l = _label.Get()) l->SetText(m_OutputText);
}

bool UITextPic::OnHrefTapped(int linkIndex) {
    if (linkIndex < 0 || linkIndex >= static_cast<int>(m_HrefInfos.size())) return false;
    const std::string target = m_HrefInfos[static_cast<size_t>(linkIndex)].name;
    if (onHrefClick) onHrefClick(target);
    return Platform::UrlOpener::Open(target);
}

}  // namespace Dask::UI
