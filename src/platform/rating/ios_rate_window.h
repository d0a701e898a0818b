#pragma once
// The one-button rating variant (the system's own review sheet does the rest): a press stores
// "RateUs" and reports "RateIOS".
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

namespace platform {

class IosRateWindow : public eng::Component {
 public:
  eng::Ref<eng::Button> buttonRate;  // set in the scene

  void ButtonRate();
  void Start() override;
};

}  // namespace platform
