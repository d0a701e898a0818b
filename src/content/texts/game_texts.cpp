/*
 * Holds the game's wording as a single table and finds a row by its key. Each row gives the key,
 * then the Russian text, then the English one. LocalizationBase::GetTranslate walks a list of the
 * same element type and picks the column by language, while FindText hands back a whole row
 * whatever the language.
 */
#include "content/texts/game_texts.h"

namespace content::texts {

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid between calls.
const std::vector<core::LocalizationBase::LocElement>& GameTexts() {
  // Callers search by the first column, so reword the English in the third and leave the key
  // alone. "Drag to aim, release to shoot" keeps its plain key although its shown text is broken
  // differently.
  static const std::vector<core::LocalizationBase::LocElement> table = {
      // Shot verdicts (looked up by the level flow).
      {"Strike!", "Страйк!", "Strike!"},
      {"Excellent!", "Отлично!", "Excellent!"},
      {"Good hit!", "Хороший удар!", "Good hit!"},
      {"Don`t give up!", "Не сдавайся!", "Don't give up!"},
      {"Fail", "Промах", "Fail"},
      // Put before a level number: "{0} {1}".
      {"Level", "Уровень", "Level"},

      // Loading screen.
      {"Loading...", "Загрузка...", "Loading..."},

      // Main and game screens.
      {"Drag to aim, release to shoot", "Потяни, чтобы прицелиться,/nи отпусти для удара",
       "Drag to aim,/nrelease to shoot"},
      {"Shop", "Магазин", "Shop"},
      {"Settings", "Настройки", "Settings"},
      {"Keys", "Ключи", "Keys"},
      {"Last shot!", "Последний удар!", "Last shot!"},

      // Shop.
      {"Random skin", "Случайный скин", "Random skin"},
      {"Free coins", "Бесплатные монеты", "Free coins"},
      {"Unlocks at a level", "Откроется на уровне", "Unlocks at a level"},
      {"Unlocks for videos", "Откроется за просмотр видео", "Unlocks for videos"},
      {"Selected", "Выбрано", "Selected"},
      {"Not enough coins", "Не хватает монет", "Not enough coins"},

      // Chest.
      {"Open the chests!", "Открой сундуки!", "Open the chests!"},
      {"More tries", "Ещё попытки", "More tries"},
      {"No, thanks", "Нет, спасибо", "No, thanks"},
      {"Continue", "Продолжить", "Continue"},

      // Win screen.
      {"Level complete!", "Уровень пройден!", "Level complete!"},
      {"Get x5", "Получить x5", "Get x5"},
      {"New character", "Новый персонаж", "New character"},
      {"Get it", "Забрать", "Get it"},
      {"Lose it", "Отказаться", "Lose it"},

      // Lose screen.
      {"Level failed", "Уровень не пройден", "Level failed"},
      {"Second chance", "Второй шанс", "Second chance"},
      {"Restart", "Заново", "Restart"},

      // Settings window.
      {"Sound", "Звук", "Sound"},
      {"Music", "Музыка", "Music"},
      {"Vibration", "Вибрация", "Vibration"},
      {"Shadows", "Тени", "Shadows"},
      {"Rate us", "Оцените нас", "Rate us"},
      {"More games", "Другие игры", "More games"},
      {"Privacy policy", "Политика конфиденциальности", "Privacy policy"},

      // Rating prompt.
      {"Do you like the game?", "Вам нравится игра?", "Do you like the game?"},
      {"Tap a star to rate", "Нажмите на звезду,/nчтобы оценить", "Tap a star/nto rate"},
      {"Rate", "Оценить", "Rate"},
      {"Thank you!", "Спасибо!", "Thank you!"},

      // Test adverts.
      {"Advert", "Реклама", "Advert"},
      {"Close", "Закрыть", "Close"},
  };
  return table;
}

// Walks the table from the top and compares whole strings, so case and punctuation count. "Don`t
// give up!" with the backtick finds its row; the same words with an apostrophe, as in the English
// column, give nullptr.
const core::LocalizationBase::LocElement* FindText(const std::string& _key) {
  for (const core::LocalizationBase::LocElement& e : GameTexts())
    if (e.key == _key) return &e;
  return nullptr;
}

}  // namespace content::texts
