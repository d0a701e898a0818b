#pragma once
// Every text the game shows, in Russian and English, in one table: the notifications and the
// "Level" word that code looks up with LocalizationBase::GetTranslate, and the captions of the
// menus, shop, chest, win, lose, settings, rating and loading screens that their widgets carry.
// Keys are the English texts; "{0}" is filled by the caller. The scene gives the table to
// LocalizationBase and the captions to the widgets' Localizations.
#include <string>
#include <vector>

#include "core/localization_base.h"

namespace content::texts {

// The whole table, in a fixed order (keys are unique). Owned by the program.
const std::vector<core::LocalizationBase::LocElement>& GameTexts();

// The entry for `_key`, or nullptr (a caption key mistyped in the scene).
const core::LocalizationBase::LocElement* FindText(const std::string& _key);

}  // namespace content::texts
