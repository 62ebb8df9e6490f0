#pragma once

#include <string>

#include "platform/core/lifetime.h"
#include "platform/core/missing_reference.h"
#include "platform/core/type_name.h"

namespace wingle {

// A weak, checked reference to a scene object or a component. Reading through an empty or
// destroyed Ref, or one to the last use of a pooled copy, throws MissingReference; `valid()` asks
// quietly.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.raw()), alive_(other.watch()) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? target->lifetime().watch() : Lifetime::Watch();
    }

    bool valid() const { return ptr_ != nullptr && !alive_.expired(); }
    explicit operator bool() const { return valid(); }

    T& get() const {
        if (!valid()) throw MissingReference("missing reference to " + wingle::type_name<T>());
        return *ptr_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

    // The raw pointer if still alive, else null; for code that expects absence.
    T* get_or_null() const { return valid() ? ptr_ : nullptr; }
    T* raw() const { return ptr_; }
    Lifetime::Watch watch() const { return alive_; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.get_or_null() == b.get_or_null();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get_or_null() == b; }

  private:
    T* ptr_ = nullptr;
    Lifetime::Watch alive_;
};

}  // namespace wingle
