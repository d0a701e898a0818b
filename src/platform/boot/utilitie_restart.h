#pragma once
// A button that starts the active scene over: a full, synchronous reload by its name.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

namespace platform {

class UtilitieRestart : public eng::Component {
 public:
  eng::Ref<eng::Button> buttonRestart;  // the button on the same object, found on the first frame

  void Start() override;
  void ButtonRestart();
};

}  // namespace platform
