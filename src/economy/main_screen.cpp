/*
 * Runs the menu screen: the level label, the badge counting newly opened shop items, and the ways
 * into the shop and the settings. Start wires the buttons and takes the badge's count from the
 * catalogue, whose NewItem event updates it afterwards. The label is rebuilt whenever the screen
 * is enabled, so it follows the flow's current level.
 */
#include "economy/main_screen.h"

#include <fmt/format.h>

#include "ball/player_input.h"
#include "core/audio_manager.h"
#include "core/localization_base.h"
#include "core/wiring_check.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "level/level_manager.h"
#include "ui/ui_manager.h"

namespace economy {

void MainScreen::UpdateTextLevel() {
  eng::Text* text = textLevel.Get();
  if (!text) return;
  // A missing translation leaves the word empty, and the number is still shown.
  std::string level = core::LocalizationBase::GetTranslate("Level").value_or("");
  const level::LevelManager* flow = core::Wired(levelManager, "MAIN", "the main screen has no level flow");
  text->text = fmt::format("{0} {1}", level, (flow ? flow->CurrentLevel() : 0) + 1);
}

void MainScreen::SetCountOpenedItems(int _count) {
  if (eng::GameObject* badge = checkParent.Get()) badge->SetActive(_count > 0);
  if (eng::Text* t = countOpenedItems.Get()) t->text = fmt::format("{0}", _count);
}

void MainScreen::ButtonShop() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  eng::GameObject* shop = shopScreen.Get();
  // Checked before the player input is switched off, so a missing shop screen does not leave the
  // game without input.
  if (!shop) {
    eng::Log::Warning("MAIN", "no shop screen set on the main screen");
    return;
  }
  const level::LevelManager* flow = core::Wired(levelManager, "MAIN", "the main screen has no level flow");
  // Nothing in this class switches the input on again after the shop closes.
  if (ball::PlayerInput* input = flow ? flow->playerInput.Get() : nullptr) input->gameObject->SetActive(false);
  using Lumo::UI::UIManager;
  UIManager::ShowScreen(shop, nullptr,
                        std::make_shared<UIManager::ElementState>()->SetShow(UIManager::ElementState::EnTypeShow::SHOW),
                        nullptr, nullptr);
  // Opening the shop counts as seeing the new items; this resets the badge only, not the
  // catalogue's own count.
  SetCountOpenedItems(0);
}

void MainScreen::Start() {
  if (eng::Button* b = buttonShop.Get()) b->onClick.AddListener(this, [this] { ButtonShop(); });
  if (eng::Button* b = buttonSettings.Get()) b->onClick.AddListener(this, [this] { ButtonSettings(); });
  ShopManager* catalogue = core::Wired(shopManager, "MAIN", "the main screen has no shop catalogue");
  // Without a catalogue the badge stays as the scene set it, but the level label is still filled
  // in.
  if (!catalogue) return UpdateTextLevel();
  catalogue->NewItem.Subscribe(this, [this](int _count) { SetCountOpenedItems(_count); });
  // The event only reports later changes, so items opened before this point are fetched here.
  SetCountOpenedItems(catalogue->CountNewOpeningItems());
  UpdateTextLevel();
}
void MainScreen::ButtonSettings() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::EnFixedClip::TAP_BUTTON);
  if (eng::GameObject* window = settingsWindow.Get()) Lumo::UI::UIManager::ShowWindow(window);
}

void MainScreen::OnEnable() { UpdateTextLevel(); }

}  // namespace economy
