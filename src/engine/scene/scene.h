#pragma once
// Scenes: named sets of scene objects, created by registered builder functions and loaded
// synchronously or in the background. The persistent scene holds objects kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string _name) : name(std::move(_name)) {}
  const std::string& Name() const { return name; }
  // Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  size_t ObjectCount() const { return objects.size(); }

 private:
  friend class World;
  friend class GameObject;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> objects;  // every object of the scene, roots and children
};

enum class LoadSceneMode { SINGLE, ADDITIVE };

// Progress of a background scene load, advanced frame by frame by the world.
struct AsyncOperation {
  float progress = 0.0f;  // 0 to 1
  bool isDone = false;
  // While false the load stops at 0.9 and waits (the loading screen can hold it there).
  bool allowSceneActivation = true;
  bool failed = false;  // no scene of that name: isDone is set too, so nobody waits forever
};

// Builds the contents of a scene; objects created inside land in that scene.
using SceneBuilder = std::function<void()>;

}  // namespace eng
