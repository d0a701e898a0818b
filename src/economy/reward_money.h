#pragma once
// Pays money the player is shown receiving (a chest box, the win screen): it is in the wallet and
// stored at once, and the coins then fly from `_start` (none: the fly-in's default start) to the
// counter only to show it. The wallet's own AddMoney credits at the end of the flight, so a game
// closed or killed mid-flight would lose a reward it had already shown as given.
namespace eng {
class UIRect;
}

namespace economy {

void GrantMoney(int _count, eng::UIRect* _start);

}  // namespace economy
