#pragma once

#include <charconv>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/missing_reference.h"
#include "platform/ui/ui_system.h"

namespace wingle {

// The number in the name of the interface object just clicked: list rows and skin items are told
// apart by their names. No selection, or a name that is not a decimal integer, ends the handler.
inline int selected_number(Engine& engine) {
    SceneObject* selected = engine.ui().selected();
    if (!selected) throw MissingReference("no interface object is selected");
    const std::string& name = selected->name;
    int n = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size()) {
        throw MissingReference("the selected object's name '" + name + "' is not a number");
    }
    return n;
}

}  // namespace wingle
