#pragma once

#include "platform/core/component.h"

namespace wingle {

// The line that stands in for the next button after the last challenge: "All cleared!" once every
// challenge has been finished, or else how many have been, so that finishing the last one alone
// never claims the rest.
class Cleared_Note : public Component {
  public:
    // Set when the line first shows, after the finish has been saved.
    void start() override;
};

}  // namespace wingle
