#pragma once

#include <memory>

namespace wingle {

// A token that lives exactly as long as its owner; weak copies tell whether the owner is gone.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<char> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

  private:
    std::shared_ptr<char> token_;
};

}  // namespace wingle
