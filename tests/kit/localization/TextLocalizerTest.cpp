/*
 * Checks the way from a tab-separated term table to the text on screen: finding a term by category
 * and key, filling in arguments, falling back to the key, and switching language. The localization
 * state is static, so the fixture loads the small table below before a test and resets it
 * afterwards. Labels and the language list are tested on top of that, as both must follow a
 * switch. The last test drops the small table and checks the translations the program loads from
 * its content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/localization/LanguageSetter.h"
#include "kit/localization/LanguageSettings.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/localization/UISelectLanguage.h"
#include "kit/localization/ZoUILocalizeTextMeshLabel.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Platform::Localization;

namespace {

// Rows need as many cells as the header, four here. The tab at the end of txtEnOnly therefore
// matters: it keeps an empty vi cell, while without it the row would be one cell short and be
// skipped. A category is part of the stored term, as in "Settings/txtWarning".
const char* kTable =
    "Term\tDescription\ten\tvi\n"
    "txtPlain\t\tPlain text\tVăn bản\n"
    "txtOne\t\tGot {0}\tNhận {0}\n"
    "txtTwo\t\t{0} of {1}\t{0} / {1}\n"
    "txtMoney\tcash with groups\t{0:N0} cash\t{0:N0} tiền\n"
    "txtAlign\t\t[{0,-5}][{1,4}]\t[{0,-5}][{1,4}]\n"
    "txtBraces\t\t{{literal}} {0}\t{{chữ}} {0}\n"
    "txtBroken\t\tOpen {0\tMở {0\n"
    "txtFixed\t\t{0:F2}\t{0:F2}\n"
    "txtEnOnly\t\tOnly English\t\n"
    "Settings/txtWarning\tsettings warning\tCareful\tCẩn thận\n"
    "Settings/txtOther\t\tOther\tKhác\n"
    "LanguageName\t\tEnglish\tTiếng Việt\n";

class TextLocalizerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Localization::ResetForTests();
        // A fatal failure here makes googletest skip the test body, so no test runs against an
        // empty table.
        ASSERT_TRUE(Localization::LoadFromText(kTable));
    }
    void TearDown() override {
        Localization::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(TextLocalizerTest, FormatsTranslationsAndFallsBackToTheKey) {
    struct Case {
        const char* key;
        LocalizationCategory category;
        std::vector<Platform::FormatArg> args;
        std::string expected;
    };
    // Expected texts are in English, the language in use after loading. Surplus arguments are
    // ignored, but a missing one or a malformed brace gives an empty string, neither the key nor a
    // half-filled text. In txtAlign, {0,-5} pads "ab" on the right to five places and {1,4} pads 7
    // on the left to four.
    const std::vector<Case> cases = {
        {"txtThanksAds", LocalizationCategory::NONE, {}, "txtThanksAds"},  // no translation: the key
        {"txtMissing", LocalizationCategory::Shop, {}, "txtMissing"},      // the key, not "Shop/txtMissing"
        {"txtWarning", LocalizationCategory::Settings, {}, "Careful"},
        {"txtPlain", LocalizationCategory::NONE, {1, "extra"}, "Plain text"},  // no placeholders: unchanged
        {"txtOne", LocalizationCategory::NONE, {5}, "Got 5"},
        {"txtOne", LocalizationCategory::NONE, {}, ""},   // placeholder without its argument
        {"txtTwo", LocalizationCategory::NONE, {1}, ""},  // one of two arguments
        {"txtTwo", LocalizationCategory::NONE, {3, 7}, "3 of 7"},
        {"txtMoney", LocalizationCategory::NONE, {1234567}, "1,234,567 cash"},
        {"txtAlign", LocalizationCategory::NONE, {"ab", 7}, "[ab   ][   7]"},
        {"txtBraces", LocalizationCategory::NONE, {9}, "{literal} 9"},
        {"txtBroken", LocalizationCategory::NONE, {9}, ""},  // malformed brace
        {"txtFixed", LocalizationCategory::NONE, {2.5}, "2.50"},
        {"txtOne", LocalizationCategory::NONE, {"text"}, "Got text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " -> " + c.expected);
        EXPECT_EQ(TextLocalizer::GetString(c.key, c.category, c.args), c.expected);
    }
}

TEST_F(TextLocalizerTest, CategoriesListTheirTermsAndAnEmptyCellFallsBack) {
    EXPECT_EQ(TextLocalizer::BuildTerm("txtWarning", LocalizationCategory::Settings), "Settings/txtWarning");
    // Terms come back with their category and in table order; the strings below keep the same
    // order.
    EXPECT_EQ(TextLocalizer::GetAllTerm(LocalizationCategory::Settings),
              (std::vector<std::string>{"Settings/txtWarning", "Settings/txtOther"}));
    EXPECT_EQ(TextLocalizer::GetAllString(LocalizationCategory::Settings),
              (std::vector<std::string>{"Careful", "Other"}));
    // The table has no Mail terms, so the random pick must cope with an empty list.
    EXPECT_EQ(TextLocalizer::GetRandomString(LocalizationCategory::Mail), "");
    EXPECT_EQ(TextLocalizer::GetDescription("txtWarning", LocalizationCategory::Settings),
              "settings warning");
    // An unknown term has an empty description, whereas its text would fall back to the key.
    EXPECT_EQ(TextLocalizer::GetDescription("txtNothing", LocalizationCategory::NONE), "");
    ASSERT_TRUE(Localization::SetLanguage("vi"));
    EXPECT_EQ(TextLocalizer::GetString("txtOne", LocalizationCategory::NONE, 3), "Nhận 3");
    EXPECT_EQ(TextLocalizer::GetString("txtEnOnly"), "txtEnOnly") << "an empty cell counts as untranslated";
    // A refused language leaves the current one in force, so this is not a reset to English.
    EXPECT_FALSE(Localization::SetLanguage("xx"));
    EXPECT_EQ(Localization::CurrentLanguage(), "vi");
}

TEST_F(TextLocalizerTest, TermRecordsAndTemplateLabelsUseTheBuiltTerm) {
    auto data = TextLocalizer::GetStringData("txtWarning", LocalizationCategory::Settings);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->term, "Settings/txtWarning");
    EXPECT_EQ(data->translation, "Careful");
    EXPECT_EQ(data->description, "settings warning");
    // Without the category this is a different term that the table lacks, and a record has no
    // fallback to the key.
    EXPECT_FALSE(TextLocalizer::GetStringData("txtWarning", LocalizationCategory::NONE).has_value());

    auto* go = Platform::GameObject::Create("Label");
    auto* text = go->AddComponent<Platform::UI::Text>();
    auto* label = go->AddComponent<Dask::Localization::ZoUILocalizeTextMeshLabel>();
    TextLocalizer::SetLocalizeTerm(label, "txtOther", LocalizationCategory::Settings);
    EXPECT_EQ(label->term, "Settings/txtOther");
    ASSERT_TRUE(Localization::SetLanguage("vi"));
    // Nobody sets the text here: the label rewrites the Text component on its own object when the
    // language changes.
    EXPECT_EQ(text->text(), "Khác");
    // A null label has to be accepted; reaching the end of the test is the check.
    TextLocalizer::SetLocalizeTerm(nullptr, "txtOther", LocalizationCategory::Settings);
}

TEST_F(TextLocalizerTest, ABadTableIsRefusedAndTheOldOneKept) {
    // Must exist before the load, so that it is there when the messages are logged.
    EngineTest::LogCapture log;
    // The first header cell is "Key" where "Term" is expected, so the whole table is refused
    // before the loaded one is touched.
    EXPECT_FALSE(Localization::LoadFromText("Key\ten\nx\ty\n"));
    EXPECT_TRUE(log.Contains("header"));
    EXPECT_EQ(TextLocalizer::GetString("txtPlain"), "Plain text");
    // A short row is skipped; the others load.
    EXPECT_TRUE(Localization::LoadFromText("Term\tDescription\ten\nshort\ngood\t\tFine\n"));
    EXPECT_EQ(TextLocalizer::GetString("good"), "Fine");
    // The expected number comes from this table's own header, which has three columns.
    EXPECT_TRUE(log.Contains("expected 3 cells"));
}

TEST_F(TextLocalizerTest, ASwitchRetextsEveryLiveLabelAndMarksOnlyTheChosenLanguage) {
    std::vector<Dask::Localization::ZoUILocalizeTextMeshLabel*> labels;
    for (int i = 0; i < 3; ++i) {
        auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Label");
        go->AddComponent<Platform::UI::Text>();
        auto* l = go->AddComponent<Dask::Localization::ZoUILocalizeTextMeshLabel>();
        // The label keeps its argument along with the term, so a switch can format it again: "Got
        // 7" becomes "Nhận 7".
        l->SetTerm(i == 2 ? "txtOne" : "txtPlain",
                   i == 2 ? std::vector<std::string>{"7"} : std::vector<std::string>{});
        labels.push_back(l);
    }
    // The template keyword is needed because the type of l depends on the lambda's parameter.
    auto text = [](auto* l) { return l->template GetComponent<Platform::UI::Text>()->text(); };
    EXPECT_EQ(text(labels[0]), "Plain text");
    EXPECT_EQ(text(labels[2]), "Got 7");
    labels[1]->gameObject()->SetActive(false);  // a hidden label catches up when shown
    Localization::SetLanguage("vi");
    EXPECT_EQ(text(labels[0]), "Văn bản");
    EXPECT_EQ(text(labels[2]), "Nhận 7");
    // The hidden label still shows English after the switch; activating it below brings it up to
    // date.
    EXPECT_EQ(text(labels[1]), "Plain text");
    labels[1]->gameObject()->SetActive(true);
    EXPECT_EQ(text(labels[1]), "Văn bản");

    // The language list: choosing one entry clears the others' marks, and the choice is kept.
    Platform::PlayerPrefs::SetStore(nullptr);
    std::vector<Dask::Localization::UISelectLanguageItem*> items;
    for (const char* code : {"en", "vi"}) {
        auto* go = Platform::GameObject::Create(code);
        // Inactive until languageCode is set, since the mark is worked out from that code when the
        // item is enabled.
        go->SetActive(false);
        auto* item = go->AddComponent<Dask::Localization::UISelectLanguageItem>();
        item->languageCode = code;
        go->SetActive(true);
        items.push_back(item);
    }
    EXPECT_FALSE(items[0]->IsMarked());
    // Vietnamese is still current from the switch above.
    EXPECT_TRUE(items[1]->IsMarked());
    // Each entry switches through its language-setting component, which holds the language's name.
    auto* setter = items[0]->GetComponent<Dask::Localization::LanguageSetter>();
    // The test adds no setter itself, so the item must have brought its own.
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(setter->language, Localization::LanguageName("en"));
    setter->language = "Klingon";  // a name the table lacks: the choice changes nothing
    items[0]->OnClick();
    EXPECT_EQ(Localization::CurrentLanguage(), "vi");
    EXPECT_TRUE(items[1]->IsMarked());
    setter->language = Localization::LanguageName("en");
    items[0]->OnClick();
    EXPECT_TRUE(items[0]->IsMarked());
    EXPECT_FALSE(items[1]->IsMarked()) << "only one entry shows as chosen";
    // The code is stored, not the display name that the setter works with.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Dask::Localization::LanguageSettings::LANGUAGE_KEY), "en");
    // Choosing through the list takes the same route as a direct switch, so the labels follow too.
    EXPECT_EQ(text(labels[0]), "Plain text");
}

TEST(ShippedTranslations, EveryTermHasEveryLanguage) {
    // This test has no fixture, so it clears the static state itself, before and after.
    Localization::ResetForTests();
    ASSERT_TRUE(Localization::LoadFromContent());
    // Without a lower bound the loops below would pass on a table with hardly any languages.
    ASSERT_GE(Localization::Languages().size(), 3u);
    for (const auto& term : Localization::Terms())
        for (const auto& lang : Localization::Languages())
            EXPECT_TRUE(Localization::Translate(term, lang).has_value()) << term << " in " << lang;
    // The loops above see only terms that exist, so a key missing from the table altogether has to
    // be asked for by name.
    for (const char* key :
         {"txtQuitGame", "txtAskQuit", "txtWarning", "txtPlayOfflineWarning", "txtDeleteAccountThanks",
          "txtOK", "txtCancel", "txtYes", "txtNo", "txtLanguage", "txtClose"})
        EXPECT_TRUE(Localization::HasTerm(key)) << key;
    Localization::ResetForTests();
}

}  // namespace
