/*
 * Turns the flow's sublevel index into a cumulative row of marks.
 */
#include "economy/sublevels_view.h"

#include "engine/scene/game_object.h"
#include "level/level_manager.h"

namespace economy {

void SublevelsView::SubscribeTo(level::LevelManager& _flow) {
  _flow.onSublevelChanged.Subscribe(this, [this](int _index) { SetSublevel(_index); });
}

void SublevelsView::SetSublevel(int _index) {
  // Compared as int, so index -1 hides every mark and 1 shows the first two.
  for (size_t i = 0; i < views.size(); ++i)
    if (eng::GameObject* v = views[i].Get()) v->SetActive(static_cast<int>(i) <= _index);
}

}  // namespace economy
