#pragma once
// The advertising mediation SDK as the game sees it, with the desktop's own test-advert network
// behind it: interstitials, rewarded adverts and one banner, drawn by the SDK over everything
// (see test_advert_canvas.h). The operations and events are those the game's ads back-end uses;
// every event is delivered on the main thread, from a later frame than the call that caused it
// (or, with NetworkSettings::deliverAtOnce, from inside that call), in the order the network
// produced them. Loads and the adverts' own timings run on real time,
// so they go on while the game's clock is stopped.
//
// How the network behaves comes from NetworkSettings (the command line's --ads). A network that
// is switched off is a device without the SDK: Initialize never reports back, nothing loads.
#include <string>

#include "engine/core/event.h"
#include "engine/render/color.h"
#include "sdk/mediation/network_settings.h"

namespace sdk::mediation {

// What the SDK reports when it is ready (the game ignores it).
struct SdkConfiguration {
  std::string countryCode = "ZZ";
  bool isTestMode = true;
};

// What a rewarded advert pays, as the network's dashboard would set it.
struct Reward {
  std::string label = "coins";
  int amount = 1;
};

// Error codes carried by the failure events.
enum ErrorCode : int {
  NO_FILL = 204,              // the network had no advert for this request
  AD_NOT_READY = -24,         // show asked for an advert that is not loaded
  DISPLAY_FAILED = -23,       // the advert could not be shown
  ANOTHER_AD_SHOWING = -25,   // a full-screen advert is already on screen
};

enum class BannerPosition { BOTTOM_CENTER, TOP_CENTER };

// The network's behaviour; takes effect for what happens from now on. Main thread.
void Configure(const NetworkSettings& _settings);
const NetworkSettings& Settings();
// Back to a fresh process: default settings, nothing loaded or shown, every subscription dropped
// (tests). The advert canvas of the current world, if any, is destroyed.
void Reset();

// Keys and unit ids of the forms the network hands out: 86 letters, digits and underscores;
// 16 lowercase hexadecimal digits. Malformed ones are used anyway, with a warning.
bool IsWellFormedSdkKey(std::string_view _key);
bool IsWellFormedAdUnitId(std::string_view _unitId);

void SetSdkKey(const std::string& _key);
// Starts the SDK; OnSdkInitializedEvent follows once it is ready (never when switched off).
void InitializeSdk();
bool IsInitialized();
inline eng::Event<SdkConfiguration> OnSdkInitializedEvent;

// Seconds of real time the network has run (its own clock, advanced by the advert canvas).
double NetworkTime();

struct Interstitial {
  static void Load(const std::string& _unitId);
  static bool IsReady(const std::string& _unitId);
  static void Show(const std::string& _unitId);
  static inline eng::Event<std::string> OnAdLoadedEvent;
  static inline eng::Event<std::string, int> OnAdLoadFailedEvent;
  static inline eng::Event<std::string, int> OnAdDisplayFailedEvent;
  static inline eng::Event<std::string> OnAdHiddenEvent;
};

struct Rewarded {
  static void Load(const std::string& _unitId);
  static bool IsReady(const std::string& _unitId);
  static void Show(const std::string& _unitId);
  static inline eng::Event<std::string> OnAdLoadedEvent;
  static inline eng::Event<std::string, int> OnAdLoadFailedEvent;
  static inline eng::Event<std::string, int> OnAdDisplayFailedEvent;
  static inline eng::Event<std::string> OnAdDisplayedEvent;
  static inline eng::Event<std::string> OnAdClickedEvent;
  static inline eng::Event<std::string> OnAdHiddenEvent;
  static inline eng::Event<std::string, Reward> OnAdReceivedRewardEvent;
};

struct Banner {
  // Creates the banner and starts loading it; it stays hidden until Show.
  static void Create(const std::string& _unitId, BannerPosition _position);
  static void SetBackgroundColor(const std::string& _unitId, eng::Color _color);
  static void Show(const std::string& _unitId);
  static void Hide(const std::string& _unitId);
  static inline eng::Event<std::string> OnAdLoadedEvent;
  static inline eng::Event<std::string, int> OnAdLoadFailedEvent;
};

// ---- what the screen shows, for the advert canvas, tests and the autoplayer ----------------

enum class AdKind { NONE, INTERSTITIAL, REWARDED };

struct FullScreenState {
  AdKind kind = AdKind::NONE;
  std::string unitId;
  double shownFor = 0.0;     // seconds of real time on screen
  bool canClose = false;     // the close button is awake
  bool watchedToEnd = false; // rewarded: seen for its whole length
};
struct BannerState {
  bool created = false;
  bool loaded = false;   // an advert is in the banner
  bool visible = false;  // shown by the game
  std::string unitId;
  BannerPosition position = BannerPosition::BOTTOM_CENTER;
  eng::Color background = eng::Color::Black();
};

const FullScreenState& FullScreen();
const BannerState& BannerView();
// The player closes the full-screen advert (its close button); nothing while it cannot close.
void CloseFullScreen();
// The player taps the advert itself (rewarded: reported as a click).
void ClickFullScreen();

// Advances the network by `_realSeconds` and delivers what is due. The advert canvas calls it
// once per frame; call it yourself only without one.
void Tick(double _realSeconds);

}  // namespace sdk::mediation
