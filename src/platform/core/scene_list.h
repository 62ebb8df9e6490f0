/*
 * Keeps an ordered list of named scenes, each with a function to build it; the order of adding
 * fixes a scene's position, which can be looked up by name.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wingle {

class Engine;

struct SceneDef {
    std::string name;
    std::function<void(Engine&)> build;
};

// The game's scenes in their fixed order; positions count from 0.
class SceneList {
  public:
    void add(SceneDef def) { scenes_.push_back(std::move(def)); }
    int count() const { return static_cast<int>(scenes_.size()); }
    // If names repeat, the earliest position wins.
    std::optional<int> index_of(const std::string& name) const {
        for (int i = 0; i < count(); ++i) {
            if (scenes_[i].name == name) return i;
        }
        return std::nullopt;
    }
    // A position out of range throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
    const SceneDef& at(int i) const { return scenes_.at(static_cast<size_t>(i)); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& s : scenes_) out.push_back(s.name);
        return out;
    }

  private:
    std::vector<SceneDef> scenes_;
};

}  // namespace wingle
