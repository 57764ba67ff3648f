#pragma once
// The loading views of a status panel, one per sport: one is shown, chosen by
// sport or at random.
#include <vector>

#include "backend/entities/Competitor.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace Vornak {

class RandomLoadings : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> loadings;
    int SpecificLoadingIndex = -1;  // negative: at random

    void SetLoading(int index);
    void SetLoading(const Entities::Sport& sport);
    void SetIndexLoadingActiveAndOthersInactive(int index);

protected:
    void OnEnabled() override;
};

}  // namespace Vornak
