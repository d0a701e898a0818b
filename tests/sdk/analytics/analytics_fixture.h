#pragma once
// The shared app fixture started at once, and the lines of the files the analytics write.
// Shared by the SDK and the platform tests; the platform's GameAnalyticsFixture
// (tests/platform/game_analytics_fixture.h) also finds the key store unclaimed at each run.
#include <fstream>
#include <string>
#include <vector>

#include "support/app_fixture.h"

template <class AppBase>
class AnalyticsFixtureOn : public AppBase {
 protected:
  void SetUp() override {
    AppBase::SetUp();
    this->StartApp();
  }

  std::vector<std::string> Lines(const std::string& _file) const {
    std::vector<std::string> out;
    std::ifstream in(this->dataDir / _file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

using AnalyticsFixture = AnalyticsFixtureOn<test_support::AppFixture>;
