#include "economy/win_screen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/audio_manager.h"
#include "core/save_manager.h"
#include "core/stored_keys.h"
#include "core/wiring_check.h"
#include "core/vibrate_manager.h"
#include "economy/money/up_bar_manager.h"
#include "economy/money/money_manager.h"
#include "economy/shop_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "level/level_manager.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics_eventer.h"
#include "platform/rating/rate_manager.h"
#include "ui/ui_manager.h"

namespace economy {

using Lumo::Audio::AudioManager;
using Lumo::Money::MoneyManager;
using Lumo::Save::SaveManager;

namespace {
void Tap() { AudioManager::Play(AudioManager::EnFixedClip::TAP_BUTTON); }
void SetShown(const eng::Ref<eng::GameObject>& _o, bool _shown) {
  if (eng::GameObject* o = _o.Get()) o->SetActive(_shown);
}
template <typename C>
void SetShown(const eng::Ref<C>& _c, bool _shown) {
  if (C* c = _c.Get()) c->gameObject->SetActive(_shown);
}
}  // namespace

void WinScreen::Start() {
  if (eng::UIRect* m = parentMoney.Get()) parentMoneyDefaultX = m->anchoredPosition.x;
  if (eng::Button* b = buttonContinue.Get()) b->onClick.AddListener(this, [this] { ButtonContinue(); });
  if (eng::Button* b = buttonGetMultiply.Get()) b->onClick.AddListener(this, [this] { ButtonGetMultiply(); });
  if (eng::Button* b = buttonGetSkin.Get()) b->onClick.AddListener(this, [this] { ButtonGetSkin(); });
  if (eng::Button* b = buttonLoseSkin.Get()) {
    b->onClick.AddListener(this, [this] { ButtonLoseSkin(); });
    b->onClick.AddListener(this, [] { platform::AnalyticsEventer::AddLog("LooseSkin", {}); });
  }
}

void WinScreen::SubscribeTo(level::LevelManager& _flow) {
  levelManager = eng::Ref<level::LevelManager>(&_flow);
  _flow.onWin.Subscribe(this, [this](int _countStrikes) { Init(_countStrikes); });
}

void WinScreen::Init(int _countStrikes) {
  const level::LevelManager* flow = core::Wired(levelManager, "WIN", "the win screen has no level flow");
  // A reward of an earlier win whose coins never flew (nothing left that screen) goes on the
  // counter now: it was paid long ago.
  MoneyManager::ShowMoney(unshownReward);
  unshownReward = 0;
  SetRewardMoney(flow ? flow->rewardMoneyForLevel + _countStrikes * flow->rewardMoneyForStrike : 0);
  // Paid and stored with the won level: a game closed on this screen keeps it. The counter shows
  // it only when continue flies the coins in.
  Pay(rewardMoney);
  if (flow) eng::Log::Info("WIN", "level {} pays {}", flow->CurrentLevel(), rewardMoney);
  multiplied = false;
  continuing = false;
  SetShown(buttonGetMultiply, true);
}

void WinScreen::Pay(int _count) {
  if (_count < 1) return;
  MoneyManager::AddMoneyUnshown(_count);
  unshownReward += _count;
}

void WinScreen::SetRewardMoney(int _value) {
  rewardMoney = _value;
  if (eng::Text* t = moneyView.Get()) t->text = fmt::format("+{0}", _value);
}

void WinScreen::OnEnable() {
  continuing = false;
  // Drops an offer left from an earlier showing, so an advert callback that arrives late finds
  // nothing to hand out.
  offering = false;
  HideButtons();
  LoadPercent();
}

void WinScreen::Update() {
  if (developmentKey && eng::Input::GetKeyDown(eng::Key::L)) LoadPercent();
}

void WinScreen::HideButtons() {
  SetShown(parentContinueView, false);
  SetShown(parentMoney, false);
  SetShown(parentRewardView, false);
  SetShown(rewardLoadView, true);
  SetShown(rewardIcon, false);
}

void WinScreen::ShowPercent(float _fill) {
  if (eng::Image* bar = rewardFillView.Get()) bar->fillAmount = _fill;
  // Truncated like the bar's own whole percent; the small margin keeps 0.29 from reading 28%.
  if (eng::Text* t = rewardPercentView.Get()) t->text = fmt::format("{0}%", static_cast<int>(_fill * 100.0f + 1e-3f));
}

void WinScreen::LoadPercent() {
  float p = SaveManager::GetKey(core::keys::PERCENT_SKIN, 0.0f);
  if (!std::isfinite(p) || p < 0.0f || p >= 1.0f) {
    eng::Log::Warning("WIN", "stored PercentSkin {} is outside [0, 1); starting the bar from 0", p);
    p = 0.0f;
  }
  ShowPercent(p);
  const float d = eng::Random::Range(minAddPercentReward / 100.0f, maxAddPercentReward / 100.0f);
  ShowTarget();
  const float target = std::min(1.0f, p + d);
  AudioManager::PlayLoop("human");
  fill.Kill();
  eng::Ref<WinScreen> self(this);
  fill = eng::Tweens::Value(this, p, target, FILL_SECONDS, [self](float _v) {
           if (WinScreen* w = self.Get()) w->ShowPercent(_v);
         }).OnComplete([self] {
    AudioManager::DeleteMusic("human");
    if (WinScreen* w = self.Get()) {
      w->HideButtons();
      w->ShowButtons();
    }
  });
  // Stored now, not when the bar is full: a win counts even if the game is closed meanwhile.
  SaveManager::SetKey(core::keys::PERCENT_SKIN, p + d < 1.0f ? p + d : 0.0f);
}

void WinScreen::ShowContinueView() {
  SetShown(parentContinueView, true);
  // Shown again without a win of its own (after a chest game that came back from an earlier run,
  // whose reward that run had paid): nothing to pay or multiply.
  const bool paying = rewardMoney > 0;
  SetShown(buttonGetMultiply, paying && !multiplied);
  if (eng::UIRect* m = parentMoney.Get()) {
    m->anchoredPosition.x = parentMoneyDefaultX;
    m->transform->SetLocalScale(glm::vec3(1.0f));
    m->gameObject->SetActive(paying);
  }
}

void WinScreen::ShowButtons() {
  SetShown(header, true);
  const eng::Image* bar = rewardFillView.Get();
  ShopManager* shop = core::Wired(shopManager, "WIN", "the win screen has no shop catalogue");
  if (bar && bar->fillAmount >= 1.0f && shop) {
    // The one whose portrait filled the bar; the next bar fills toward a new one.
    indexSkin = TargetCharacter();
    SaveManager::SetKey(core::keys::NEXT_CHARACTER, -1);
    const bool known = indexSkin >= 0 && indexSkin < static_cast<int>(shop->itemsCharacters.size()) &&
                       shop->itemsCharacters[static_cast<size_t>(indexSkin)];
    if (known) {
      offering = true;
      if (eng::Image* icon = rewardIcon.Get()) icon->sprite = shop->itemsCharacters[static_cast<size_t>(indexSkin)]->icon;
      SetShown(parentRewardView, true);
      SetShown(rewardLoadView, false);
      SetShown(rewardIcon, true);
      if (eng::ParticleSystem* fx = effect.Get()) fx->Play();
      AudioManager::Play("newObject");
      Lumo::Vibrate::VibrateManager::VibratePeek();
      return;
    }
    // Nothing to offer: the full bar still counts as used, and the player goes on.
    eng::Log::Warning("WIN", "no character skin to offer (index {} of {})", indexSkin, shop->itemsCharacters.size());
  }
  ShowContinueView();
}

int WinScreen::TargetCharacter() {
  ShopManager* shop = shopManager.Get();
  if (!shop) return -1;
  const int count = static_cast<int>(shop->itemsCharacters.size());
  const int stored = SaveManager::GetKey(core::keys::NEXT_CHARACTER, -1);
  const int current = SaveManager::GetKey(core::keys::INDEX_SELECTED_SKIN, 0);
  // Stored outside input: kept only while it names a skin other than the one worn.
  if (stored >= 1 && stored < count && stored != current && shop->itemsCharacters[static_cast<size_t>(stored)])
    return stored;
  const int drawn = shop->GetRandomCharacterIndex();
  SaveManager::SetKey(core::keys::NEXT_CHARACTER, drawn);
  return drawn;
}

void WinScreen::ShowTarget() {
  eng::Image* target = rewardTarget.Get();
  if (!target) return;
  ShopManager* shop = shopManager.Get();
  const int index = TargetCharacter();
  const bool known = shop && index >= 0 && index < static_cast<int>(shop->itemsCharacters.size()) &&
                     shop->itemsCharacters[static_cast<size_t>(index)];
  if (known) target->sprite = shop->itemsCharacters[static_cast<size_t>(index)]->icon;
  SetShown(rewardTarget, known);
}

void WinScreen::ResetBar() {
  ShowPercent(0.0f);
  SetShown(rewardLoadView, true);
  SetShown(rewardIcon, false);
}

void WinScreen::ButtonGetMultiply() {
  Tap();
  eng::Ref<WinScreen> self(this);
  platform::AdsManager::ShowRewarded([self] {
    WinScreen* w = self.Get();
    // Paid once per win, and not once the money is on its way.
    if (!w || w->multiplied || w->continuing) return;
    w->multiplied = true;
    const int reward = w->rewardMoney;
    w->SetRewardMoney(reward * MULTIPLIER);
    // The advert has paid: the extra is stored now, not when the coins fly.
    w->Pay(w->rewardMoney - reward);
    eng::Log::Info("WIN", "x{} pays {}", MULTIPLIER, w->rewardMoney);
    SetShown(w->buttonGetMultiply, false);
    platform::AnalyticsEventer::AddLog("GetX5Money", {});
  });
}

void WinScreen::ButtonGetSkin() {
  Tap();
  eng::Ref<WinScreen> self(this);
  platform::AdsManager::ShowRewarded([self] {
    WinScreen* w = self.Get();
    if (!w || !w->offering) return;  // declined meanwhile: the skin is gone
    if (ShopManager* shop = core::Wired(w->shopManager, "WIN", "the win screen has no shop catalogue"))
      shop->SetCharacter(w->indexSkin);
    w->ResetBar();
    w->ButtonLoseSkin();
    platform::AnalyticsEventer::AddLog("GetSkin", {{"Index", fmt::format("{0}", w->indexSkin)}});
  });
}

void WinScreen::ButtonLoseSkin() {
  Tap();
  offering = false;
  ShowContinueView();
  SetShown(parentRewardView, false);
  ResetBar();
}

void WinScreen::ButtonContinue() {
  if (continuing) return;  // a second sequence would build a second level
  continuing = true;
  Tap();
  eng::Ref<WinScreen> self(this);
  eng::UIRect* money = parentMoney.Get();
  eng::Ref<eng::UIRect> moneyRef(money);
  auto seq = eng::Tweens::Sequence();
  seq.AppendCallback([self] {
    WinScreen* w = self.Get();
    if (!w) return;
    SetShown(w->parentContinueView, false);
    SetShown(w->header, false);
    using Lumo::UI::UIManager;
    if (UpBarManager* bar = w->upBarManager.Get())
      bar->UpdateViewMoney(std::make_shared<UIManager::ElementState>()->SetShow(UIManager::ElementState::EnTypeShow::SHOW));
  });
  if (money)
    seq.Append(eng::Tweens::To<float>(
        money, [moneyRef] { return moneyRef ? moneyRef->anchoredPosition.x : 0.0f; },
        [moneyRef](float _x) {
          if (moneyRef) moneyRef->anchoredPosition.x = _x;
        },
        0.0f, SLIDE_SECONDS));
  else
    seq.AppendInterval(SLIDE_SECONDS);
  seq.AppendCallback([self] {
    WinScreen* w = self.Get();
    if (!w) return;
    // Paid at the win; the coins now carry it to the counter, which counts it up as they land.
    MoneyManager::FlyInMoney(w->unshownReward, w->moneyIcon.Get());
    w->unshownReward = 0;
  });
  seq.Append(eng::Tweens::Value(this, static_cast<float>(rewardMoney), 0.0f, COUNT_DOWN_SECONDS, [self](float _v) {
    if (WinScreen* w = self.Get()) w->SetRewardMoney(static_cast<int>(std::lround(_v)));
  }));
  // The emptied reward shrinks away while the last coins land, instead of reading "+0".
  if (money)
    seq.Append(eng::Tweens::Scale(money->transform, 0.0f, MONEY_HIDE_SECONDS));
  else
    seq.AppendInterval(MONEY_HIDE_SECONDS);
  seq.AppendInterval(COUNT_DOWN_SECONDS - MONEY_HIDE_SECONDS);
  seq.AppendCallback([self] {
    WinScreen* w = self.Get();
    level::LevelManager* flow = w ? core::Wired(w->levelManager, "WIN", "the win screen has no level flow") : nullptr;
    if (!flow) return;
    flow->NextLevel();
    platform::RateManager::ShowRateWindow();
    const platform::RateManager* rating = core::Wired(w->rateManager, "WIN", "the win screen has no rating prompt");
    if (flow->CurrentLevel() != 1 && !(rating && rating->IsShowRate())) platform::AdsManager::ShowInterstitial(false);
  });
}

}  // namespace economy
