#include "autoplay/screens/hands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace autoplay {

bool OnScreen(glm::vec2 _p) {
  return _p.x >= 1.0f && _p.y >= 1.0f && _p.x <= eng::Screen::width - 1.0f && _p.y <= eng::Screen::height - 1.0f;
}

bool Reaches(eng::GameObject* _hit, eng::GameObject* _target) {
  return _hit && _target && (_hit == _target || _hit->transform.IsChildOf(&_target->transform));
}

eng::Button* LeaveButton(eng::GameObject* _root) {
  // Buttons that close or move on are preferred to ones that open something (a store page, a
  // purchase); failing those, the last one, which on our screens is the way on.
  static constexpr std::string_view LEAVING[] = {"close", "later", "continue", "back", "skip", "no", "ok"};
  eng::Button* fallback = nullptr;
  for (std::string_view word : LEAVING)
    for (eng::Button* b : _root->GetComponentsInChildren<eng::Button>()) {
      if (!b->IsInteractable()) continue;
      fallback = b;
      std::string name = b->gameObject->name;
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char _c) { return std::tolower(_c); });
      if (name.find(word) != std::string::npos) return b;
    }
  return fallback;
}

bool FirstThenChance(bool& _seen, float _share, std::mt19937_64& _rng) {
  if (_share <= 0.0f) return false;
  if (!_seen) {
    _seen = true;
    return true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(_rng) < _share;
}

bool Hands::Chance(float _share) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < _share; }

bool Hands::Tap(eng::Button* _button) {
  if (!_button || !_button->gameObject->ActiveInHierarchy() || !_button->IsInteractable()) return false;
  auto* rect = _button->GetComponent<eng::UIRect>();
  eng::UISystem* ui = eng::UISystem::Current();
  if (rect && ui) {
    const glm::vec2 p = rect->LocalToScreen(rect->GetRect().Center());
    if (OnScreen(p) && Reaches(ui->Raycast(p), _button->gameObject)) {
      finger.Tap(p);
      blockedFor = 0.0;
      return true;
    }
  }
  // Covered for a moment (a fade) is normal; covered for good must not stall the run.
  blockedFor += eng::Time::unscaledDeltaTime;
  if (blockedFor < UNREACHABLE_SECONDS) return false;
  eng::Log::Warning("AUTOPLAY", "no touch reaches button '{}'; pressing it directly", _button->gameObject->name);
  blockedFor = 0.0;
  ++report.directPresses;
  _button->onClick.Invoke();
  return true;
}

}  // namespace autoplay
