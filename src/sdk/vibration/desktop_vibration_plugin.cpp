/*
 * Answers the game's Android vibration calls on the desktop by rumbling the gamepad. Handle hands
 * out fixed handles for the classes, the activity and the manager object, and CallManager carries
 * out the calls made on that manager. A one-shot goes straight to the rumble function, while a
 * pattern becomes a list of timed pulses for the world's RumblePatternPlayer. Whatever is not
 * recognised goes on to the plain desktop bridge.
 */
#include "sdk/vibration/desktop_vibration_plugin.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/time/time.h"
#include "sdk/vibration/plugin_classes.h"
#include "sdk/vibration/rumble_pattern_player.h"

namespace sdk::vibration {
namespace {
// 255 gives 1.0 and 128 about 0.5; negative amplitudes become 0.
float Strength(int32_t _amplitude) { return std::clamp(static_cast<float>(_amplitude) / 255.0f, 0.0f, 1.0f); }

// The pattern player of the current world, made on first use (the world owns it).
RumblePatternPlayer* PatternPlayer() {
  // Callers must handle null. They also ask again on each call instead of keeping the pointer,
  // since the player goes away with its world.
  if (!eng::World::Exists()) return nullptr;
  eng::World& world = eng::World::Current();
  if (auto* p = world.GetSystem<RumblePatternPlayer>()) return p;
  // Last in the frame, so adding it from inside another system's pass shifts nobody.
  return world.AddSystem(std::make_unique<RumblePatternPlayer>(), 1000);
}

// Null when the argument is missing or holds another type; nothing is converted, so an int32_t
// does not pass for an int64_t.
template <typename T>
const T* Arg(const eng::AndroidCall& _call, size_t _index) {
  return _index < _call.args.size() ? std::get_if<T>(&_call.args[_index]) : nullptr;
}
}  // namespace

DesktopVibrationPlugin::DesktopVibrationPlugin()
    : DesktopVibrationPlugin([] { return eng::Input::GamepadConnected(); },
                             [](float _s, int _ms) { return eng::Input::RumbleGamepad(_s, _ms); }) {}

// Either function may be empty: each use checks first, and without a connected function the plugin
// reports no vibrator.
DesktopVibrationPlugin::DesktopVibrationPlugin(ConnectedFunc _connected, RumbleFunc _rumble)
    : connected(std::move(_connected)), rumble(std::move(_rumble)) {}

eng::AndroidResult DesktopVibrationPlugin::Handle(const eng::AndroidCall& _call) {
  using Kind = eng::AndroidCallKind;
  switch (_call.kind) {
    case Kind::OPEN_CLASS:
      if (_call.className == PLAYER_CLASS) return eng::AndroidResult::Of(PLAYER_CLASS_HANDLE);
      if (_call.className == PLUGIN_CLASS) return eng::AndroidResult::Of(PLUGIN_CLASS_HANDLE);
      break;
    case Kind::GET_STATIC_FIELD:
      if (_call.className == PLAYER_CLASS && _call.member == PLAYER_ACTIVITY_FIELD)
        return eng::AndroidResult::Of(ACTIVITY_HANDLE);
      break;
    case Kind::CALL_STATIC:
      if (_call.className == PLUGIN_CLASS && _call.member == "Instance") return eng::AndroidResult::Of(MANAGER_HANDLE);
      break;
    case Kind::CALL:
      if (_call.object == MANAGER_HANDLE) return CallManager(_call);
      break;
    case Kind::RELEASE:
      // Relies on the ids of the plugin's handles lying between these two; a handle added outside
      // that range would have its release sent to the desktop bridge.
      if (_call.object.id >= PLAYER_CLASS_HANDLE.id && _call.object.id <= MANAGER_HANDLE.id)
        return eng::AndroidResult::Of(std::monostate{});
      break;
  }
  return desktop.Handle(_call);
}

eng::AndroidResult DesktopVibrationPlugin::CallManager(const eng::AndroidCall& _call) {
  const std::string& m = _call.member;
  if (m == "Init") return eng::AndroidResult::Of(std::monostate{});
  if (m == "HasVibrator" || m == "HasAmplitudeControl") return eng::AndroidResult::Of(connected && connected());
  if (m == "VibrateOneShot") {
    const int64_t* ms = Arg<int64_t>(_call, 0);
    const int32_t* amplitude = Arg<int32_t>(_call, 1);
    // Checked before anything is stopped, so a call with wrong arguments leaves a running pattern
    // alone.
    if (!ms || !amplitude) return eng::AndroidResult::NotAvailable();
    // Otherwise pulses still waiting from an earlier pattern would break into this one.
    if (auto* p = PatternPlayer()) p->Clear();
    // Clamped while still 64 bits wide, so the cast to int cannot overflow.
    if (rumble) rumble(Strength(*amplitude), static_cast<int>(std::clamp<int64_t>(*ms, 0, 60000)));
    return eng::AndroidResult::Of(std::monostate{});
  }
  if (m == "VibratePattern") {
    const auto* timings = Arg<std::vector<int64_t>>(_call, 0);
    const auto* amplitudes = Arg<std::vector<int32_t>>(_call, 1);
    if (!timings || !amplitudes || !Arg<int32_t>(_call, 2)) return eng::AndroidResult::NotAvailable();
    PlayPattern(*timings, *amplitudes);
    return eng::AndroidResult::Of(std::monostate{});
  }
  if (m == "CancelVibration") {
    if (auto* p = PatternPlayer()) p->Clear();
    // Clearing drops the pulses still to come; the zero rumble ends the one being felt now.
    if (rumble) rumble(0.0f, 0);
    return eng::AndroidResult::Of(std::monostate{});
  }
  return desktop.Handle(_call);
}

// Timings {100, 50} with amplitudes {255, 128} started at time T give a full pulse at T for 100 ms
// and a half-strength one at T + 0.2 s for 50 ms.
void DesktopVibrationPlugin::PlayPattern(const std::vector<int64_t>& _timings, const std::vector<int32_t>& _amplitudes) {
  std::vector<RumblePatternPlayer::Pulse> pulses;
  double at = eng::Time::realtimeSinceStartup;
  for (size_t i = 0; i < _timings.size(); ++i) {
    const int ms = static_cast<int>(std::clamp<int64_t>(_timings[i], 0, 60000));
    // A timing without an amplitude counts as silent: it adds no pulse but still moves the later
    // ones back.
    const int32_t amplitude = i < _amplitudes.size() ? _amplitudes[i] : 0;
    if (amplitude > 0 && ms > 0) pulses.push_back({at, Strength(amplitude), ms});
    at += 2.0 * ms / 1000.0;  // the pulse, then an equal pause
  }
  if (RumblePatternPlayer* player = PatternPlayer()) {
    player->Play(std::move(pulses), rumble);
  } else if (!pulses.empty() && rumble) {
    rumble(pulses.front().strength, pulses.front().milliseconds);  // no frames to time the rest
  }
}

void InstallDesktopPluginIfNoBridge() {
  // Any other kind of bridge already in place is kept.
  if (dynamic_cast<eng::DesktopAndroidBridge*>(&eng::AndroidBridge::Get()))
    eng::AndroidBridge::Set(std::make_unique<DesktopVibrationPlugin>());
}

}  // namespace sdk::vibration
