#pragma once
// Scene objects: a name, a transform, a tag and layer, an active flag, and components.
// Scene objects are owned by their scene; create them with `GameObject::Create`, free them with
// `Destroy` (deferred to the end of the frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cached_cast.h"
#include "engine/core/component.h"
#include "engine/scene/transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object in the active scene (or under `_parent`, in the parent's scene).
  static GameObject* Create(std::string _name = "GameObject", Transform* _parent = nullptr);

  ~GameObject() override;

  Transform transform{this};
  std::string tag = "Untagged";
  int layer = 0;

  template <typename T, typename... A>
  T* AddComponent(A&&... _args) {
    auto c = std::make_unique<T>(std::forward<A>(_args)...);
    T* raw = c.get();
    c->passes = Component::PassesOf<T>();
    AttachComponent(std::move(c));
    return raw;
  }
  // The first component of type T (or derived from it), or nullptr.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components)
      if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <typename T>
  T* GetComponentInChildren(bool _includeInactive = false) const {
    if (!_includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform.Children())
      if (T* t = c->gameObject->GetComponentInChildren<T>(_includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, _includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->GetParent())
      if (T* c = t->gameObject->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  void SetActive(bool _active);
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  bool CompareTag(const std::string& _tag) const { return tag == _tag; }
  Scene* GetScene() const { return scene; }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  GameObject() = default;
  void AttachComponent(std::unique_ptr<Component> _component);
  void OnParentChanged();
  template <typename T>
  void CollectInChildren(std::vector<T*>& _out, bool _includeInactive) const {
    if (!_includeInactive && !activeInHierarchy) return;
    for (auto& c : components)
      if (auto* t = CachedCast<T>(c.get())) _out.push_back(t);
    for (Transform* ch : transform.Children()) ch->gameObject->CollectInChildren<T>(_out, _includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  Scene* scene = nullptr;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}

}  // namespace eng
