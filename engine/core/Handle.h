#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Base of everything a handle can point at. The liveness flag outlives the target, so a
// handle can tell that its target was removed without touching freed memory.
class Trackable {
  public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *alive_ = false; }

    bool IsAlive() const { return *alive_; }

  protected:
    // Called when removal takes effect, before the target is destroyed.
    void MarkDead() { *alive_ = false; }

  private:
    template <class T>
    friend class Ref;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Thrown when code uses an empty handle as if it held something.
class EmptyHandle : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A weak handle: reads as empty once the target is removed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            alive_ = static_cast<const Trackable*>(target)->alive_;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

  private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw EmptyHandle("use of an empty handle");
        return *target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
