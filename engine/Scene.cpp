/*
 * Builds a scene's root node, named from name_ because name is already moved out.
 */
#include "engine/Scene.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : name_(std::move(name)) {
    root_.reset(new Node(runtime, name_, nullptr));
    root_->isRoot_ = true;
    root_->scene_ = this;
}

Scene::~Scene() = default;

}  // namespace engine
