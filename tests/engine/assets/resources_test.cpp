// Reading resource files: every size up to the limit comes back byte for byte, and what must not
// be read (past the limit, a device, a FIFO, a path out of the folder) is refused with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"

namespace {
namespace fs = std::filesystem;
using eng::Resources::MAX_FILE_BYTES;

// Points the process-wide resource root at a scratch folder and puts the old root back afterwards,
// so tests that run later in the same process still find the real assets. The pid in the folder
// name keeps two runs at the same time apart.
class ResourceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = eng::Resources::Root();
    root = fs::temp_directory_path() / ("ricochet-resources-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources");
    eng::Resources::SetRoot(root.string());
  }
  void TearDown() override {
    eng::Resources::SetRoot(saved);
    fs::remove_all(root);
  }
  std::string Write(const std::string& _name, size_t _bytes) {
    std::string text(_bytes, '\0');
    // The pattern repeats every 23 letters, which does not divide 4096: a block read from 4096
    // bytes too far on starts two letters off and fails the comparison.
    for (size_t i = 0; i < _bytes; ++i) text[i] = static_cast<char>('a' + i % 23);
    std::ofstream(root / "Resources" / (_name + ".txt"), std::ios::binary) << text;
    return text;
  }
  std::string saved;
  fs::path root;
};

TEST_F(ResourceFiles, EverySizeUpToTheLimitReadsBackWhole) {
  // Size 0 must give an engaged optional holding an empty string, not a refusal. MAX_FILE_BYTES
  // itself is still allowed; the next test starts one byte above it.
  for (size_t bytes : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{70001}, MAX_FILE_BYTES}) {
    SCOPED_TRACE(bytes);
    const std::string text = Write("f", bytes);
    std::string why;
    auto got = eng::Resources::ReadFile("f", ".txt", why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(*got, text);
  }
}

TEST_F(ResourceFiles, WhatMustNotBeReadIsRefusedWithItsReason) {
  Write("big", MAX_FILE_BYTES + 1);
  fs::create_symlink("/dev/zero", root / "Resources" / "device.txt");
  ASSERT_EQ(::mkfifo((root / "Resources" / "fifo.txt").c_str(), 0600), 0);
  struct Case {
    std::string path, why;
  };
  // Each reason is matched as a substring. Nothing called "outside" is created, so its case shows
  // that the path check answers before the lookup could say "missing".
  const Case cases[] = {
      {"big", "bytes, more than the 4194304"},
      {"device", "not a regular file"},
      {"fifo", "not a regular file"},
      {"../outside", "leaves the resources folder"},
      {"missing", "missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    EXPECT_FALSE(eng::Resources::ReadFile(c.path, ".txt", why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
