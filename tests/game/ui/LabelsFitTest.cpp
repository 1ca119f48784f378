// Every label of the shipped UI templates fits its box in every language the game ships: no text
// runs past its rectangle and no word is broken inside itself. French and Vietnamese run longer
// than English, so a label that fits in one can overflow in another; the labels shrink to fit,
// and this checks that the shrinking is enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/localization/TextLocalizer.h"
#include "kit/localization/ZoUILocalizeTextMeshLabel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Template.h"
#include "platform/services/ConsentProvider.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"
#include "tests/kit/ui/UITestSupport.h"

namespace {

using Platform::UI::Text;

const char* const kLanguages[] = {"en", "vi", "fr-FR"};

std::string PathOf(const Platform::Transform* t) {
    std::string path;
    for (; t; t = t->parent()) path = "/" + t->gameObject()->name() + path;
    return path;
}

// What is wrong with this label's text in its box, or empty when it fits.
std::string Misfit(const Text& label) {
    if (label.text().empty()) return {};
    const Platform::UI::RectTransform* rt = label.rectTransform();
    if (!rt) return {};
    const Platform::Rect box = rt->rect();
    // A box with no area is a placement anchor: its text is not meant to sit inside it.
    if (box.width < 1 || box.height < 1) return {};
    Platform::UI::TextMeasureStyle style;
    style.size = std::max(1, static_cast<int>(std::lround(label.renderedFontSize())));
    style.bold = label.fontStyle == Platform::UI::FontStyles::Bold ||
                 label.fontStyle == Platform::UI::FontStyles::BoldItalic;
    style.italic = label.fontStyle == Platform::UI::FontStyles::Italic ||
                   label.fontStyle == Platform::UI::FontStyles::BoldItalic;
    style.richText = label.richText;
    const auto r =
        Platform::UI::TextMeasure::Measure(label.text(), style, label.enableWordWrapping ? box.width : 0);
    std::ostringstream out;
    if (r.splitWord) out << "a word is broken; ";
    if (r.width > box.width + 0.5f) out << "width " << r.width << " > " << box.width << "; ";
    if (r.height > box.height + 0.5f) out << "height " << r.height << " > " << box.height << "; ";
    if (out.str().empty()) return {};
    out << "size " << style.size << ", \"" << label.text() << "\"";
    return out.str();
}

class LabelsFit : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::Screen::SetResolution(540, 960, false);
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Platform::Localization::ResetForTests();
        ASSERT_TRUE(Platform::Localization::LoadFromContent());
    }
    void TearDown() override {
        Platform::Localization::ResetForTests();
        UIFixture::TearDown();
        Platform::PlayerPrefs::SetStore(nullptr);
    }

    // The templates' labels in one language: the localized ones in their terms' text, the rest
    // in the text the template gives them.
    std::vector<std::string> MisfitsIn(Platform::GameObject* root, const std::string& language) {
        Platform::Localization::SetLanguage(language);
        Frames(2);
        std::vector<std::string> found;
        for (Text* label : root->GetComponentsInChildren<Text>(true)) {
            if (auto* loc = label->GetComponent<Dask::Localization::ZoUILocalizeTextMeshLabel>();
                loc && !loc->term.empty())
                label->SetText(loc->Lookup());
            if (std::string why = Misfit(*label); !why.empty())
                found.push_back(language + " " + PathOf(label->transform()) + ": " + why);
        }
        return found;
    }
};

// Every UI template the game ships, popups and HUD parts alike.
std::vector<std::string> UiTemplates() {
    std::vector<std::string> names;
    const auto folder = Platform::Paths::ContentDir() / "Prefab" / "UI";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(LabelsFit, EveryTemplateLabelFitsInEveryLanguage) {
    const auto names = UiTemplates();
    ASSERT_FALSE(names.empty());
    std::vector<std::string> misfits;
    for (const std::string& name : names) {
        auto templ = Platform::Template::Load("Prefab/UI/" + name);
        ASSERT_TRUE(templ) << name;
        Platform::GameObject* made = Platform::Object::Instantiate(*templ, manager->transform());
        ASSERT_NE(made, nullptr) << name;
        Frames(1);
        for (const char* language : kLanguages)
            for (auto& m : MisfitsIn(made, language)) misfits.push_back(m);
        Platform::Object::Destroy(made);
        Frames(1);
    }
    std::string report;
    for (auto& m : misfits) report += "\n  " + m;
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:" << report;
}

// The screens the desktop services draw in code, over the game, in the player's language: the
// consent dialog of the first run.
TEST_F(LabelsFit, TheConsentDialogFitsInEveryLanguage) {
    std::vector<std::string> misfits;
    for (const char* language : kLanguages) {
        Platform::Localization::SetLanguage(language);
        auto consent = std::make_shared<Platform::Services::DialogConsentProvider>();
        consent->RequestInfoUpdate(false, {});
        Frames(1);
        consent->LoadForm({});
        Frames(1);
        ASSERT_TRUE(consent->IsFormAvailable());
        consent->ShowForm({});
        Frames(1);
        auto* dialog = Platform::GameObject::Find("ConsentDialog");
        ASSERT_NE(dialog, nullptr) << language;
        for (Text* label : dialog->GetComponentsInChildren<Text>(true))
            if (std::string why = Misfit(*label); !why.empty())
                misfits.push_back(std::string(language) + " " + PathOf(label->transform()) + ": " + why);
        consent->Choose(false);
        Frames(1);
    }
    std::string report;
    for (auto& m : misfits) report += "\n  " + m;
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:" << report;
}

}  // namespace
