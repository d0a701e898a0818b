#pragma once
// Registers the game's scenes with the world and picks the first one for the options given.
namespace eng {
class App;
}

namespace scenes {
void RegisterAll(eng::App& _app);
}  // namespace scenes
