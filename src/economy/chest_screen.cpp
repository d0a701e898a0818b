/*
 * Ties the chest game to the screen's visibility: enabling the screen calls ShowGrid, disabling it
 * calls HideGrid. The manager holds the attempts and the block, and its change event, subscribed
 * in Awake, makes UpdateShowButtonContinue work out the buttons and texts afresh from that state.
 * Continue ends the game, passes control to the level flow and opens the win screen.
 */
#include "economy/chest_screen.h"

#include "core/audio_manager.h"
#include "economy/chest/loot_box_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "level/level_manager.h"
#include "ui/ui_manager.h"

namespace economy {

void ChestScreen::Awake() {
  if (LootBoxManager* m = lootBoxManager.Get())
    m->UpdateCurrentAttemptsEvent.Subscribe(this, [this] { UpdateShowButtonContinue(); });
}

void ChestScreen::Start() {
  if (eng::Button* b = buttonContinue.Get()) b->onClick.AddListener(this, [this] { ButtonContinue(); });
  UpdateShowButtonContinue();
}

void ChestScreen::OnEnable() {
  if (LootBoxManager* m = lootBoxManager.Get()) m->ShowGrid(attemptsViewPoints, freeAttempts, backgroundKeys, buttonGetAttempts);
}

void ChestScreen::OnDisable() {
  // Hiding keeps the stored attempts; in this screen only ButtonContinue, through EndGame, deletes
  // them.
  if (LootBoxManager* m = lootBoxManager.Get()) m->HideGrid();
}

void ChestScreen::UpdateShowButtonContinue() {
  LootBoxManager* m = lootBoxManager.Get();
  if (!m) return;
  const bool left = m->CurrentAttempts() > 0;
  // A tap on the last box brings the attempts to 0 before its prize is drawn, so while the block
  // is on the button stays hidden.
  if (eng::Button* b = buttonContinue.Get()) b->gameObject->SetActive(!left && !m->IsBlock());
  if (eng::GameObject* t = textThanks.Get()) t->SetActive(!m->IsShowingAds());
  if (eng::GameObject* t = textContinue.Get()) t->SetActive(m->IsShowingAds());
  if (eng::GameObject* h = header.Get()) h->SetActive(left);
}

void ChestScreen::ButtonContinue() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  // The chest game is over: its stored attempts go first, then the keys it spent, so a game closed
  // between the two at worst gets a fresh chest game, never a stale one.
  if (LootBoxManager* m = lootBoxManager.Get()) m->EndGame();
  if (level::LevelManager* flow = levelManager.Get())
    flow->EndChest();
  else
    eng::Log::Warning("CHEST", "no level flow set on the chest screen; its keys stay unspent");
  eng::GameObject* win = winScreen.Get();
  if (!win) {
    eng::Log::Warning("CHEST", "no win screen set on the chest screen");
    return;
  }
  Lumo::UI::UIManager::ShowScreen(win, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace economy
