#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wingle {

class SpriteRenderer;

// Blinks every sprite of its object and its children towards a colour a few times, then gives
// them back the colours they had (a hoop that was missed).
class Flash : public Component {
  public:
    void play(Color color, float seconds, int blinks);
    bool playing() const { return left_ > 0; }
    // How far towards the colour the sprites are now, 0 to 1.
    float strength() const;

    void start() override;
    void update() override;

  private:
    void update_colors();
    void restore();

    struct kept {
        SpriteRenderer* sprite;
        Color color;
    };
    std::vector<kept> kept_;
    Color color_;
    float seconds_ = 0, left_ = 0;
    int blinks_ = 1;
};

}  // namespace wingle
