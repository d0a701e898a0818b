#pragma once
// A mesh made on first use and shared from then on. The shop's painted skins take several
// megabytes and milliseconds to build while a run shows only a few of them, so each is made when
// something first draws or reads it. Reads like the std::shared_ptr<eng::Mesh> it holds;
// assigning a mesh replaces the recipe.
#include <functional>
#include <memory>

namespace eng {
class Mesh;
}

namespace content {

class LazyMesh {
 public:
  using Recipe = std::function<std::shared_ptr<eng::Mesh>()>;

  LazyMesh() = default;
  LazyMesh(std::shared_ptr<eng::Mesh> _mesh) : mesh(std::move(_mesh)) {}
  // `_recipe` must give a mesh; it runs on first use, and again only after ReleaseUnused let
  // the mesh go.
  explicit LazyMesh(Recipe _recipe) : recipe(std::move(_recipe)) {}
  LazyMesh& operator=(std::shared_ptr<eng::Mesh> _mesh) {
    mesh = std::move(_mesh);
    recipe = nullptr;
    return *this;
  }

  const std::shared_ptr<eng::Mesh>& Get() const {
    if (!mesh && recipe) mesh = recipe();
    return mesh;
  }
  // Lets a made mesh go when nothing else holds it, to be made again on the next read: a long
  // session that tries many skins then keeps only the meshes it still draws. A mesh assigned in
  // place of the recipe cannot be made again and is kept.
  void ReleaseUnused() const {
    if (mesh && recipe && mesh.use_count() == 1) mesh.reset();
  }
  operator const std::shared_ptr<eng::Mesh>&() const { return Get(); }
  eng::Mesh* get() const { return Get().get(); }
  eng::Mesh* operator->() const { return get(); }
  eng::Mesh& operator*() const { return *get(); }
  // Whether there is a mesh, made or still to be made (asking does not make it).
  explicit operator bool() const { return mesh || recipe; }
  bool Made() const { return mesh != nullptr; }
  friend bool operator==(const LazyMesh& _a, const std::shared_ptr<eng::Mesh>& _b) { return _a.Get() == _b; }

 private:
  mutable std::shared_ptr<eng::Mesh> mesh;
  mutable Recipe recipe;
};

}  // namespace content
