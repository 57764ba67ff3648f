/*
 * Checks that ThemeManager writes the eight colours of a theme into shared materials, so views
 * that hold those materials change with no call of their own, and that themes convert to and from
 * skins and colour texts. The fixture builds a disabled manager with its materials, an icon loader
 * and three themes; enabling it applies the first. Tests then compare MaterialColours with Colours
 * of the expected theme. The conversion tests call static methods and need no runtime.
 */
#include <clocale>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/PreferencesMemory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/services/ThemeManager.h"

namespace Vornak {
namespace {

using engine::ui::Material;

Theme Make(ThemeIdentifier id, float shade, std::string url = "") {
    Theme t;
    t.Identifier = id;
    t.ThemeName = "Theme " + std::to_string(static_cast<int>(id));
    t.ThemeID = "skin" + std::to_string(static_cast<int>(id));
    t.ThemeCost = 10;
    Color* colours[] = {&t.LeftGradientColor, &t.RightGradientColor, &t.PrimaryColor,
                        &t.SecondaryColor,    &t.AlternativeColor,   &t.BackgroundColor,
                        &t.FontPrimaryColor,  &t.FontSecondaryColor};
    // Green climbs from 0.125 to 1 in eight steps, so a colour put in the wrong slot is noticed;
    // shade sets red and blue, so themes made with different shades differ as well. Steps of 0.125
    // are exact in a float, which keeps the comparisons exact.
    float step = 0;
    for (Color* c : colours) *c = Color{shade, step += 0.125f, 1 - shade, 1};
    t.ImageUrl = std::move(url);
    return t;
}

struct ThemeFixture : ::testing::Test {
    engine::Runtime rt;
    std::shared_ptr<engine::PreferencesMemory> prefs =
        std::make_shared<engine::PreferencesMemory>();
    ThemeManager* manager = nullptr;
    engine::Node* icon = nullptr;

    ThemeFixture() {
        engine::Log::SetConsole(false);
        engine::Preferences::SetCurrent(prefs);
        rt.Scenes().Register("T", [this](engine::Scene& s) {
            engine::Node& n = s.Add("Themes");
            auto& m = n.AddComponent<ThemeManager>();
            // Stays disabled until a test enables it, since enabling is the step that applies the
            // default theme. A test can attach views to the materials before that.
            m.SetEnabled(false);
            m.Gradient = std::make_shared<Material>("Gradient");
            m.Primary = std::make_shared<Material>("Primary");
            m.Secondary = std::make_shared<Material>("Secondary");
            m.Alternative = std::make_shared<Material>("Alternative");
            m.Background = std::make_shared<Material>("Background");
            m.FontPrimary = std::make_shared<Material>("FontPrimary");
            m.FontSecondary = std::make_shared<Material>("FontSecondary");
            icon = &n.AddChild("Icon");
            m.IconLoader = engine::Ref(icon->AddComponent<ImageLoader>());
            m.Themes = {Make(ThemeIdentifier::Default, 0), Make(ThemeIdentifier::LightCyan, 0.5f),
                        Make(ThemeIdentifier::DarkOrange, 1)};
            manager = &m;
        });
        // Runs the function above at once, so manager and icon are set when the constructor ends.
        rt.Scenes().Load("T");
    }
    // The current preferences are shared by the process, so this store is taken out before a later
    // test could use it by mistake.
    ~ThemeFixture() override { engine::Preferences::SetCurrent(nullptr); }

    // Lists the colours in the same order as Colours below; the two must change together, or the
    // comparisons would mix up slots. The gradient is one material with two colours under separate
    // names.
    std::vector<Color> MaterialColours() const {
        ThemeManager& m = *manager;
        return {m.Gradient->GetColor("_Color"), m.Gradient->GetColor("_Color2"),
                m.Primary->GetColor(),          m.Secondary->GetColor(),
                m.Alternative->GetColor(),      m.Background->GetColor(),
                m.FontPrimary->GetColor(),      m.FontSecondary->GetColor()};
    }
    // Static, so the skin round trip test can use it without a fixture.
    static std::vector<Color> Colours(const Theme& t) {
        return {t.LeftGradientColor, t.RightGradientColor, t.PrimaryColor,
                t.SecondaryColor,    t.AlternativeColor,   t.BackgroundColor,
                t.FontPrimaryColor,  t.FontSecondaryColor};
    }
};

TEST_F(ThemeFixture, EnablingAppliesTheDefaultAndRecoloursEveryViewSharingTheMaterials) {
    engine::Node& views = rt.CreateHiddenNode("Views");
    std::vector<engine::ui::Graphic*> themed;
    for (int i = 0; i < 3; ++i) {
        auto& img = views.AddChild("Image" + std::to_string(i)).AddComponent<engine::ui::Image>();
        // The view gets the manager's own material object, not a copy. A new colour in that object
        // is therefore seen by the three images, though the manager knows nothing about them.
        img.SetSharedMaterial(manager->Primary);
        themed.push_back(&img);
    }
    auto& label = views.AddChild("Label").AddComponent<engine::ui::Text>();
    label.SetSharedMaterial(manager->FontPrimary);
    themed.push_back(&label);

    manager->SetEnabled(true);
    EXPECT_EQ(MaterialColours(), Colours(manager->Themes[0]));
    EXPECT_FALSE(icon->ActiveSelf());  // no ImageUrl

    // Themes holds three entries, so 2 is the last of them and the 7 used further down lies
    // outside the list.
    manager->ChangeTheme(2);
    EXPECT_EQ(MaterialColours(), Colours(manager->Themes[2]));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(themed[i]->SharedMaterial()->GetColor(), manager->Themes[2].PrimaryColor);
    EXPECT_EQ(label.SharedMaterial()->GetColor(), manager->Themes[2].FontPrimaryColor);

    manager->ChangeTheme(7);  // refused, nothing changes
    EXPECT_EQ(MaterialColours(), Colours(manager->Themes[2]));

    // This theme is not in Themes and is applied straight from the value passed in. Its ImageUrl
    // is enough to switch the icon node on, with no frame run and so no wait for the image.
    Theme shop = Make(ThemeIdentifier::Palmeiras, 0.25f, "http://127.0.0.1:9/icon.png");
    manager->SetThemeFromShop(shop);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(MaterialColours(), Colours(shop));
    EXPECT_EQ(manager->currentThemeThem->ThemeID, "skin3");
}

TEST_F(ThemeFixture, SetThemeStoresItAndNextThemeWraps) {
    manager->SetEnabled(true);
    manager->SetTheme(1);
    // The default of -1 tells a value that was never stored from a stored position.
    EXPECT_EQ(prefs->GetInt("selectedTheme", -1), 1);
    EXPECT_EQ(MaterialColours(), Colours(manager->Themes[1]));
    // Puts the position on the last of the three themes, so the next step has to go from 2 to 0
    // and not to 3.
    manager->currentTheme = 2;
    manager->NextTheme();
    EXPECT_EQ(manager->currentTheme, 0);
    EXPECT_EQ(MaterialColours(), Colours(manager->Themes[0]));
}

TEST(ThemeManager, ThemeToThemeKeepsIdentifierAndIcon) {
    Theme target = Make(ThemeIdentifier::Gremio, 0);
    target.IconSprite = std::make_shared<engine::Sprite>();
    // Remembers the target's own sprite. The source has a different one, so comparing with this
    // pointer tells a kept sprite from an overwritten one.
    auto icon = target.IconSprite;
    Theme source = Make(ThemeIdentifier::LightCyan, 1, "http://127.0.0.1/x.png");
    source.IconSprite = std::make_shared<engine::Sprite>();
    ThemeManager::ThemeToTheme(target, source);
    EXPECT_EQ(target.Identifier, ThemeIdentifier::Gremio);
    EXPECT_EQ(target.IconSprite, icon);
    EXPECT_EQ(target.ThemeName, source.ThemeName);
    EXPECT_EQ(target.PrimaryColor, source.PrimaryColor);
    EXPECT_EQ(target.ImageUrl, source.ImageUrl);
}

TEST(ThemeManager, ColourTextsWithoutLocale) {
    // Copied into a string because the text setlocale returns may be overwritten by the next call.
    std::string old = std::setlocale(LC_ALL, nullptr);
    // In this locale the C library writes 0.5 with a comma, while colour texts must keep the
    // point. If the locale is not installed, setlocale changes nothing and the checks run under
    // the old one.
    std::setlocale(LC_ALL, "pt_BR.UTF-8");
    EXPECT_EQ(ThemeManager::ConvertStringToColor("R:1;G:0.5;B:0"), (Color{1, 0.5f, 0, 1}));
    // Alpha is not written: 0.5 goes in, the text has three parts, and reading it back gives an
    // alpha of 1.
    EXPECT_EQ(ThemeManager::ConvertColorToString(Color{1, 0.5f, 0, 0.5f}), "R:1;G:0.5;B:0");
    EXPECT_EQ(ThemeManager::ConvertColorToString(Color{0.1f, 0.2f, 0.3f, 1}), "R:0.1;G:0.2;B:0.3");
    // The text needs enough digits to read back as an equal colour, even for 1/3, while 0.1 above
    // must still be written short.
    for (Color c : {Color{0.2f, 0.4f, 0.6f, 0.5f}, Color{1.f / 3, 0.7f, 0.123456789f, 1}})
        EXPECT_EQ(ThemeManager::ConvertStringToColor(ThemeManager::ConvertColorToString(c)),
                  (Color{c.r, c.g, c.b, 1}));
    EXPECT_EQ(ThemeManager::ConvertStringToColor("R:1;G:0.5;B:0;A:0.2"), (Color{1, 0.5f, 0, 1}))
        << "the first three pieces";
    EXPECT_EQ(ThemeManager::ConvertStringToColor("R:1;G:0.5;B:0;"), (Color{1, 0.5f, 0, 1}));
    // Covers too few pieces, an empty third piece, a missing colon, a part that is no number and a
    // decimal comma. In the last text the valid fourth piece does not make up for the bad third.
    for (const char* bad : {"", "R:1;G:0.5", "R:1;G:0.5;", "R1;G0;B0", "R:1;G:x;B:0",
                            "R:1,5;G:0;B:0", "R:1;G:0.5;B:x;A:1"})
        EXPECT_FALSE(ThemeManager::ConvertStringToColor(bad)) << bad;
    std::setlocale(LC_ALL, old.c_str());
}

TEST(ThemeManager, SkinRoundTripAndMalformedSkinColours) {
    engine::Log::SetConsole(false);
    Theme t = Make(ThemeIdentifier::DarkOrange, 0.5f, "http://127.0.0.1/icon.png");
    t.ThemeCost = 25;
    Entities::Skin skin;
    ThemeManager::ThemeToSkin(t, skin);
    EXPECT_EQ(skin.Name, t.ThemeName);
    EXPECT_EQ(skin._id, t.ThemeID);
    EXPECT_EQ(skin.Price, 25);
    EXPECT_EQ(skin.BackgroundImageUrl, t.ImageUrl);
    EXPECT_EQ(skin.AlternateColor, ThemeManager::ConvertColorToString(t.AlternativeColor));

    Theme back;
    // The price is cut, not rounded: 25.9 becomes a cost of 25.
    skin.Price = 25.9;
    ThemeManager::SkinToTheme(back, skin);
    EXPECT_EQ(back.ThemeCost, 25);
    // The colours have been through text and back. Make sets alpha to 1, so nothing is lost by
    // leaving it out.
    EXPECT_EQ(ThemeFixture::Colours(back), ThemeFixture::Colours(t));

    skin.PrimaryColor = "R:0.3";
    skin.SecondaryColor = std::nullopt;
    // Starts as a copy with known colours, so equality afterwards shows that a malformed text and
    // an absent one both leave the theme's colour alone.
    Theme kept = back;
    ThemeManager::SkinToTheme(kept, skin);
    EXPECT_EQ(kept.PrimaryColor, back.PrimaryColor);
    EXPECT_EQ(kept.SecondaryColor, back.SecondaryColor);
    EXPECT_TRUE(engine::Log::Contains("the skin's PrimaryColor is not a colour text: R:0.3"));
}

}  // namespace
}  // namespace Vornak
