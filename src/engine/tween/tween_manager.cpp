#include "engine/tween/tween_manager.h"

namespace eng {
// Placeholder until the tween library lands.
class Tween {};
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::Add(std::shared_ptr<Tween> _tween) { tweens.push_back(std::move(_tween)); }
void TweenManager::KillAll() { tweens.clear(); }
size_t TweenManager::ActiveCount() const { return tweens.size(); }
}  // namespace eng
