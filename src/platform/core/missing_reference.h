#pragma once

#include <stdexcept>
#include <string>

namespace wingle {

// Thrown when game code reads through a reference that points at nothing: an empty or destroyed
// Ref, a child index past the last child, an index outside a list. The engine catches it around
// every callback and routine step, so it ends only the handler that met it.
class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace wingle
