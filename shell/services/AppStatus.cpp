/*
 * Fades one panel through its group; the node is active before the fade-in starts and goes
 * inactive only after a completed fade-out.
 */
#include "shell/services/AppStatus.h"

#include "engine/Node.h"
#include "engine/ui/Tweens.h"
#include "shell/ui/RandomLoadings.h"

namespace Vornak {

void AppStatus::Show(const Entities::Sport* sport) {
    GetNode().SetActive(true);
    // Without a sport the loading view stays as it was.
    if (sport)
        if (auto* loadings = GetNode().FindInSubtree<RandomLoadings>(true))
            loadings->SetLoading(*sport);
    // Replacing kills a fade-out still under way, and its deactivation with it.
    engine::ui::Tweens::Fade(*Group, 1, kFadeSeconds).Replacing();
}

void AppStatus::Hide() {
    // The callback holds a checked reference, since the panel may be destroyed before the fade
    // ends.
    auto self = engine::Ref(this);
    engine::ui::Tweens::Fade(*Group, 0, kFadeSeconds).Replacing().OnComplete([self] {
        if (self) self->GetNode().SetActive(false);
    });
}

const char* ToString(AppStatusType type) {
    switch (type) {
        case AppStatusType::Loading:
            return "Loading";
        case AppStatusType::NoInternet:
            return "NoInternet";
    }
    return "Unknown";
}

}  // namespace Vornak
