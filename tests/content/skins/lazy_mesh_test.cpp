// Skin meshes made on first use: the recipe runs once however the mesh is read, asking whether
// there is one makes nothing, and a mesh put in its place means the recipe never runs. A mesh
// nobody else holds can be let go and is made again when next read; one still held never is.
#include <gtest/gtest.h>

#include "content/lazy_mesh.h"
#include "engine/render/mesh.h"

namespace {

TEST(LazyMesh, TheRecipeRunsOnceWhenFirstReadAndNeverWhenReplaced) {
  int made = 0;
  auto recipe = [&made] {
    ++made;
    return std::make_shared<eng::Mesh>("Made");
  };
  content::LazyMesh lazy(recipe);
  EXPECT_TRUE(lazy);
  EXPECT_FALSE(lazy.Made());
  EXPECT_EQ(made, 0) << "asking whether there is a mesh makes none";
  const std::shared_ptr<eng::Mesh>& first = lazy;
  EXPECT_EQ(lazy->name, "Made");
  EXPECT_EQ(&*lazy, first.get());
  EXPECT_EQ(lazy.get(), first.get());
  EXPECT_EQ(made, 1) << "every way of reading shares the one mesh";

  content::LazyMesh replaced(recipe);
  auto given = std::make_shared<eng::Mesh>("Given");
  replaced = given;
  EXPECT_EQ(replaced, given);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(content::LazyMesh());
}

TEST(LazyMesh, AMeshIsLetGoOnlyWhenNothingElseHoldsItAndIsMadeAgainOnTheNextRead) {
  int made = 0;
  content::LazyMesh lazy([&made] {
    ++made;
    return std::make_shared<eng::Mesh>("Made");
  });
  lazy.ReleaseUnused();
  EXPECT_EQ(made, 0) << "letting go makes nothing";
  std::shared_ptr<eng::Mesh> drawn = lazy;  // as a mesh filter holds it
  lazy.ReleaseUnused();
  EXPECT_TRUE(lazy.Made());
  EXPECT_EQ(lazy.get(), drawn.get()) << "a mesh in use is never replaced by a second copy";
  drawn.reset();
  lazy.ReleaseUnused();
  EXPECT_FALSE(lazy.Made());
  EXPECT_TRUE(lazy) << "still there to be made";
  EXPECT_EQ(lazy->name, "Made");
  EXPECT_EQ(made, 2);

  content::LazyMesh given(std::make_shared<eng::Mesh>("Given"));
  given.ReleaseUnused();
  ASSERT_TRUE(given.Made()) << "nothing could make it again";
  EXPECT_EQ(given->name, "Given");
}

}  // namespace
