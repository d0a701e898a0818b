#pragma once
// The Android classes the vibration bridge talks to: the engine's player class, whose static
// field holds the current activity, and the vibration plug-in's manager class. The desktop
// stand-in of the plug-in answers to the same names.
namespace sdk::vibration {

inline constexpr const char* PLAYER_CLASS = "org.lumo.engine.GamePlayer";
inline constexpr const char* PLAYER_ACTIVITY_FIELD = "currentActivity";
inline constexpr const char* PLUGIN_CLASS = "org.lumo.vibration.VibrationManager";

}  // namespace sdk::vibration
