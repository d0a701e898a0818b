/*
 * Simulates an advert network on its own clock, which moves only when Tick is called. Requests
 * change the state in one shared Network object, and their outcomes are queued as deliveries that
 * Tick later hands to the game's event subscribers. The usual path is InitializeSdk, then Load, a
 * Tick that finishes the load, Show, and CloseFullScreen once the advert may be closed. Chance
 * outcomes come from one seeded generator, so the same settings and the same order of calls and
 * ticks repeat the same run. There is no locking here.
 */
#include "sdk/mediation/mediation_sdk.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/mediation/test_advert_canvas.h"

namespace sdk::mediation {
namespace {

// Seconds of real time the SDK takes to start.
constexpr double START_SECONDS = 0.1;

// One unit goes from idle to loading to loaded, and back to idle when shown or when the load finds
// no advert.
struct UnitState {
  bool loading = false;
  double loadDue = 0.0;
  bool loaded = false;
};

// A callback to run at the first Tick whose network time has reached `due`.
struct Delivery {
  double due;
  std::function<void()> deliver;
};

struct Network {
  NetworkSettings settings;
  std::mt19937_64 rng{1};
  double now = 0.0;
  std::string sdkKey;
  bool starting = false;
  bool initialized = false;
  std::map<std::string, UnitState> interstitials;
  std::map<std::string, UnitState> rewarded;
  FullScreenState full;
  BannerState banner;
  bool bannerLoading = false;
  double bannerDue = 0.0;  // the next load of the banner starts (or, while loading, ends) then
  std::vector<Delivery> queue;  // in the order produced
  // Becomes empty when the canvas is destroyed; hadCanvas then tells a lost canvas from one never
  // made.
  eng::Ref<eng::GameObject> canvas;
  bool hadCanvas = false;
};

Network& Net() {
  static Network network;
  return network;
}

// Queues an event for Tick. With deliverAtOnce, undelayed events run inside the call that posts
// them, so callers set the state a callback may read first. A delayed one is queued in either
// mode.
void Post(std::function<void()> _deliver, double _delay = 0.0) {
  if (Net().settings.deliverAtOnce && _delay <= 0.0) {
    _deliver();
    return;
  }
  Net().queue.push_back({Net().now + _delay, std::move(_deliver)});
}

// True with probability `_share` (0 never, 1 always).
bool Draw(double _share) {
  // Keeping the top 53 of 64 bits and scaling by 2 to the power -53 gives at most 1 - 2^-53, so a
  // share of 1 always passes and 0 never does. Each call uses up one random number, even for those
  // shares, so adding a draw shifts all later outcomes of a seed.
  const double u = static_cast<double>(Net().rng() >> 11) * 0x1.0p-53;  // [0, 1)
  return u < _share;
}

void EnsureCanvas() {
  Network& n = Net();
  if (n.canvas || !eng::World::Exists()) return;
  // A canvas that existed and is gone went with its world: so did the advert it showed.
  if (n.hadCanvas) n.full = FullScreenState{};
  n.canvas = CreateTestAdvertCanvas();
  n.hadCanvas = true;
}

// Only marks the unit as loading; FinishLoads decides the result. A load at time 5 with
// loadSeconds 2 is due at 7. Requests made while adverts are disabled or before initialisation
// produce no event at all.
void StartLoad(std::map<std::string, UnitState>& _units, const std::string& _unitId, const char* _kind) {
  Network& n = Net();
  if (!n.settings.enabled) return;
  if (!n.initialized) {
    eng::Log::Warning("MEDIATION", "{} load of '{}' before the SDK is initialised: ignored", _kind, _unitId);
    return;
  }
  UnitState& u = _units[_unitId];
  if (u.loaded || u.loading) return;  // one advert per unit at a time, as the real SDK does
  EnsureCanvas();
  u.loading = true;
  u.loadDue = n.now + n.settings.loadSeconds;
}

// Settles each load whose time has come, by one draw against the fill share. The flags change
// before the event is posted, so a callback run at once may already start the next load or show
// the advert.
template <typename Loaded, typename Failed>
void FinishLoads(std::map<std::string, UnitState>& _units, Loaded& _loaded, Failed& _failed) {
  Network& n = Net();
  for (auto& [id, u] : _units) {
    if (!u.loading || u.loadDue > n.now) continue;
    u.loading = false;
    // The delivery may run later, so it holds its own copy of the id; the events it refers to are
    // static members.
    const std::string unit = id;
    if (Draw(n.settings.fill)) {
      u.loaded = true;
      Post([&_loaded, unit] { _loaded.Invoke(unit); });
    } else {
      Post([&_failed, unit] { _failed.Invoke(unit, NO_FILL); });
    }
  }
}

// Any advert on screen makes every unit not ready, loaded or not. Looking up with find avoids
// creating an entry for an unknown unit.
bool Ready(std::map<std::string, UnitState>& _units, const std::string& _unitId) {
  auto it = _units.find(_unitId);
  return it != _units.end() && it->second.loaded && Net().full.kind == AdKind::NONE;
}

// Takes the loaded advert of a unit onto the screen, or says why it cannot.
template <typename DisplayFailed>
bool BeginShow(std::map<std::string, UnitState>& _units, const std::string& _unitId, AdKind _kind,
               DisplayFailed& _failed) {
  Network& n = Net();
  if (!n.settings.enabled) return false;
  const std::string unit = _unitId;
  // Refused before the unit is touched, so its loaded advert is still there for a later attempt.
  if (n.full.kind != AdKind::NONE) {
    Post([&_failed, unit] { _failed.Invoke(unit, ANOTHER_AD_SHOWING); });
    return false;
  }
  auto it = _units.find(_unitId);
  if (it == _units.end() || !it->second.loaded) {
    Post([&_failed, unit] { _failed.Invoke(unit, AD_NOT_READY); });
    return false;
  }
  // The advert is used up even if the display then fails; the unit needs a new Load.
  it->second.loaded = false;
  if (Draw(n.settings.failDisplay)) {
    Post([&_failed, unit] { _failed.Invoke(unit, DISPLAY_FAILED); });
    return false;
  }
  n.full = FullScreenState{_kind, _unitId, 0.0, false, false};
  EnsureCanvas();
  return true;
}

// Alternates between waiting and loading, with bannerDue as the end of the current phase. With
// loadSeconds 1 and bannerRefresh 10, a banner created at 0 and ticked often starts loading at
// about 0, finishes at 1, and starts again at 11. A failed load waits the same refresh time.
void BannerLoads() {
  Network& n = Net();
  BannerState& b = n.banner;
  if (!b.created || n.settings.banner == BannerMode::OFF || n.bannerDue > n.now) return;
  if (!n.bannerLoading) {
    n.bannerLoading = true;
    n.bannerDue = n.now + n.settings.loadSeconds;
    return;
  }
  n.bannerLoading = false;
  n.bannerDue = n.now + n.settings.bannerRefresh;
  const std::string unit = b.unitId;
  // Any mode other than ON and OFF fails each load, without using a random number.
  if (n.settings.banner == BannerMode::ON && Draw(n.settings.fill)) {
    b.loaded = true;
    Post([unit] { Banner::OnAdLoadedEvent.Invoke(unit); });
  } else {
    // The banner keeps its last advert on screen; the game decides whether to hide it.
    Post([unit] { Banner::OnAdLoadFailedEvent.Invoke(unit, NO_FILL); });
  }
}

}  // namespace

// Replaces the settings and restarts the random sequence; loaded units, queued deliveries and the
// clock are kept. Use Reset to drop those.
void Configure(const NetworkSettings& _settings) {
  Network& n = Net();
  n.settings = _settings;
  n.rng.seed(_settings.seed);
}

const NetworkSettings& Settings() { return Net().settings; }

void Reset() {
  Network& n = Net();
  // The canvas has to go first, since replacing the Network below forgets the reference to it.
  if (eng::World::Exists())
    if (eng::GameObject* c = n.canvas.Get()) eng::Destroy(c);
  n = Network{};
  // The events live outside Network, so their subscribers must be cleared one by one; a new event
  // needs its own line here.
  OnSdkInitializedEvent.Clear();
  Interstitial::OnAdLoadedEvent.Clear();
  Interstitial::OnAdLoadFailedEvent.Clear();
  Interstitial::OnAdDisplayFailedEvent.Clear();
  Interstitial::OnAdHiddenEvent.Clear();
  Rewarded::OnAdLoadedEvent.Clear();
  Rewarded::OnAdLoadFailedEvent.Clear();
  Rewarded::OnAdDisplayFailedEvent.Clear();
  Rewarded::OnAdDisplayedEvent.Clear();
  Rewarded::OnAdClickedEvent.Clear();
  Rewarded::OnAdHiddenEvent.Clear();
  Rewarded::OnAdReceivedRewardEvent.Clear();
  Banner::OnAdLoadedEvent.Clear();
  Banner::OnAdLoadFailedEvent.Clear();
}

bool IsWellFormedSdkKey(std::string_view _key) {
  // The character is taken as unsigned because isalnum is undefined for negative values.
  return _key.size() == 86 &&
         std::all_of(_key.begin(), _key.end(), [](unsigned char _c) { return std::isalnum(_c) || _c == '_'; });
}

bool IsWellFormedAdUnitId(std::string_view _unitId) {
  // Lowercase hexadecimal digits only: an id containing 'A' is rejected.
  return _unitId.size() == 16 && std::all_of(_unitId.begin(), _unitId.end(), [](unsigned char _c) {
           return std::isdigit(_c) || (_c >= 'a' && _c <= 'f');
         });
}

void SetSdkKey(const std::string& _key) {
  // The key is a credential of the deployment: never written to the log.
  if (!IsWellFormedSdkKey(_key)) eng::Log::Warning("MEDIATION", "the SDK key is not 86 letters, digits or underscores");
  // A malformed key is stored all the same; the check only warns.
  Net().sdkKey = _key;
}

void InitializeSdk() {
  Network& n = Net();
  if (!n.settings.enabled) {
    eng::Log::Info("MEDIATION", "adverts are switched off: the SDK does not start");
    return;
  }
  EnsureCanvas();  // it drives the network: nothing is delivered without it
  if (n.starting || n.initialized) {
    // Asked again (a reloaded scene): report ready again so the new subscribers hear it.
    if (n.initialized) Post([] { OnSdkInitializedEvent.Invoke(SdkConfiguration{}); });
    return;
  }
  // Keeps a second call during the start from queuing a second start; its subscribers hear the one
  // already on the way.
  n.starting = true;
  Post(
      [] {
        // Both flags change before the event, because subscribers often load adverts from it and
        // StartLoad ignores loads until initialized is set.
        Net().starting = false;
        Net().initialized = true;
        OnSdkInitializedEvent.Invoke(SdkConfiguration{});
      },
      START_SECONDS);
}

bool IsInitialized() { return Net().initialized; }

double NetworkTime() { return Net().now; }

void Interstitial::Load(const std::string& _unitId) { StartLoad(Net().interstitials, _unitId, "interstitial"); }
bool Interstitial::IsReady(const std::string& _unitId) { return Ready(Net().interstitials, _unitId); }
void Interstitial::Show(const std::string& _unitId) {
  BeginShow(Net().interstitials, _unitId, AdKind::INTERSTITIAL, OnAdDisplayFailedEvent);
}

void Rewarded::Load(const std::string& _unitId) { StartLoad(Net().rewarded, _unitId, "rewarded"); }
bool Rewarded::IsReady(const std::string& _unitId) { return Ready(Net().rewarded, _unitId); }
void Rewarded::Show(const std::string& _unitId) {
  // The displayed event follows only an accepted show; BeginShow has already posted the failure
  // otherwise.
  if (BeginShow(Net().rewarded, _unitId, AdKind::REWARDED, OnAdDisplayFailedEvent)) {
    const std::string unit = _unitId;
    Post([unit] { OnAdDisplayedEvent.Invoke(unit); });
  }
}

// There is one banner, so another id replaces the previous one. Creating makes the first load due
// at the next Tick but does not make the banner visible; that is left to Show.
void Banner::Create(const std::string& _unitId, BannerPosition _position) {
  Network& n = Net();
  if (!n.settings.enabled) return;
  n.banner.created = true;
  n.banner.unitId = _unitId;
  n.banner.position = _position;
  n.bannerLoading = false;
  n.bannerDue = n.now;
  EnsureCanvas();
}

void Banner::SetBackgroundColor(const std::string& _unitId, eng::Color _color) {
  if (Net().banner.unitId == _unitId) Net().banner.background = _color;
}

void Banner::Show(const std::string& _unitId) {
  if (Net().banner.created && Net().banner.unitId == _unitId) Net().banner.visible = true;
}

void Banner::Hide(const std::string& _unitId) {
  if (Net().banner.unitId == _unitId) Net().banner.visible = false;
}

const FullScreenState& FullScreen() { return Net().full; }
const BannerState& BannerView() { return Net().banner; }

void CloseFullScreen() {
  Network& n = Net();
  // canClose is updated only by Tick, so even a rewarded advert cannot be closed before one tick
  // has passed.
  if (n.full.kind == AdKind::NONE || !n.full.canClose) return;
  const std::string unit = n.full.unitId;
  if (n.full.kind == AdKind::INTERSTITIAL) {
    Post([unit] { Interstitial::OnAdHiddenEvent.Invoke(unit); });
  } else {
    Post([unit] { Rewarded::OnAdHiddenEvent.Invoke(unit); });
    // Posted after the hidden event, so the game hears of the closing first and the reward second.
    if (n.full.watchedToEnd && n.settings.reward == RewardTiming::AFTER_HIDDEN)
      Post([unit] { Rewarded::OnAdReceivedRewardEvent.Invoke(unit, Reward{}); });
  }
  n.full = FullScreenState{};
}

void ClickFullScreen() {
  Network& n = Net();
  if (n.full.kind != AdKind::REWARDED) return;
  const std::string unit = n.full.unitId;
  Post([unit] { Rewarded::OnAdClickedEvent.Invoke(unit); });
}

// Advances the clock, settles loads, updates the advert on screen, then runs the deliveries that
// are due. Events posted by the earlier steps therefore go out in this same tick.
void Tick(double _realSeconds) {
  Network& n = Net();
  // A negative step counts as zero, so network time never runs backwards.
  n.now += std::max(0.0, _realSeconds);
  FinishLoads(n.interstitials, Interstitial::OnAdLoadedEvent, Interstitial::OnAdLoadFailedEvent);
  FinishLoads(n.rewarded, Rewarded::OnAdLoadedEvent, Rewarded::OnAdLoadFailedEvent);
  BannerLoads();
  FullScreenState& f = n.full;
  if (f.kind != AdKind::NONE) {
    f.shownFor += std::max(0.0, _realSeconds);
    if (f.kind == AdKind::INTERSTITIAL) {
      f.canClose = f.shownFor >= n.settings.interstitialCloseAfter;
    } else {
      f.canClose = true;  // closing early is allowed; it pays nothing
      // watchedToEnd makes this happen once per advert, however many ticks follow before it is
      // closed.
      if (!f.watchedToEnd && f.shownFor >= n.settings.rewardedLength) {
        f.watchedToEnd = true;
        if (n.settings.reward == RewardTiming::END) {
          const std::string unit = f.unitId;
          Post([unit] { Rewarded::OnAdReceivedRewardEvent.Invoke(unit, Reward{}); });
        }
      }
    }
  }
  // Deliveries made by these callbacks wait for the next tick, so one frame cannot loop.
  std::vector<Delivery> due;
  // Moves the due deliveries to the back while keeping both groups in the order they were posted.
  // They leave the queue before any runs, since a callback may post and so reallocate it.
  auto split = std::stable_partition(n.queue.begin(), n.queue.end(), [&](const Delivery& _d) { return _d.due > n.now; });
  std::move(split, n.queue.end(), std::back_inserter(due));
  n.queue.erase(split, n.queue.end());
  for (Delivery& d : due) d.deliver();
}

}  // namespace sdk::mediation
