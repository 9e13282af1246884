// Localised labels: the text of their key, the placeholder for a key the table lacks, and language
// switches that change texts and fonts of managed labels only.
#include "game/core/LocalizedText.hpp"

#include <gtest/gtest.h>

#include "engine/core/Assets.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// The two paths differ so that a font change can be seen.
constexpr const char* kOwnFont = "fonts/DejaVuSans.ttf";
constexpr const char* kRussianFont = "fonts/DejaVuSans-Bold.ttf";

class LocalizedTextTest : public testing::StartupFixture {
protected:
    // The localizer is built anew from the shipped configuration with a single specific font, for
    // ru; en has none, which is why switching to en brings a label's own font back.
    void SetUp() override {
        StartupFixture::SetUp();
        Configuration config = Configuration::LoadAsset("configuration");
        config.specificFonts = {SpecificFont{"ru", kRussianFont}};
        DataManager::InitLocalizator(config);
    }
    // The key is set after the component is added and takes effect when the label starts, so
    // callers run a frame before expecting its text. The authored text shows whether a label has
    // been touched.
    LocalizedText* Label(const std::string& key, const std::string& font = kOwnFont) {
        engine::Object* o = world->CreateObject("Label " + key);
        o->AddComponent<engine::RectTransform>();
        auto* text = o->AddComponent<engine::Text>();
        text->font = engine::AssetRef<engine::Font>(font);
        text->text = "authored";
        auto* l = o->AddComponent<LocalizedText>();
        l->key = key;
        return l;
    }
    // Needs a label whose object has a Text component, since GetText() is dereferenced.
    static std::string Shown(LocalizedText* l) { return l->GetText()->text; }
    static std::string FontOf(LocalizedText* l) { return l->GetText()->font.path; }
    // The last argument makes subscribers hear of the switch; without it labels would keep the old
    // language.
    void Switch(const char* lang) { DataManager::Localizator()->LoadText(lang, "en,ru", true); }
};

TEST_F(LocalizedTextTest, ShowsTheTextOfItsKeyOnceStarted) {
    LocalizedText* l = Label("continue");
    EXPECT_EQ(Shown(l), "authored");
    Frames(1);
    EXPECT_EQ(Shown(l), "Continue");
    EXPECT_EQ(FontOf(l), kOwnFont);
}

TEST_F(LocalizedTextTest, MissingKeyReadsAsThePlaceholder) {
    engine::StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    LocalizedText* l = Label("no_such_key_anywhere");
    Frames(1);
    EXPECT_EQ(Shown(l), Localizator::kMissing);
    // Once started, a label shows a new key at once, with no further frame.
    l->SetText("yes");
    EXPECT_EQ(Shown(l), "Yes");
    EXPECT_EQ(l->key, "yes");
}

TEST_F(LocalizedTextTest, LanguageSwitchChangesTextsAndTheSpecificFont) {
    LocalizedText* a = Label("continue");
    LocalizedText* b = Label("quit", "fonts/DejaVuSans.ttf");
    Frames(1);
    Switch("ru");
    EXPECT_EQ(Shown(a), "Продолжить");
    EXPECT_EQ(FontOf(a), kRussianFont);
    EXPECT_EQ(FontOf(b), kRussianFont);
    Switch("en");
    EXPECT_EQ(Shown(a), "Continue");
    EXPECT_EQ(FontOf(a), kOwnFont) << "each label gets its own font back";
    EXPECT_EQ(FontOf(b), "fonts/DejaVuSans.ttf");
}

TEST_F(LocalizedTextTest, LabelWithoutKeyIsLeftAloneBySwitches) {
    LocalizedText* l = Label("");
    Frames(1);
    Switch("ru");
    EXPECT_EQ(Shown(l), "authored");
    EXPECT_EQ(FontOf(l), kOwnFont);
}

TEST_F(LocalizedTextTest, DirectTextIsShownAsGivenInTheLanguageFont) {
    LocalizedText* l = Label("continue");
    Frames(1);
    Switch("ru");
    // Taken literally and not as a key, so the placeholder does not appear.
    l->SetTextDirect("12 345");
    EXPECT_EQ(Shown(l), "12 345");
    EXPECT_EQ(FontOf(l), kRussianFont);
    // Restores the label's own font although the language is still ru.
    l->SetDefaultFont();
    EXPECT_EQ(FontOf(l), kOwnFont);
}

TEST_F(LocalizedTextTest, DestroyedLabelsAreNoLongerCalled) {
    LocalizedText* l = Label("continue");
    LocalizedText* kept = Label("quit");
    Frames(1);
    // The frame after Destroy lets the removal finish before the switch; l must not be used from
    // here on. A subscription left behind would make the notice call into a dead label.
    world->Destroy(&l->object());
    Frames(1);
    Switch("ru");
    EXPECT_EQ(Shown(kept), "Выйти");
}

TEST_F(LocalizedTextTest, WithoutALabelOnlyTheKeyChanges) {
    // No Text component is added, so start and switch have nothing to write to and must cope with
    // a null GetText().
    engine::Object* o = world->CreateObject("Bare");
    auto* l = o->AddComponent<LocalizedText>();
    l->SetText("continue");
    Frames(1);
    Switch("ru");
    EXPECT_EQ(l->key, "continue");
    EXPECT_EQ(l->GetText(), nullptr);
}

} // namespace
} // namespace game
