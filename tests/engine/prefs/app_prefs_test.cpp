// The app's own store: in the data directory, kept across runs, and never fatal when damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/app.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace {

eng::AppOptions Headless(const TempDir& _dir) {
  eng::AppOptions o;
  o.headless = true;
  o.dataDir = _dir.path.string();
  return o;
}

TEST(AppPrefs, KeepsValuesAcrossRunsInTheDataDirectory) {
  TempDir dir;
  {
    // The block ends the first app before the second one starts, so the value read later can only
    // have come through the file.
    eng::App app(Headless(dir));
    eng::Prefs::Store().SetInt("RicochetLevel", 5);
    app.Step(1.0f / 60);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.sqlite3"));
  eng::App app(Headless(dir));
  EXPECT_EQ(eng::Prefs::Store().GetInt("RicochetLevel", 0), 5);
}

TEST(AppPrefs, StartsWithAFreshStoreWhenTheFileIsDamaged) {
  TempDir dir;
  std::ofstream(dir.path / "prefs.sqlite3") << "this is no database";
  eng::App app(Headless(dir));
  eng::Prefs::Store().SetInt("RicochetLevel", 1);
  EXPECT_EQ(eng::Prefs::Store().GetInt("RicochetLevel", 0), 1);
  // Each matching file name adds one. Exactly one shows that the damaged file was kept under
  // another name and that nothing else was set aside.
  size_t aside = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    aside += e.path().filename().string().starts_with("prefs.sqlite3.corrupt-");
  EXPECT_EQ(aside, 1u);
}

}  // namespace
