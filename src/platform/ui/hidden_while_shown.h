#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace wingle {

class SceneObject;

// Makes way for a panel: the element is not drawn while `panel` is shown (a score counter under
// a result panel that tells the score itself). It keeps its place and its content.
class HiddenWhileShown : public Component {
  public:
    Ref<SceneObject> panel;

    void awake() override;
    void update() override;
};

}  // namespace wingle
