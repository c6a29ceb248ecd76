// Base of everything a Ref can point at: objects and components. The life
// token outlives the instance so that references can tell it is gone.
#pragma once

#include <memory>

namespace frost {

struct LifeToken {
    bool alive = true;
};

class Trackable {
  public:
    Trackable() : life_(std::make_shared<LifeToken>()) {}
    // A copy is a new thing with a life of its own.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& life() const { return life_; }

  private:
    std::shared_ptr<LifeToken> life_;
};

}  // namespace frost
