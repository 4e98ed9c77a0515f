#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Where handles look up whether their target still exists: one small number per target in a
// packed table, so that a frame full of handle reads touches a few dense lines instead of a
// heap block per target. A slot's number changes when its target goes, and a handle
// remembers the number it saw: a slot used again later never matches an old handle.
class Liveness {
  public:
    struct Key {
        uint32_t slot = 0;
        uint32_t stamp = 0;
    };
    // Thread-safe: scenes are built off the main thread too.
    static Key Claim();
    static void Release(Key key);
    static bool Matches(Key key) { return Entry(key.slot) == key.stamp; }
    static void Expire(Key key) {
        if (Matches(key)) ++Entry(key.slot);
    }

  private:
    static constexpr uint32_t kChunkBits = 14;
    static constexpr uint32_t kChunks = 1u << 13;
    static uint32_t& Entry(uint32_t slot) {
        return chunks_[slot >> kChunkBits][slot & ((1u << kChunkBits) - 1)];
    }
    // Chunks never move once made: a read needs no lock.
    static uint32_t* chunks_[kChunks];
};

// Base of everything a handle can point at. A handle can tell that its target was removed
// without touching the target's memory.
class Trackable {
  public:
    Trackable() : key_(Liveness::Claim()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { Liveness::Release(key_); }

  private:
    template <class T>
    friend class Ref;
    Liveness::Key key_;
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
            key_ = static_cast<const Trackable*>(target)->key_;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr_ && Liveness::Matches(key_) ? ptr_ : nullptr; }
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
    Liveness::Key key_;
};

}  // namespace engine
