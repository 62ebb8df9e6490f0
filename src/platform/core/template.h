#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/core/missing_reference.h"

namespace wingle {

class Engine;
class SceneObject;

// A recipe for an object tree; copying a template calls its builder.
struct Template {
    std::string name;
    std::function<SceneObject&(Engine&)> build;
    // Copies are kept for reuse, for what is made again and again in play (a burst, a popup):
    // a copy that is destroyed goes back to the engine's pool of this name, and a copy asked for
    // is taken from there when one is left (Engine::instantiate).
    bool pooled = false;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Templates that the game loads by name ("Particles/...").
class Resources {
  public:
    void add(Template t) {
        auto key = t.name;
        templates_[key] = std::move(t);
    }
    // Throws MissingReference when nothing is registered under that name.
    const Template& load(const std::string& name) const {
        auto it = templates_.find(name);
        if (it == templates_.end()) throw MissingReference("no resource named '" + name + "'");
        return it->second;
    }

  private:
    std::map<std::string, Template> templates_;
};

}  // namespace wingle
