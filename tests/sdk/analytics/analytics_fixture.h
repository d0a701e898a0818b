#pragma once
// The shared app fixture started at once, and the lines of the files the analytics write.
// Shared by the SDK and the platform tests.
#include <fstream>
#include <string>
#include <vector>

#include "support/app_fixture.h"

class AnalyticsFixture : public test_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartApp();
  }

  std::vector<std::string> Lines(const std::string& _file) const {
    std::vector<std::string> out;
    std::ifstream in(dataDir / _file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};
