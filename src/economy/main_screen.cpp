#include "economy/main_screen.h"

#include <fmt/format.h>

#include "ball/player_input.h"
#include "core/audio_manager.h"
#include "core/localization_base.h"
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
  std::string level = core::LocalizationBase::GetTranslate("Level").value_or("");
  text->text = fmt::format("{0} {1}", level, level::LevelManager::Instance()->CurrentLevel() + 1);
}

void MainScreen::SetCountOpenedItems(int _count) {
  if (eng::GameObject* badge = checkParent.Get()) badge->SetActive(_count > 0);
  if (eng::Text* t = countOpenedItems.Get()) t->text = fmt::format("{0}", _count);
}

void MainScreen::ButtonShop() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  eng::GameObject* shop = shopScreen.Get();
  if (!shop) {
    eng::Log::Warning("MAIN", "no shop screen set on the main screen");
    return;
  }
  if (ball::PlayerInput* input = level::LevelManager::Instance()->playerInput.Get()) input->gameObject->SetActive(false);
  using Lumo::UI::UIManager;
  UIManager::ShowScreen(shop, nullptr,
                        std::make_shared<UIManager::ElementState>()->SetShow(UIManager::ElementState::EnTypeShow::SHOW),
                        nullptr, nullptr);
  SetCountOpenedItems(0);
}

void MainScreen::Start() {
  if (eng::Button* b = buttonShop.Get()) b->onClick.AddListener(this, [this] { ButtonShop(); });
  if (eng::Button* b = buttonSettings.Get()) b->onClick.AddListener(this, [this] { ButtonSettings(); });
  ShopManager* catalogue = ShopManager::Instance();
  catalogue->NewItem.Subscribe(this, [this](int _count) { SetCountOpenedItems(_count); });
  SetCountOpenedItems(catalogue->CountNewOpeningItems());
  UpdateTextLevel();
}
void MainScreen::ButtonSettings() {
  Lumo::Audio::AudioManager::Play(Lumo::Audio::AudioManager::Instance()->tapButton);
  if (eng::GameObject* window = settingsWindow.Get()) Lumo::UI::UIManager::ShowWindow(window);
}

void MainScreen::OnEnable() { UpdateTextLevel(); }

}  // namespace economy
