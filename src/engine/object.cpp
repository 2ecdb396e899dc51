/*
 * Keeps a tree of named nodes, each with a transform relative to its parent and a list of
 * components. A parent owns its children through shared pointers while the pointer back up is
 * plain, so a move has to change both sides. World values are worked out on each call by walking
 * up to the root, with nothing cached. Moving a node or showing a hidden one raises a flag on the
 * scene, so that waiting components can start.
 */
#include "engine/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.h"
#include "engine/scene.h"

namespace tl {

namespace {

// The scale an object shows in the world, ignoring rotation: the product of the local scales.
glm::vec3 LossyScale(const Object& object) {
  glm::vec3 scale = object.localScale;
  // Scales of 2 and 3 above a local scale of 0.5 give 3.
  for (const Object* o = object.parent(); o; o = o->parent()) scale *= o->localScale;
  return scale;
}

// Divides axis by axis; an axis with a zero divisor keeps its value, so a parent flattened to 0
// gives no infinity or NaN.
glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
  for (int i = 0; i < 3; ++i) value[i] = by[i] != 0.0f ? value[i] / by[i] : value[i];
  return value;
}

}  // namespace

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

size_t Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

Object* Object::Child(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Object* current = this;
  while (current) {
    size_t slash = path.find('/');
    // For "Mesh/Plain" the first pass looks up "Mesh" and leaves "Plain"; the second finds no
    // slash and returns its result. An empty part, as in "a//b", looks for a child with an empty
    // name.
    Object* next = current->Child(path.substr(0, slash));
    if (slash == std::string_view::npos) return next;
    current = next;
    path.remove_prefix(slash + 1);
  }
  return nullptr;
}

void Object::SetParent(Object& parent, bool keepWorld) {
  // A cycle would make the upward walks, such as Shown and WorldMatrix, run forever.
  if (&parent == this || parent.IsDescendantOf(*this)) {
    scene_->log().Warning("object \"" + name_ + "\" cannot become a child of its own subtree");
    return;
  }
  // Read before relinking, because these go through the current parent.
  glm::vec3 worldPosition = WorldPosition();
  glm::quat worldRotation = WorldRotation();
  glm::vec3 worldScale = LossyScale(*this);

  scene_->startsMayBeDue_ = true;  // under a shown parent, waiting components may start
  // Keeps the object alive between leaving the old parent's list and joining the new one.
  std::shared_ptr<Object> self = shared_from_this();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
  }
  parent_ = &parent;
  parent.children_.push_back(self);

  // The world setters convert through `parent_`, so it must already be the new parent.
  if (keepWorld) {
    SetWorldPosition(worldPosition);
    SetWorldRotation(worldRotation);
    // A world scale of 6 under a parent showing 3 becomes a local scale of 2.
    localScale = SafeDivide(worldScale, LossyScale(parent));
  }
}

bool Object::IsDescendantOf(const Object& other) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

bool Object::Shown() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

void Object::Show(bool shown) {
  // Hiding, or showing what is already shown, cannot make a start due.
  if (shown && !shown_) scene_->startsMayBeDue_ = true;
  shown_ = shown;
}

glm::mat4 Object::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved.
  glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(matrix, localScale);
}

glm::mat4 Object::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Object::WorldPosition() const {
  return parent_ ? parent_->ToWorld(localPosition) : localPosition;
}

void Object::SetWorldPosition(const glm::vec3& position) {
  localPosition = parent_
                      ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1.0f))
                      : position;
}

glm::quat Object::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() * localRotation : localRotation;
}

void Object::SetWorldRotation(const glm::quat& rotation) {
  // The inverse cancels the parent's rotation that WorldRotation multiplies in on the left.
  localRotation = parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation;
}

glm::vec3 Object::ToWorld(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

void Object::Attach(std::shared_ptr<Component> component) {
  // The object link and the registration come before OnCreate, so the handler can already reach
  // its object and the scene.
  component->object_ = this;
  components_.push_back(component);
  scene_->Register(component);
  component->OnCreate();
}

}  // namespace tl
