#pragma once

#include <memory>

namespace tl {

// A weak handle to a scene object or component: reads empty once its target has been removed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Points at `target`, which must be owned by the scene (an object or one of its components).
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->SharedFromThis());
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  // The target, or null once it has been removed.
  T* get() const {
    auto locked = ptr_.lock();
    return locked && !locked->IsRemoved() ? locked.get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace tl
