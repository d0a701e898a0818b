#pragma once
// The settings window: switches for sound effects, music, vibration and shadows, each with an
// on/off icon, and the rate, more-games and privacy-policy links. The switches take effect and
// are stored at once. Every switch button and icon is optional; links open through the device's
// URL opener only.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Image;
class Light;
struct Sprite;
}  // namespace eng

namespace Lumo::Vibrate {
class VibrateManager;
}  // namespace Lumo::Vibrate

namespace platform {

class SettingsWindow : public eng::Component {
 public:
  // Set in the scene; sprites are owned by the sprite registry.
  eng::Ref<eng::Button> buttonSound;
  eng::Ref<eng::Image> iconSound;
  const eng::Sprite* soundOn = nullptr;
  const eng::Sprite* soundOff = nullptr;
  eng::Ref<eng::Button> buttonMusic;
  eng::Ref<eng::Image> iconMusic;
  const eng::Sprite* musicOn = nullptr;
  const eng::Sprite* musicOff = nullptr;
  eng::Ref<eng::Button> buttonVibrate;
  eng::Ref<eng::Image> iconVibrate;
  eng::Ref<Lumo::Vibrate::VibrateManager> vibrateManager;  // whose switch the button flips
  const eng::Sprite* vibrateOn = nullptr;
  const eng::Sprite* vibrateOff = nullptr;
  eng::Ref<eng::Button> buttonShadow;
  eng::Ref<eng::Light> mainLight;
  eng::Ref<eng::Image> iconShadow;
  const eng::Sprite* shadowOn = nullptr;
  const eng::Sprite* shadowOff = nullptr;
  eng::Ref<eng::Button> buttonRate;         // required
  eng::Ref<eng::Button> buttonMoreGames;    // required
  std::string linkMoreGamesAndroid;
  eng::Ref<eng::Button> buttonPrivacyPolicy;  // required
  std::string linkPrivacyPolicy;

  void ButtonRate();
  void ButtonMoreGame();
  void ButtonPrivacyPolicy();
  void ButtonSound();
  void ButtonMusic();
  void ButtonVibrate();
  void ButtonShadow();
  // Each icon that is set shows its switch's state.
  void UpdateButtonsView();

  void Start() override;
};

}  // namespace platform
