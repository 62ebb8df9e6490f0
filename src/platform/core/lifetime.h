#pragma once

#include <memory>

namespace wingle {

// A token that lives exactly as long as its owner; watches tell whether the owner is gone. An
// owner that is used again (a pooled copy) renews it: what watched its last use sees it gone.
class Lifetime {
  public:
    class Watch {
      public:
        Watch() = default;
        bool expired() const { return token_.expired() || owner_->use_ != use_; }

      private:
        friend class Lifetime;
        Watch(std::weak_ptr<char> token, const Lifetime* owner, unsigned use)
            : token_(std::move(token)), owner_(owner), use_(use) {}
        std::weak_ptr<char> token_;
        const Lifetime* owner_ = nullptr;
        unsigned use_ = 0;
    };

    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    Watch watch() const { return {token_, this, use_}; }
    void end() { token_.reset(); }
    void renew() { ++use_; }
    bool alive() const { return token_ != nullptr; }

  private:
    std::shared_ptr<char> token_;
    unsigned use_ = 0;
};

}  // namespace wingle
