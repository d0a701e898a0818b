#pragma once
// The game scene: everything a session of play needs, built in one place with every value that
// is "set in the scene" (tuning, references between components, texts, sounds).
namespace scenes {

inline constexpr const char* GAME_SCENE = "Game";
// The store prefix of all progress; never change it between releases.
inline constexpr const char* PROJECT_NAME = "Ricochet";

// Builds the scene's objects into the active scene (call inside a scene builder).
void BuildGameScene();

}  // namespace scenes
