#pragma once
// The shared app fixture for tests of the game's layers from core up: a new run also finds the
// key store unclaimed, as a restart of the game does.
#include "core/save_manager.h"
#include "support/app_fixture.h"

namespace test_support {

class GameAppFixture : public AppFixture {
 protected:
  void ResetRunState() override {
    AppFixture::ResetRunState();
    Lumo::Save::SaveManager::ResetRuntimeState();
  }
};

}  // namespace test_support
