/*
 * Switches between loading views by index. Enabling uses SpecificLoadingIndex, or a random index
 * that is also saved in the preferences when that is negative. The sport overload maps name keys
 * to fixed positions, so the order of loadings matters.
 */
#include "shell/ui/RandomLoadings.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/TextFormat.h"
#include "shell/ui/MyExtensions.h"

namespace Vornak {

void RandomLoadings::OnEnabled() {
    int index = SpecificLoadingIndex;
    if (index < 0) {
        index = MyExtensions::Range(static_cast<int>(loadings.size()));
        engine::Preferences::Current()->SetInt("lastLoadingIndex", index);
    }
    SetLoading(index);
}

void RandomLoadings::SetLoading(int index) {
    // A negative index hides every view.
    if (index < 0) {
        for (auto& l : loadings)
            if (l) l->SetActive(false);
        return;
    }
    SetIndexLoadingActiveAndOthersInactive(index);
}

void RandomLoadings::SetLoading(const Entities::Sport& sport) {
    const std::string key = sport.NameKey();
    // These comparisons are exact, including letter case; an unmatched key falls through to index
    // 0.
    if (key == "[Sport_Name]MMA") return SetIndexLoadingActiveAndOthersInactive(2);
    if (key == "[Sport_Name]Futebol") return SetIndexLoadingActiveAndOthersInactive(0);
    if (key == "[Sport_Name]BASQUETE") return SetIndexLoadingActiveAndOthersInactive(1);
    engine::Log::Info("Sport not found.\nUsing index 0 to not break the app.");
    SetIndexLoadingActiveAndOthersInactive(0);
}

void RandomLoadings::SetIndexLoadingActiveAndOthersInactive(int index) {
    if (index >= static_cast<int>(loadings.size())) {
        engine::Log::Error(engine::ui::TextFormat::Format(
            "Array lenght is only {0}.\nUsing index 0 to not break the app.", loadings.size()));
        index = 0;
    }
    // With an empty list, the fallback to 0 does no harm because this loop has nothing to visit.
    for (std::size_t i = 0; i < loadings.size(); ++i)
        if (loadings[i]) loadings[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace Vornak
