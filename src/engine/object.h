#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/ref.h"

namespace tl {

class Scene;

// A node of the scene: a name, a parent, ordered children, a shown flag (hiding hides the whole
// subtree), a local transform and the components attached to it.
class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(Scene& scene, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  // --- hierarchy ---
  // The parent, or null for the scene root.
  Object* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Object& ChildAt(size_t index) const { return *children_.at(index); }
  // Position of this object among its parent's children.
  size_t SiblingIndex() const;
  // The first child with exactly this name, or null.
  Object* Child(std::string_view name) const;
  // The object at a '/'-separated path of child names below this one ("Mesh/Plain"), or null.
  Object* Find(std::string_view path) const;
  // Moves this object under `parent` as its last child. With `keepWorld` the world transform is
  // kept; otherwise the local transform is.
  void SetParent(Object& parent, bool keepWorld = false);
  // True when `other` is this object or one of its ancestors.
  bool IsDescendantOf(const Object& other) const;

  // --- visibility ---
  // The object's own shown flag.
  bool shownSelf() const { return shown_; }
  // Shown only when it and all its ancestors are shown.
  bool Shown() const;
  void Show(bool shown = true);
  void Hide() { Show(false); }

  // --- transform (local to the parent) ---
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(const glm::vec3& position);
  glm::quat WorldRotation() const;
  void SetWorldRotation(const glm::quat& rotation);
  // Turns a point of this object's local space into world space.
  glm::vec3 ToWorld(const glm::vec3& local) const;

  // --- components ---
  // Attaches a new component; its creation handler runs at once.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(component);
    return result;
  }
  // The first component of type T on this object, or null.
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T on this object or its nearest ancestor that has one.
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  // Components of type T on this object and its descendants, in hierarchy order (depth first,
  // children in order); hidden objects are skipped unless `includeHidden`.
  template <class T>
  std::vector<T*> GetInChildren(bool includeHidden = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeHidden, true);
    return found;
  }
  // The first of `GetInChildren`, or null; the walk stops at it.
  template <class T>
  T* GetInChild(bool includeHidden = false) const {
    return FirstInChildren<T>(includeHidden, true);
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // --- lifetime ---
  // True once the object has been removed; weak handles then read empty.
  bool IsRemoved() const { return removed_; }
  // Marks the object to stay when the game screen is reloaded.
  void KeepOnReload(bool keep = true) { keepOnReload_ = keep; }
  bool keepsOnReload() const { return keepOnReload_; }

  std::shared_ptr<Object> SharedFromThis() { return shared_from_this(); }

 private:
  friend class Scene;
  void Attach(std::shared_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeHidden, bool self) const {
    if (!includeHidden && !(self ? Shown() : shown_)) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (const auto& child : children_) child->CollectInChildren<T>(found, includeHidden, false);
  }
  template <class T>
  T* FirstInChildren(bool includeHidden, bool self) const {
    if (!includeHidden && !(self ? Shown() : shown_)) return nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    for (const auto& child : children_)
      if (T* t = child->FirstInChildren<T>(includeHidden, false)) return t;
    return nullptr;
  }

  Scene* scene_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  bool shown_ = true;
  bool removed_ = false;
  bool keepOnReload_ = false;
};

}  // namespace tl
