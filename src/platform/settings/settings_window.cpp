/*
 * Connects the window's buttons to their handlers and keeps the icons in step with the switches.
 * Each switch handler flips the state held by its manager or by ShadowSetting, then redraws the
 * icons from that state, so the window keeps no copy of its own that could drift. The link
 * handlers open a URL and change no setting.
 */
#include "platform/settings/settings_window.h"

#include "core/audio_manager.h"
#include "core/vibrate_manager.h"
#include "core/wiring_check.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/analytics_eventer.h"
#include "platform/rating/store_page.h"
#include "platform/settings/shadow_setting.h"

namespace platform {

namespace {
using Lumo::Audio::AudioManager;

void Tap() { AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON); }

// An icon that is not set is skipped; the chosen sprite is assigned as it is, even when null.
void ShowIcon(eng::Image* _icon, bool _on, const eng::Sprite* _onSprite, const eng::Sprite* _offSprite) {
  if (_icon) _icon->sprite = _on ? _onSprite : _offSprite;
}
}  // namespace

void SettingsWindow::Start() {
  // Takes the handler as a member pointer, so one lambda serves the whole list. _required only
  // decides whether a missing button is logged; the remaining buttons are bound either way.
  auto bind = [this](eng::Button* _button, void (SettingsWindow::*_handler)(), const char* _name, bool _required) {
    if (_button)
      _button->onClick.AddListener(this, [this, _handler] { (this->*_handler)(); });
    else if (_required)
      eng::Log::Warning("SETTINGS", "the settings window has no {} button", _name);
  };
  bind(buttonRate.Get(), &SettingsWindow::ButtonRate, "rate", true);
  bind(buttonMoreGames.Get(), &SettingsWindow::ButtonMoreGame, "more-games", true);
  bind(buttonPrivacyPolicy.Get(), &SettingsWindow::ButtonPrivacyPolicy, "privacy-policy", true);
  bind(buttonSound.Get(), &SettingsWindow::ButtonSound, "sound", false);
  bind(buttonMusic.Get(), &SettingsWindow::ButtonMusic, "music", false);
  bind(buttonVibrate.Get(), &SettingsWindow::ButtonVibrate, "vibration", false);
  bind(buttonShadow.Get(), &SettingsWindow::ButtonShadow, "shadow", false);
  // Without this the icons would keep their scene sprites until the first switch press.
  UpdateButtonsView();
}

void SettingsWindow::UpdateButtonsView() {
  ShowIcon(iconSound.Get(), AudioManager::GetStateSound(), soundOn, soundOff);
  ShowIcon(iconMusic.Get(), AudioManager::GetStateMusic(), musicOn, musicOff);
  // Without a vibration manager the icon shows off, whatever the player has stored.
  const Lumo::Vibrate::VibrateManager* vibrate = core::Wired(vibrateManager, "SETTINGS", "the settings window has no vibration switch");
  ShowIcon(iconVibrate.Get(), vibrate && vibrate->IsVibrate(), vibrateOn, vibrateOff);
  ShowIcon(iconShadow.Get(), ShadowSetting::IsOn(), shadowOn, shadowOff);
}

void SettingsWindow::ButtonSound() {
  Tap();
  AudioManager::ActivateSound(!AudioManager::GetStateSound());
  UpdateButtonsView();
}

void SettingsWindow::ButtonMusic() {
  Tap();
  AudioManager::ActivateMusic(!AudioManager::GetStateMusic());
  UpdateButtonsView();
}

void SettingsWindow::ButtonVibrate() {
  Tap();
  // Without a manager the press still plays the tap and redraws the icons, but no switch changes.
  if (Lumo::Vibrate::VibrateManager* vibrate = core::Wired(vibrateManager, "SETTINGS", "the settings window has no vibration switch"))
    vibrate->ChangeVibrate();
  UpdateButtonsView();
}

void SettingsWindow::ButtonShadow() {
  Tap();
  // The light may be missing: the choice is then stored without a visible change here.
  ShadowSetting::Set(!ShadowSetting::IsOn(), mainLight.Get());
  UpdateButtonsView();
}

void SettingsWindow::ButtonRate() {
  AnalyticsEventer::AddLog("RateInSettings", {});
  Tap();
  eng::Device::OpenURL(StorePageUrl());
}

void SettingsWindow::ButtonMoreGame() {
  AnalyticsEventer::AddLog("MoreGames", {});
  Tap();
  eng::Device::OpenURL(linkMoreGamesAndroid);
}

void SettingsWindow::ButtonPrivacyPolicy() {
  Tap();
  eng::Device::OpenURL(linkPrivacyPolicy);
}

}  // namespace platform
