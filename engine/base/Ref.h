#pragma once
// Intrusive reference counting. Engine objects (nodes, actions, textures) derive from Ref;
// RefPtr<T> is the RAII handle that does the counting, so nobody calls retain/release by hand.
//
//   RefPtr<Sprite> s = Sprite::create("ring.png");   // count 1, held by s
//   parent->addChild(s);                              // parent holds it too
//
// Weak<T> observes a Ref without keeping it alive and tells when it is gone, for callbacks
// and actions that may outlive their target.

#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>

namespace vmq {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const { ++refs_; }
    void release() const {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    [[nodiscard]] int32_t referenceCount() const { return refs_; }

    /// Shared flag that turns false when this object is destroyed (used by Weak).
    [[nodiscard]] std::shared_ptr<bool> aliveFlag() const {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

  protected:
    Ref() = default;
    virtual ~Ref() {
        if (alive_) *alive_ = false;
    }

  private:
    mutable int32_t refs_ = 0;
    mutable std::shared_ptr<bool> alive_;
};

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

  private:
    T* p_ = nullptr;
};

/// Creates a T with its count held by the returned handle.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* p) : p_(p), alive_(p ? p->aliveFlag() : nullptr) {}
    [[nodiscard]] T* get() const { return (alive_ && *alive_) ? p_ : nullptr; }
    [[nodiscard]] bool expired() const { return get() == nullptr; }

  private:
    T* p_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace vmq
