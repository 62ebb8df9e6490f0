#pragma once

#include <string>

#include "platform/core/component.h"

namespace wingle {

// Gives its label a quick bounce whenever the label's text changes (a score counter that just
// counted), drawn bigger and springing back; the layout does not move.
class PopOnChange : public Component {
  public:
    float amount = 0.35f;
    // Bounces as well each time the label appears, whatever its text (a countdown's first digit).
    bool on_show = false;

    float zoom(double now) const;
    // Real time of the last change, negative before any.
    double changed_at() const { return changed_at_; }

    void start() override;
    void update() override;

  private:
    std::string last_;
    double changed_at_ = -1;
    long seen_frame_ = -2;
};

}  // namespace wingle
