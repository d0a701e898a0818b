/*
 * Shows the level flow's state during play and lets the player leave the level. SubscribeTo stores
 * the flow and hooks its strike and key events, which then start the badge and panel animations;
 * OnEnable reads the level through the same reference, so the flow has to be set before the screen
 * is first shown.
 */
#include "economy/game_screen.h"

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/wiring_check.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics_eventer.h"

namespace economy {

void GameScreen::Start() {
  if (eng::Button* b = buttonBack.Get()) b->onClick.AddListener(this, [this] { ButtonBack(); });
  // The panel's place in the scene is its hidden place, read here before a slide moves it.
  if (eng::UIRect* panel = keysBackground.Get()) hidePosX = panel->anchoredPosition.x;
}

void GameScreen::SubscribeTo(level::LevelManager& _flow) {
  levelManager = eng::Ref<level::LevelManager>(&_flow);
  _flow.onStrike.Subscribe(this, [this] { ShowStrike(); });
  _flow.onKeysChanged.Subscribe(this, [this](int _countKeys) { ShowKeys(_countKeys); });
}

void GameScreen::OnEnable() {
  const level::LevelManager* flow = core::Wired(levelManager, "SCREENS", "the game screen has no level flow");
  const int level = flow ? flow->CurrentLevel() : 0;
  // Levels count from 0: a CurrentLevel of 4 shows 5 here and 6 as the next.
  if (eng::Text* t = textCurrentLevel.Get()) t->text = fmt::format("{0}", level + 1);
  if (eng::Text* t = textNextLevel.Get()) t->text = fmt::format("{0}", level + 2);
}

void GameScreen::ButtonBack() {
  level::LevelManager* flow = core::Wired(levelManager, "SCREENS", "the game screen has no level flow");
  if (flow) flow->CloseLevel();
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  if (flow && flow->CurrentLevel() != 1) platform::AdsManager::ShowInterstitial(false);
  platform::AnalyticsEventer::AddLog("BackToMenu", {});
}

void GameScreen::ShowKeys(int _countKeys) {
  for (size_t i = 0; i < keysIcons.size(); ++i) {
    eng::GameObject* slot = keysIcons[i].Get();
    // A slot without a child has no mark to switch, and GetChild(0) needs one.
    if (!slot || slot->transform.ChildCount() == 0) continue;
    slot->transform.GetChild(0)->gameObject->SetActive(static_cast<int>(i) < _countKeys);
  }
  eng::UIRect* panel = keysBackground.Get();
  if (!panel) return;
  // The tween's callbacks run on later frames, so they go through this reference and do nothing
  // once the panel is gone.
  eng::Ref<eng::UIRect> ref(panel);
  auto slide = [ref, panel](float _x, float _time) {
    return eng::Tweens::To<float>(
        panel, [ref] { return ref ? ref->anchoredPosition.x : 0.0f; },
        [ref](float _v) {
          if (ref) ref->anchoredPosition.x = _v;
        },
        _x, _time);
  };
  // With the default times the panel is busy for 0.5 + 1.0 + 0.5 = 2 seconds.
  eng::Tweens::Sequence().Append(slide(showPosX, moveKeysTime)).AppendInterval(showKeysTime).Append(slide(hidePosX, moveKeysTime));
}

void GameScreen::ShowStrike() {
  eng::UIRect* badge = strikeIcon.Get();
  if (!badge) return;
  badge->transform->SetLocalScale(glm::vec3(0.0f));
  eng::Tweens::Sequence()
      .Append(eng::Tweens::Scale(badge->transform, 1.0f, 0.5f))
      .AppendInterval(0.2f)
      .Append(eng::Tweens::Scale(badge->transform, 0.0f, 0.5f));
}

}  // namespace economy
