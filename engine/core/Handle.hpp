#pragma once
// Weak references to objects and components. Every object and component owns an anchor; a handle
// shares it and reads as empty once its target is destroyed, so nothing dangles.
#include <memory>

namespace engine {

struct Anchor {
    void* target = nullptr; // cleared when the owner is destroyed
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// A handle to `target` (which must be an Object or a Component, or null).
    Handle(T* target) {
        if (target) anchor_ = target->AnchorPtr(), cast_ = target;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : anchor_(other.anchor_), cast_(other.cast_) {}

    /// The target, or null once it has been destroyed.
    T* Get() const { return anchor_ && anchor_->target ? cast_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { anchor_.reset(), cast_ = nullptr; }

private:
    template <class U> friend class Handle;
    std::shared_ptr<Anchor> anchor_;
    T* cast_ = nullptr;
};

} // namespace engine
