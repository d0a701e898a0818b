#pragma once
// The game's pictures, painted procedurally at start-up into the engine's sprite registry
// (eng::Sprites::Get("coin")). There are no image files.
//
// Names: coin, key, star_empty, star_filled, padlock, hand, thumbs_up, chest, gear, sound_on, sound_off,
// music_on, music_off, vibration_on, vibration_off, shadow_on, shadow_off, arrow_left,
// arrow_right, back, check, cross, circle, ring, square, vignette, gradient, and the nine-sliced
// panel_<colour> and button_<colour> for green, blue, orange, red, grey and white.
// Icons that sit on buttons (gear, sound, music, ...) are white so an image colour can tint them.
#include <string>
#include <vector>

namespace content {

// Paints every sprite once; later calls do nothing. Takes about a tenth of a second.
void PaintSprites();
const std::vector<std::string>& SpriteNames();

}  // namespace content
