#pragma once
// The level flow: which level and sublevel is played, the attempts of each sublevel, the verdict
// of every shot (strike, cleared, another attempt, lost), strikes and keys, and the moves between
// the main, game, win, chest and lose screens. Owns the stored "Level", "CountKeys" and
// "IndexLevelLastKey". A scene singleton, but nothing looks it up: the scene hands it to the
// screens, the spawner's keys and the rating prompt, and to the ball, its aim line and the touch
// input as their ShotFlow.
//
// It never calls a screen: it raises events (onStrike, onKeysChanged, onSublevelChanged, onWin,
// onLose) that the screens subscribe to when the scene wires them, and shows them by object.
//
// Level-file index of a sublevel = CurrentLevel x countSublevels + CurrentSublevel: it names the
// arena asset and is the "Index" of the shot events.
#include <functional>

#include "ball/shot_flow.h"
#include "core/singleton.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"

// The engine types of the fields below come complete, so the scene can wire them directly.
namespace eng {
struct Sprite;
}  // namespace eng
namespace ball {
class MoveController;
class PlayerInput;
}  // namespace ball

namespace level {

class Spawner;

class LevelManager : public core::Singleton<LevelManager, ball::ShotFlow> {
 public:
  using Callback = std::function<void()>;

  // Set in the scene.
  int countSublevels = 3;
  float levelTime = DEFAULT_LEVEL_TIME;  // seconds of ball motion per shot (read by the ball)
  int numberOfAttempts = 2;
  int rewardMoneyForLevel = 100;
  int rewardMoneyForStrike = 10;
  eng::Ref<ball::PlayerInput> playerInput;
  eng::Ref<ball::MoveController> ball;  // its endMove ends the attempt
  eng::Ref<Spawner> spawner;
  eng::Ref<eng::ParticleSystem> chackerBig;    // strike burst
  eng::Ref<eng::ParticleSystem> chackerSmall;  // cleared-later burst
  int countKeysForChest = 3;
  eng::Ref<eng::GameObject> tutorialHand;
  eng::Ref<eng::GameObject> gameScreen;  // carries a GameScreen
  eng::Ref<eng::GameObject> chestScreen;
  eng::Ref<eng::GameObject> winScreen;
  eng::Ref<eng::GameObject> loseScreen;
  const eng::Sprite* iconHand = nullptr;  // "Excellent!" icon; owned by the sprite registry
  const eng::Sprite* iconStar = nullptr;  // "Strike!" icon

  // A strike was announced (a first attempt that cleared the arena).
  eng::Event<> onStrike;
  // A key was collected; the count of keys held now.
  eng::Event<int> onKeysChanged;
  // The current sublevel changed; its index (countSublevels once the level is won).
  eng::Event<int> onSublevelChanged;
  // The level was won, with the strikes it scored; raised before the win or chest screen shows.
  eng::Event<int> onWin;
  // The level was lost; raised before the lose screen shows.
  eng::Event<> onLose;

  int CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(int _value) { currentLevel = _value; }
  int CurrentSublevel() const { return currentSublevel; }
  // Also raises onSublevelChanged.
  void SetCurrentSublevel(int _value);
  // The ball is in flight: its own state, read through `ball` (false without one).
  bool IsMoveBall() const override;
  bool IsWaitInput() const override { return isWaitInput; }
  // Also shows the tutorial hand while a shot is awaited on the first level.
  void SetIsWaitInput(bool _value);
  bool IsSecondChance() const { return isSecondChance; }
  void SetIsSecondChance(bool _value) { isSecondChance = _value; }
  int CurrentAttempts() const { return currentAttempts; }
  int CountStrikes() const { return countStrikes; }
  int CurrentCountKeys() const { return currentCountKeys; }
  // Never overflows: the level is kept at or below MaxLevel().
  int LevelFileIndex() const;
  // The last level the flow can count: its last sublevel's file index still fits an int. Stored
  // progress beyond it is read as it; winning it replays it.
  int MaxLevel() const;
  // Keys beyond this are not counted (the chest needs countKeysForChest); keeps AddKey in range.
  static constexpr int MAX_COUNT_KEYS = 1000000;
  // A verdict is waiting for its one-second delay.
  bool IsJudging() const { return finishSequence.IsActive(); }

  // A touch began on the play area: starts the level if the main screen is current.
  void StartLevel();
  // The ball's shot time ran out: announces the shot now, applies the verdict 1 s later.
  void FinishAttempt();
  void AddKey();
  // One more attempt, once per level (the lose screen, after a rewarded advert).
  void SecondChance();
  void RestartLevel();
  // The game screen's back button: abandons the level for the main screen.
  void CloseLevel();
  // The win screen is done: builds the next level and returns to the main screen.
  void NextLevel();
  // The chest game that a win with the keys complete opened is over: the keys are spent.
  void EndChest();
  // The keys are complete and the level they were collected in is won: the chest is owed
  // (a game closed during its chest game returns to it at start).
  bool IsChestDue() const;
  // Builds the current sublevel; `_func` (may be empty) runs when the camera has arrived.
  void CreateLevel(bool _isRightSide, Callback _func, bool _isSound);
  void NextAttempt();
  void NextSublevel();
  void WinLevel();
  void LoseLevel();
  void NewLevel();
  void NewSublevel();

  ball::PlayerInput* TouchInput() const override;
  float LevelTime() const override { return levelTime; }

  void Awake() override;
  void Start() override;

 private:
  void Verdict();
  void Notify(const char* _key, const eng::Sprite* _icon);
  void ShowScreen(eng::GameObject* _screen, bool _showMoney = false);
  static void Event(const char* _name, int _index);

  int currentLevel = 0;
  int currentSublevel = 0;
  int currentAttempts = 0;
  int countStrikes = 0;
  int currentCountKeys = 0;
  bool isWaitInput = true;
  bool isSecondChance = false;
  eng::SequenceHandle finishSequence;
};

}  // namespace level
