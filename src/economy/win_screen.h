#pragma once
// The screen that closes every won level. It shows the money the level pays (the level's reward
// plus one per strike), which a rewarded advert multiplies by five once, and fills the progress
// bar toward a new character skin by a random 7-15 percent per win ("PercentSkin", stored the
// moment the bar starts filling). A full bar offers a random character skin: taken for a rewarded
// advert ("GetSkin") or declined ("LooseSkin"); the progress is 0 either way. The money is paid
// into the wallet (and stored) with the won level, and the multiplier's extra the moment its
// advert pays, so closing the game on this screen loses neither. Continue flies the coins to the
// counter, counts the reward down, builds the next level and returns to the main screen, then
// opens the rating prompt if due or asks for an interstitial (never after the first level, nor
// when the prompt comes).
//
// Timing of continue, seconds of game time: 0 buttons and header hide, the money panel shows and
// the money slides to the centre; 0.5 the coins fly (the counter counts up as they land, by 2.6)
// and the reward counts down to 0 over 1.2 s; 1.7 the emptied reward shrinks away in 0.25 s;
// 2.9 the next level. Later presses of the same showing are ignored.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace eng {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class UIRect;
}  // namespace eng
namespace level {
class LevelManager;
}  // namespace level

namespace platform {
class RateManager;
}  // namespace platform

namespace economy {

class ShopManager;

class UpBarManager;

class WinScreen : public eng::Component {
 public:
  static constexpr float FILL_SECONDS = 1.0f;
  static constexpr float SLIDE_SECONDS = 0.5f;
  static constexpr float COUNT_DOWN_SECONDS = 1.2f;  // the count-down, then the wait after it
  static constexpr float MONEY_HIDE_SECONDS = 0.25f;  // within that wait
  static constexpr int MULTIPLIER = 5;

  // ---- set in the scene; any may be absent ----
  eng::Ref<eng::Image> rewardFillView;      // the skin progress bar (fill amount 0..1)
  eng::Ref<eng::Text> rewardPercentView;    // "{0}%"
  float minAddPercentReward = 7.0f;         // percent per win
  float maxAddPercentReward = 15.0f;
  eng::Ref<eng::GameObject> header;
  eng::Ref<eng::GameObject> rewardLoadView;  // the bar's group
  eng::Ref<eng::Image> rewardIcon;           // the skin on offer
  eng::Ref<eng::Image> rewardTarget;         // the same skin in shadow, beside the bar while it fills
  eng::Ref<eng::ParticleSystem> effect;      // plays when a skin is offered
  eng::Ref<eng::GameObject> parentContinueView;  // continue and multiply
  eng::Ref<eng::UIRect> parentMoney;             // the reward money display
  eng::Ref<eng::Button> buttonContinue;
  eng::Ref<eng::Button> buttonGetMultiply;
  eng::Ref<eng::Button> buttonGetSkin;
  eng::Ref<eng::Button> buttonLoseSkin;
  eng::Ref<eng::UIRect> moneyIcon;  // where the reward's coins start
  eng::Ref<eng::Text> moneyView;    // "+{0}"
  eng::Ref<eng::GameObject> parentRewardView;  // the skin offer: icon, take, decline
  eng::Ref<UpBarManager> upBarManager;
  eng::Ref<level::LevelManager> levelManager;  // set by SubscribeTo
  eng::Ref<ShopManager> shopManager;           // the character skins on offer
  eng::Ref<platform::RateManager> rateManager;  // due or not, after the continue
  // The development shortcut: L adds and stores progress like a win. Off in the player's game.
  bool developmentKey = false;

  // Takes the reward of each win from the flow; called by the scene.
  void SubscribeTo(level::LevelManager& _flow);
  // The reward of this win, with `_countStrikes` strikes; the multiply button shows again.
  void Init(int _countStrikes);
  int RewardMoney() const { return rewardMoney; }
  // Stores the value and writes "+{0}" into moneyView.
  void SetRewardMoney(int _value);
  int IndexSkin() const { return indexSkin; }
  // A skin is on offer (take or decline pending).
  bool IsOffering() const { return offering; }
  bool IsContinuing() const { return continuing; }

  // The buttons' handlers (bound on the first frame).
  void ButtonGetMultiply();
  void ButtonGetSkin();
  void ButtonLoseSkin();
  void ButtonContinue();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void HideButtons();
  void ShowButtons();
  void LoadPercent();
  void ShowPercent(float _fill);
  void ResetBar();
  void ShowContinueView();
  // The character skin the bar fills toward: the stored one while it can still be offered, else
  // a new draw, stored. -1 without a catalogue.
  int TargetCharacter();
  void ShowTarget();
  // Credits `_count` now, kept off the counter until continue flies it in.
  void Pay(int _count);

  float parentMoneyDefaultX = 0.0f;
  int rewardMoney = 0;
  int unshownReward = 0;  // paid, its coins not flown yet
  int indexSkin = 0;
  bool multiplied = false;
  bool offering = false;
  bool continuing = false;
  eng::TweenHandle fill;
};

}  // namespace economy
