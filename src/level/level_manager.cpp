/*
 * Runs the course of play: a shot, its verdict, then another attempt, the next sublevel, a win or
 * a loss. The end of the ball's move starts FinishAttempt, which closes input and announces the
 * result; a second later Verdict counts again and picks the next step. Input stays closed until a
 * step reopens it, in several cases from the callback given to CreateLevel. The level, sublevel
 * and attempt counters are shared by these steps, and they must be set before CreateLevel because
 * the level file is chosen from them.
 */
#include "level/level_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "ball/move_controller.h"
#include "ball/player_input.h"
#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/vibrate_manager.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "level/shot_verdict.h"
#include "level/spawner.h"
#include "platform/analytics_eventer.h"
#include "ui/ui_manager.h"

namespace level {

using Lumo::Save::SaveManager;
using Lumo::UI::UIManager;

void LevelManager::Awake() {
  // Touches and finished moves drive the flow from here on; a reference not set in the scene is
  // skipped.
  if (ball::PlayerInput* input = playerInput.Get()) input->startTouch.Subscribe(this, [this] { StartLevel(); });
  if (ball::MoveController* b = ball.Get()) b->endMove.Subscribe(this, [this] { FinishAttempt(); });
}

ball::PlayerInput* LevelManager::TouchInput() const { return playerInput.Get(); }

bool LevelManager::IsMoveBall() const {
  const ball::MoveController* b = ball.Get();
  return b && b->IsMoving();
}

void LevelManager::Start() {
  // The stored counters are outside input: read into the range the flow's arithmetic can carry.
  currentCountKeys = SaveManager::GetKey(core::keys::COUNT_KEYS, 0);
  if (currentCountKeys < 0 || currentCountKeys > MAX_COUNT_KEYS) {
    // Only the value in memory is corrected; the store keeps the old one until the next write.
    const int clamped = std::clamp(currentCountKeys, 0, MAX_COUNT_KEYS);
    eng::Log::Warning("LEVEL", "stored CountKeys {} is outside 0..{}; using {}", currentCountKeys, MAX_COUNT_KEYS, clamped);
    currentCountKeys = clamped;
  }
  int stored = SaveManager::GetKey(core::keys::LEVEL, 0);
  if (stored < 0) {
    eng::Log::Warning("LEVEL", "stored Level {} is negative; starting from the first level", stored);
    stored = 0;
  } else if (stored > MaxLevel()) {
    eng::Log::Warning("LEVEL", "stored Level {} is beyond the last level {} the game can count; playing that one",
                      stored, MaxLevel());
    stored = MaxLevel();
  }
  // Level and sublevel come before CreateLevel, which derives the file index from them.
  SetCurrentLevel(stored);
  SetCurrentSublevel(0);
  // No callback is passed, as Start itself decides below whether input opens.
  CreateLevel(true, nullptr, false);
  if (ball::PlayerInput* input = playerInput.Get())
    input->endTouch.Subscribe(this, [this](glm::vec2) {
      if (eng::GameObject* hand = tutorialHand.Get()) hand->SetActive(false);
    });
  // The last run ended inside a chest game: the player comes back to it, and no shot is taken
  // under it (the win screen after it builds the next level and opens input again).
  const bool chestDue = IsChestDue();
  SetIsWaitInput(!chestDue);
  if (chestDue) {
    eng::Log::Info("LEVEL", "a chest game of level {} was left unfinished; back to it", currentLevel);
    ShowScreen(chestScreen.Get(), true);
  }
}

bool LevelManager::IsChestDue() const {
  // The keys are spent only when the chest game ends, and the last key was picked up in a level
  // since won: the chest of that win is still to be played.
  return currentCountKeys >= countKeysForChest && SaveManager::HasKey(core::keys::INDEX_LEVEL_LAST_KEY) &&
         SaveManager::GetKey(core::keys::INDEX_LEVEL_LAST_KEY, currentLevel) < currentLevel;
}

void LevelManager::EndChest() {
  // Zeroing the count is what ends the chest: the stored level of the last key stays, but
  // IsChestDue also needs enough keys.
  currentCountKeys = 0;
  SaveManager::SetKey(core::keys::COUNT_KEYS, 0);
}

int LevelManager::MaxLevel() const {
  // The last sublevel of the last level must still have an int level-file index.
  return std::numeric_limits<int>::max() / std::max(1, countSublevels) - 1;
}

int LevelManager::LevelFileIndex() const {
  // Files are numbered straight through the sublevels: with 3 per level, level 2 sublevel 1 is
  // file 7. The product is taken in long long so that it cannot overflow before the clamp.
  const long long index = static_cast<long long>(currentLevel) * countSublevels + currentSublevel;
  return static_cast<int>(std::clamp<long long>(index, 0, std::numeric_limits<int>::max()));
}

// Listeners are told on each call, even when the value stays the same.
void LevelManager::SetCurrentSublevel(int _value) {
  currentSublevel = _value;
  onSublevelChanged.Invoke(_value);
}

void LevelManager::SetIsWaitInput(bool _value) {
  isWaitInput = _value;
  // The tutorial hand shows only in the first level and only while input is open, so currentLevel
  // must be right before this is called.
  if (eng::GameObject* hand = tutorialHand.Get()) hand->SetActive(_value && currentLevel == 0);
}

void LevelManager::CreateLevel(bool _isRightSide, Callback _func, bool _isSound) {
  Spawner* s = spawner.Get();
  if (!s) {
    // Nothing to build with; still reopen input so the flow does not stall.
    eng::Log::Warning("LEVEL", "no spawner set on the level flow; sublevel {} not built", LevelFileIndex());
    // Called directly here, since callers use it to reopen input; otherwise it is handed to the
    // spawner.
    if (_func) _func();
    return;
  }
  s->SpawnLevel(LevelFileIndex(), currentSublevel == 1, _isRightSide, std::move(_func), _isSound);
}

void LevelManager::StartLevel() {
  // This is subscribed to each touch start, so touches on other screens, such as those that aim a
  // shot during play, must not reset the counters.
  if (!UIManager::IsSelectedMainScreen()) return;
  Lumo::Audio::AudioManager::Play("start");
  currentAttempts = 0;
  // Only the counters are reset; the arena was already built by Start, NextLevel or CloseLevel.
  SetCurrentSublevel(0);
  isSecondChance = false;
  countStrikes = 0;
  ShowScreen(gameScreen.Get());
}

void LevelManager::FinishAttempt() {
  // No shot can be taken while the verdict is pending.
  SetIsWaitInput(false);
  Spawner* s = spawner.Get();
  const int n = s ? s->GetCountNoActivateSkittles() : 0;
  const int total = s ? s->StartCountSkittlesOnLevel() : 0;
  // Serves only the message, sounds and events. The counters are left alone, so Verdict judges the
  // same attempt number.
  const ShotOutcome outcome = JudgeShot(currentAttempts, n, numberOfAttempts);
  if (NothingHit(currentAttempts, n, total)) {
    Notify("Don`t give up!", nullptr);
  } else {
    switch (outcome) {
      case ShotOutcome::STRIKE:
        Notify("Strike!", iconStar);
        Lumo::Audio::AudioManager::Play("strike");
        Lumo::Vibrate::VibrateManager::VibratePop();
        if (auto* fx = chackerBig.Get()) fx->Play();
        onStrike.Invoke();
        Event("Strike", LevelFileIndex());
        break;
      case ShotOutcome::CLEARED:
        Notify("Excellent!", iconHand);
        Lumo::Audio::AudioManager::Play("victory");
        Lumo::Vibrate::VibrateManager::VibratePop();
        if (auto* fx = chackerSmall.Get()) fx->Play();
        Event("NormalWin", LevelFileIndex());
        break;
      case ShotOutcome::ANOTHER_ATTEMPT:
        Notify("Good hit!", nullptr);
        break;
      case ShotOutcome::LOST:
        Notify("Fail", nullptr);
        if (s) s->PlayWinAnimation();
        Lumo::Audio::AudioManager::Play("lose");
        Event("Lose", LevelFileIndex());
        break;
    }
  }
  // Input is closed until the verdict, so only one can be pending; a stray second call replaces it.
  finishSequence.Kill();
  // The delay gives skittles time to finish falling. The callback holds a bare `this`, hence the
  // link to this object below.
  finishSequence = eng::Tweens::Sequence().AppendInterval(1.0f).AppendCallback([this] { Verdict(); });
  finishSequence.SetLink(gameObject);
}

void LevelManager::Verdict() {
  // Counted again: a skittle that toppled during the delay still counts.
  Spawner* s = spawner.Get();
  const int n = s ? s->GetCountNoActivateSkittles() : 0;
  // The result may differ from the announced one: a skittle falling late can turn "Good hit!" into
  // a cleared arena. Strikes are counted here and not in FinishAttempt for that reason.
  switch (JudgeShot(currentAttempts, n, numberOfAttempts)) {
    case ShotOutcome::ANOTHER_ATTEMPT:
      ++currentAttempts;
      NextAttempt();
      return;
    case ShotOutcome::LOST:
      // Raised on a loss too, so that SecondChance can take it back: a loss at attempt 1 makes it
      // 2, and the extra shot is judged as attempt 1 again.
      ++currentAttempts;
      LoseLevel();
      return;
    case ShotOutcome::STRIKE:
      ++countStrikes;
      break;
    case ShotOutcome::CLEARED:
      break;
  }
  SetCurrentSublevel(currentSublevel + 1);
  // With 3 sublevels, clearing sublevel 1 moves on to 2, and clearing 2 makes the value 3 and wins
  // the level. It stays at 3 until one of the resets below sets it to 0.
  if (currentSublevel < countSublevels)
    NextSublevel();
  else
    WinLevel();
}

void LevelManager::NextAttempt() {
  SetIsWaitInput(true);
  if (Spawner* s = spawner.Get()) {
    s->RemoveActiveteSkittles();
    s->SetStartTransformSkittles();
    s->SetStartTransformBall();
  }
}

// Strikes and the used second chance carry over, as both belong to the whole level. Input opens
// only through the callback.
void LevelManager::NextSublevel() {
  currentAttempts = 0;
  CreateLevel(true, [this] { SetIsWaitInput(true); }, true);
}

void LevelManager::WinLevel() {
  if (currentLevel < MaxLevel()) ++currentLevel;  // the last countable level is replayed
  if (Spawner* s = spawner.Get()) s->UpdateIndexEnvironments();
  // Saved before any screen is shown, so closing the game now keeps the win. IsChestDue relies on
  // this raised level to recognise a chest still to be played.
  SaveManager::SetKey(core::keys::LEVEL, currentLevel);
  onWin.Invoke(countStrikes);
  if (currentCountKeys < countKeysForChest) {
    ShowScreen(winScreen.Get());
    Lumo::Audio::AudioManager::Play("win");
  } else {
    // The keys stay stored until the chest game ends (EndChest): a game closed during it comes
    // back to the chest.
    ShowScreen(chestScreen.Get(), true);
  }
  if (Spawner* s = spawner.Get()) s->RemoveActiveteSkittles();
}

// Input stays closed from FinishAttempt on, until SecondChance or a rebuilt level opens it.
void LevelManager::LoseLevel() {
  onLose.Invoke();
  ShowScreen(loseScreen.Get());
  if (Spawner* s = spawner.Get()) s->RemoveActiveteSkittles();
}

void LevelManager::SecondChance() {
  // One per level: a second reward callback (or a stray tap) must not hand out a third shot.
  if (isSecondChance) {
    eng::Log::Warning("LEVEL", "second chance asked for twice in level {}; ignored", currentLevel);
    return;
  }
  isSecondChance = true;
  // Undoes the increment made on the loss. The toppled skittles were already dealt with in
  // LoseLevel, so only the start positions are restored here.
  --currentAttempts;
  if (Spawner* s = spawner.Get()) {
    s->SetStartTransformSkittles();
    s->SetStartTransformBall();
  }
  ShowScreen(gameScreen.Get());
  SetIsWaitInput(true);
  platform::AnalyticsEventer::AddLog("SecondChance", {});
}

// Replays the whole level from its first sublevel, not just the lost one.
void LevelManager::RestartLevel() {
  currentAttempts = 0;
  SetCurrentSublevel(0);
  isSecondChance = false;
  countStrikes = 0;
  CreateLevel(false, [this] { SetIsWaitInput(true); }, true);
  ShowScreen(gameScreen.Get());
}

// Leaves the attempts, strikes and second chance as they are; StartLevel resets them when play
// begins again.
void LevelManager::CloseLevel() {
  SetCurrentSublevel(0);
  CreateLevel(false, [this] { SetIsWaitInput(true); }, true);
  UIManager::BackToMainScreen();
  // A verdict still pending would otherwise judge the newly built arena and move the flow on from
  // the main screen.
  finishSequence.Kill();
}

// The level number was already raised in WinLevel; this resets the counters and builds its first
// sublevel.
void LevelManager::NextLevel() {
  currentAttempts = 0;
  SetCurrentSublevel(0);
  isSecondChance = false;
  countStrikes = 0;
  CreateLevel(true, [this] { SetIsWaitInput(true); }, true);
  UIManager::BackToMainScreen();
}

void LevelManager::AddKey() {
  // At MAX_COUNT_KEYS the count stays put, but the level of the last key is still updated.
  if (currentCountKeys < MAX_COUNT_KEYS) ++currentCountKeys;
  SaveManager::SetKey(core::keys::INDEX_LEVEL_LAST_KEY, currentLevel);
  // Stored at once, so a key survives closing the game in the middle of a level. Listeners are
  // told after both values are saved.
  SaveManager::SetKey(core::keys::COUNT_KEYS, currentCountKeys);
  onKeysChanged.Invoke(currentCountKeys);
}

// Resets the counters without building an arena or touching input.
void LevelManager::NewLevel() {
  currentAttempts = 0;
  SetCurrentSublevel(0);
  isSecondChance = false;
  countStrikes = 0;
}

void LevelManager::NewSublevel() { currentAttempts = 0; }

void LevelManager::Notify(const char* _key, const eng::Sprite* _icon) {
  // The English text doubles as the translation key; without a translation the notification has
  // empty text but keeps its icon.
  UIManager::ShowNotification(core::LocalizationBase::GetTranslate(_key).value_or(""), _icon);
}

void LevelManager::ShowScreen(eng::GameObject* _screen, bool _showMoney) {
  if (!_screen) {
    // A missing screen leaves the current one showing, and the caller carries on with its
    // remaining steps.
    eng::Log::Warning("LEVEL", "a screen the level flow shows is not set in the scene");
    return;
  }
  // Stays null unless the money display is asked for, as it is for the chest screen.
  std::shared_ptr<UIManager::ElementState> money;
  if (_showMoney)
    money = std::make_shared<UIManager::ElementState>()->SetShow(UIManager::ElementState::EnTypeShow::SHOW);
  UIManager::ShowScreen(_screen, nullptr, money, nullptr, nullptr);
}

void LevelManager::Event(const char* _name, int _index) {
  platform::AnalyticsEventer::AddLog(_name, {platform::AnalyticsEventer_Parameter("Index", fmt::format("{0}", _index))});
}

}  // namespace level
