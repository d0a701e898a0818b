// The content cache: files keyed by the recipes' version, read back exactly, and anything damaged
// or foreign ignored (made again) rather than trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "content/content_cache.h"
#include "content/skins/skin_portrait.h"
#include "content/sprites/sprite_painter.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/sprite.h"
#include "support/outside_files.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using content::CachedItem;

class ContentCacheTest : public testing::Test {
 protected:
  void SetUp() override { content::UseContentCache(dir.path.string()); }
  void TearDown() override {
    content::UseContentCache("");
    content::UseShippedContent({});
  }
  fs::path FileOf(const std::string& _kind) const {
    return dir.path / (_kind + "-" + content::ContentRecipesVersion() + ".bin");
  }
  TempDir dir;
};

TEST_F(ContentCacheTest, ReadsBackWhatWasWrittenAndDropsOlderVersionsOfTheSameKind) {
  std::ofstream(dir.path / "sounds-0000000000000000.bin") << "an older version";
  std::ofstream(dir.path / "sprites-0000000000000000.bin") << "another kind";
  // The items cover a short one, one with no bytes and one of 1000 bytes. The empty one must come
  // back as an entry with its name, not drop out of the list.
  const std::vector<CachedItem> items = {{"coin", {1, 2, 3, 4}}, {"empty", {}}, {"key", std::vector<uint8_t>(1000, 7)}};
  ASSERT_TRUE(content::WriteCachedContent("sounds", items));
  auto back = content::ReadCachedContent("sounds");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ((*back)[i].name, items[i].name);
    EXPECT_EQ((*back)[i].bytes, items[i].bytes);
  }
  // Writing a kind removes that kind's files of other versions and no others. The planted sprites
  // file therefore stays on disk, yet reading sprites finds nothing, because its name carries
  // another version.
  EXPECT_FALSE(fs::exists(dir.path / "sounds-0000000000000000.bin"));
  EXPECT_TRUE(fs::exists(dir.path / "sprites-0000000000000000.bin"));
  EXPECT_FALSE(content::ReadCachedContent("sprites")) << "nothing of this version was written";
}

TEST_F(ContentCacheTest, ADamagedFileIsIgnoredWithALogLine) {
  ASSERT_TRUE(content::WriteCachedContent("sounds", {{"hit0", std::vector<uint8_t>(64, 1)}}));
  std::string good;
  {
    // The inner block closes the stream before the loop below rewrites the same file.
    std::ifstream in(FileOf("sounds"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Each string breaks one thing the reader has to check. The foreign start is nine characters put
  // in place of nine, so the length stays right and only the content is wrong. The last case is 16
  // bytes, eight kept and eight of 0xff, and claims far more items than such a file could hold.
  const std::vector<std::string> damaged = {
      "",                                          // empty
      good.substr(0, good.size() - 5),             // cut short
      good + "x",                                  // trailing bytes
      "NOTACACHE" + good.substr(9),                // foreign magic
      good.substr(0, 8) + std::string(8, '\xff'),  // an absurd item count
  };
  for (const std::string& bytes : damaged) {
    std::ofstream(FileOf("sounds"), std::ios::binary | std::ios::trunc) << bytes;
    // A fresh capture for each case, so the log line of an earlier case cannot satisfy this one.
    eng::LogCapture log;
    EXPECT_FALSE(content::ReadCachedContent("sounds")) << bytes.size() << " bytes";
    EXPECT_TRUE(log.Contains("CONTENT:"));
  }
}

// Files shipped with the game stand in for the user's own until a damaged one was made again.
TEST_F(ContentCacheTest, ShippedFilesAreReadWhereTheUsersCacheHasNoneAndTheUsersCopyWins) {
  TempDir shipped, built;
  // Made where the build would make them, then moved into the shipped folders.
  ASSERT_TRUE(content::WriteCachedContent("sounds", {{"hit0", {1, 2, 3}}}));
  fs::rename(FileOf("sounds"), shipped.path / FileOf("sounds").filename());
  ASSERT_TRUE(content::WriteCachedContent("sprites", {{"coin", {4, 5}}}));
  fs::rename(FileOf("sprites"), built.path / FileOf("sprites").filename());
  std::ofstream(shipped.path / "sprites-0000000000000000.bin") << "another version";
  content::UseShippedContent({(shipped.path / "missing").string(), shipped.path.string(), built.path.string()});

  auto sounds = content::ReadCachedContent("sounds");
  ASSERT_TRUE(sounds);
  EXPECT_EQ(sounds->at(0).bytes, (std::vector<uint8_t>{1, 2, 3}));
  auto sprites = content::ReadCachedContent("sprites");
  ASSERT_TRUE(sprites) << "the second folder's file of this version, not the first's of another";
  EXPECT_EQ(sprites->at(0).bytes, (std::vector<uint8_t>{4, 5}));
  EXPECT_FALSE(content::ReadCachedContent("portraits"));
  EXPECT_FALSE(fs::exists(FileOf("sounds"))) << "reading a shipped file writes nothing";

  // A damaged shipped file: the content is made again into the user's cache, which wins from then on.
  std::ofstream(shipped.path / FileOf("sounds").filename(), std::ios::trunc) << "damaged";
  {
    eng::LogCapture log;
    EXPECT_FALSE(content::ReadCachedContent("sounds"));
    EXPECT_TRUE(log.Contains("CONTENT:"));
  }
  ASSERT_TRUE(content::WriteCachedContent("sounds", {{"hit0", {9}}}));
  sounds = content::ReadCachedContent("sounds");
  ASSERT_TRUE(sounds);
  EXPECT_EQ(sounds->at(0).bytes, (std::vector<uint8_t>{9}));
  EXPECT_TRUE(fs::exists(shipped.path / FileOf("sounds").filename())) << "a shipped file is never removed";

  content::UseContentCache("");
  EXPECT_FALSE(content::ReadCachedContent("sprites")) << "with the cache off nothing is read, shipped or not";
}

// A byte flipped anywhere in an item (its name, its first or its last byte) is caught by the
// item's checksum when it is read whole: the content is made again, never used wrong.
TEST_F(ContentCacheTest, AFlippedByteIsCaughtAndTheContentMadeAgain) {
  const std::vector<CachedItem> items = {{"coin", std::vector<uint8_t>(300, 5)}, {"key", {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  ASSERT_TRUE(content::WriteCachedContent("sounds", items));
  std::string good;
  {
    std::ifstream in(FileOf("sounds"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t coinName = good.find("coin"), keyBytes = good.find(std::string("\x01\x02\x03", 3));
  ASSERT_NE(coinName, std::string::npos);
  ASSERT_NE(keyBytes, std::string::npos);
  for (size_t at : {coinName + 1, coinName + 4 + 16, coinName + 4 + 16 + 299, keyBytes, keyBytes + 8}) {
    SCOPED_TRACE(at);
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    std::ofstream(FileOf("sounds"), std::ios::binary | std::ios::trunc) << bytes;
    eng::LogCapture log;
    EXPECT_FALSE(content::ReadCachedContent("sounds"));
    EXPECT_EQ(log.Lines().size(), 1u) << "one line";
    EXPECT_TRUE(log.Contains("CONTENT:"));
  }
}

// A game killed while writing a cache file leaves its temporary behind; the next start removes
// those of writers that are gone, and leaves a running writer's alone.
TEST_F(ContentCacheTest, TemporariesOfKilledWritersAreRemovedAtStart) {
  // The kernel hands out process ids below pid_max: that one never runs.
  long pidMax = 0;
  std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
  ASSERT_GT(pidMax, 1);
  const fs::path dead = FileOf("sprites").string() + ".tmp" + std::to_string(pidMax);
  const fs::path alive = FileOf("sounds").string() + ".tmp" + std::to_string(::getppid());
  const fs::path other = dir.path / "notes.tmp";
  for (const fs::path& p : {dead, alive, other}) std::ofstream(p) << "half a file";
  content::UseContentCache(dir.path.string());
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(ContentCacheTest, APartialReadGivesEachItemsHeadAndWholeLengthAndStillSeesDamage) {
  const std::vector<CachedItem> items = {{"coin", {1, 2, 3, 4, 5, 6}}, {"empty", {}}, {"dot", {9}}};
  ASSERT_TRUE(content::WriteCachedContent("sprites", items));
  struct Case {
    uint64_t bytes;
    std::vector<std::vector<uint8_t>> heads;
  };
  // With a limit of 2, coin gives {1, 2}, empty gives nothing and dot gives its single byte, being
  // shorter than the limit. UINT64_MAX must act as no limit at all.
  const Case cases[] = {{0, {{}, {}, {}}}, {2, {{1, 2}, {}, {9}}}, {UINT64_MAX, {{1, 2, 3, 4, 5, 6}, {}, {9}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    auto back = content::ReadCachedContent("sprites", c.bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ((*back)[i].name, items[i].name);
      EXPECT_EQ((*back)[i].bytes, c.heads[i]);
      // The size is the stored length, not that of the bytes handed back: coin read with a limit
      // of 2 has two bytes but a size of 6.
      EXPECT_EQ((*back)[i].size, items[i].bytes.size());
    }
  }
  std::string good;
  {
    std::ifstream in(FileOf("sprites"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A limit of 0 asks for no item bytes, so a reader that merely skipped them could miss a file
  // one byte too short or too long. The lengths must still add up to the end of the file.
  for (const std::string& bytes : {good.substr(0, good.size() - 1), good + "x"}) {
    std::ofstream(FileOf("sprites"), std::ios::binary | std::ios::trunc) << bytes;
    eng::LogCapture log;
    EXPECT_FALSE(content::ReadCachedContent("sprites", 0)) << "skipped bytes must still be there";
    EXPECT_TRUE(log.Contains("CONTENT:"));
  }
}

// A run that keeps no pixels reads only the portraits' sizes; painting a new one then must not
// write the others back without their pixels.
TEST_F(ContentCacheTest, APortraitPaintedWithoutPixelsKeptLeavesTheOthersWhole) {
  auto mesh = eng::Meshes::Sphere(0.5f, 12, 6);
  eng::Material material;
  const int size = 16;
  // Rendered directly, without the cache, as the reference that the stored bytes are compared with
  // at the end.
  const std::vector<uint8_t> first = content::skins::RenderPortrait(*mesh, material, size);
  content::skins::PaintPortrait("cache_test_first", *mesh, material, size);
  content::skins::SavePortraitCache();

  // Switched off only after the first portrait is saved with its pixels, so the file holds whole
  // data while this process goes on to read just the size.
  eng::Sprites::KeepPixels(false);
  const eng::Sprite* cached = content::skins::CachedPortrait("cache_test_first", size);
  ASSERT_NE(cached, nullptr);
  EXPECT_EQ(cached->size, glm::vec2(size));
  EXPECT_EQ(content::skins::CachedPortrait("cache_test_second", size), nullptr);
  content::skins::PaintPortrait("cache_test_second", *mesh, material, size);
  // This save has to carry the first portrait over whole although its pixels were never loaded.
  // Afterwards the file holds both, each of 16 * 16 * 4 = 1024 bytes.
  content::skins::SavePortraitCache();
  // The setting is shared by the whole process, so it is put back for the tests that follow.
  eng::Sprites::KeepPixels(true);

  auto back = content::ReadCachedContent("portraits");
  ASSERT_TRUE(back);
  std::map<std::string, std::vector<uint8_t>> byName;
  for (const CachedItem& item : *back) byName[item.name] = item.bytes;
  EXPECT_EQ(byName["cache_test_first"], first);
  EXPECT_EQ(byName["cache_test_second"].size(), first.size());
}

TEST_F(ContentCacheTest, OffItNeitherReadsNorWrites) {
  content::UseContentCache("");
  // With the cache off a write reports false instead of claiming success, and the directory SetUp
  // had chosen stays empty.
  EXPECT_FALSE(content::WriteCachedContent("sounds", {{"a", {1}}}));
  EXPECT_FALSE(content::ReadCachedContent("sounds"));
  EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(ContentCacheTest, SpritesArePaintedOnceAndAGarbledCacheIsPaintedAgain) {
  // Planted under the current version's name, so painting meets this file first, logs it, paints
  // the sprites itself and writes a good file over it.
  std::ofstream(FileOf("sprites"), std::ios::binary) << "RCOCHET1 garbled";
  eng::LogCapture log;
  content::PaintSprites();
  EXPECT_TRUE(log.Contains("CONTENT:"));
  ASSERT_FALSE(content::SpriteNames().empty());
  auto cached = content::ReadCachedContent("sprites");
  ASSERT_TRUE(cached) << "the garbled file was replaced";
  ASSERT_EQ(cached->size(), content::SpriteNames().size());
  for (size_t i = 0; i < cached->size(); ++i) EXPECT_EQ((*cached)[i].name, content::SpriteNames()[i]);
}

// The cache file against everything that may lie in its place: a FIFO must not hang the
// start-up, a device or a huge file must not be read, and each is one line and made again.
TEST_F(ContentCacheTest, WhatIsNotACacheFileIsSaidAndMadeAgain) {
  const std::vector<CachedItem> items = {{"coin", {1, 2, 3}}};
  ASSERT_TRUE(content::WriteCachedContent("sounds", items));
  std::string good;
  {
    std::ifstream in(FileOf("sounds"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const auto& k : outside_files::Kinds()) {
    SCOPED_TRACE(k.name);
    outside_files::Place(k.kind, FileOf("sounds"), good);
    eng::LogCapture log;
    std::optional<std::vector<CachedItem>> back;
    outside_files::ReturnsPromptly([&] { back = content::ReadCachedContent("sounds"); }, FileOf("sounds"));
    EXPECT_EQ(back.has_value(), k.kind == outside_files::Kind::REGULAR);
    EXPECT_EQ(log.Contains("CONTENT:"), k.kind != outside_files::Kind::REGULAR);
    std::error_code ec;
    fs::remove_all(FileOf("sounds"), ec);
    EXPECT_TRUE(content::WriteCachedContent("sounds", items)) << "made again in its place";
  }
}

}  // namespace
