#pragma once
// The benchmarks' feed card: a group with a vertical layout of three rows,
// each a horizontal layout of texts and pictures, 30 views in all, as a feed
// card of the app has about.
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Color.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace bench {

inline constexpr int kViewsPerCard = 30;

// `cells` collects the rects of the texts and pictures; `cellColour` tints
// the pictures (drawing benchmarks).
inline void AddFeedCard(engine::Node& content, std::vector<engine::ui::Rect*>* cells = nullptr,
                        std::optional<engine::ui::Color> cellColour = std::nullopt) {
    using namespace engine::ui;
    engine::Node& card = content.AddChild("Card");
    card.AddComponent<Group>();
    card.AddComponent<engine::ui::Image>();
    auto& column = card.AddComponent<VerticalLayout>();
    column.padding = {20, 20, 20, 20};
    column.spacing = 10;
    column.childControlHeight = column.childControlWidth = true;
    column.childForceExpandHeight = false;
    int views = 1;
    for (int r = 0; r < 3; ++r) {
        engine::Node& row = card.AddChild("Row");
        auto& h = row.AddComponent<HorizontalLayout>();
        h.spacing = 8;
        h.childControlWidth = h.childControlHeight = true;
        ++views;
        for (int i = 0; i < 8 && views < kViewsPerCard; ++i, ++views) {
            engine::Node& cell = row.AddChild("Cell");
            if (i % 2 == 0) {
                auto& t = cell.AddComponent<Text>();
                t.SetText("Team " + std::to_string(i));
                t.fontSize = 36;
            } else {
                auto& picture = cell.AddComponent<engine::ui::Image>();
                if (cellColour) picture.color = *cellColour;
                cell.AddComponent<LayoutElement>().preferredHeight = 80;
            }
            if (cells) cells->push_back(&RectOf(cell));
        }
    }
}

// A masked scroll view filling `viewport`, its content a vertical list that
// fits its cards; gives the content, where the cards go.
inline engine::Node& AddFeedList(engine::Node& viewport,
                                 engine::ui::Color background = engine::ui::Color::White()) {
    using namespace engine::ui;
    RectOf(viewport).Stretch();
    viewport.AddComponent<engine::ui::Image>().color = background;
    viewport.AddComponent<Mask>();
    auto& scroll = viewport.AddComponent<ScrollView>();
    engine::Node& content = viewport.AddChild("Content");
    Rect& cr = RectOf(content);
    cr.SetAnchors({0, 1}, {1, 1});
    cr.pivot = {0.5f, 1};
    scroll.content = engine::Ref(cr);
    auto& list = content.AddComponent<VerticalLayout>();
    list.spacing = 20;
    list.childControlHeight = list.childControlWidth = true;
    list.childForceExpandHeight = false;
    content.AddComponent<FitToContent>().verticalFit = FitToContent::Fit::PreferredSize;
    return content;
}

}  // namespace bench
