#pragma once
// Portraits of the character skins for the win screen's offer ("character_<Name>"): a skittle in
// the skin's colour with the mark of its head (ears, antenna, hat). Painted with the other
// sprites, before the catalogue is made, so each ItemCharacter finds its icon.
namespace content {

void PaintCharacterIcons();

}  // namespace content
