#pragma once
// What a card asks of the guess modules it hosts through their shared base.
#include <memory>

#include "backend/entities/Entry.h"

namespace Vornak {

class IModule {
public:
    using EntryPtr = std::shared_ptr<Entities::Abstraction::Entry>;

    virtual ~IModule() = default;
    virtual void Init(EntryPtr entry) = 0;
    virtual void Execute(float time) = 0;
    virtual void OnUpdate(EntryPtr entry) = 0;
    virtual void SetInProgress() = 0;
    virtual void Exit() = 0;
};

}  // namespace Vornak
