#pragma once

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace wingle {

// The Java classes and members the game reaches through the bridge, under their Android names.
namespace java {
inline constexpr const char* intent_class = "android.content.Intent";
inline constexpr const char* array_list_class = "java.util.ArrayList";
inline constexpr const char* uri_class = "android.net.Uri";
// The engine's Android player class; its static "currentActivity" is the game's activity.
inline constexpr const char* player_class = "org.wingle.engine.GamePlayer";
}  // namespace java

// An object on the Java side, by handle; 0 is null.
struct bridge_object {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const bridge_object&) const = default;
};

// What crosses the bridge: strings and objects are all the game needs.
using bridge_value = std::variant<std::string, bridge_object>;

// Thrown for a class, member or argument the bridge does not know: a bug in the caller.
struct bridge_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The Android object bridge, call for call: make an object, read a static field, call a method on
// an object or a class. An Android build makes these as JNI calls; the desktop acts them out.
class ObjectBridge {
  public:
    virtual ~ObjectBridge() = default;

    virtual bridge_object create(const std::string& class_name,
                                 const std::vector<bridge_value>& args = {}) = 0;
    virtual bridge_value get_static(const std::string& class_name, const std::string& field) = 0;
    virtual bridge_value call(bridge_object target, const std::string& method,
                              const std::vector<bridge_value>& args = {}) = 0;
    virtual bridge_value call_static(const std::string& class_name, const std::string& method,
                                     const std::vector<bridge_value>& args = {}) = 0;

    // Typed reads of the above; a value of the other kind is a bridge_error.
    std::string get_static_string(const std::string& class_name, const std::string& field);
    bridge_object get_static_object(const std::string& class_name, const std::string& field);
    bridge_object call_object(bridge_object target, const std::string& method,
                              const std::vector<bridge_value>& args = {});
    bridge_object call_static_object(const std::string& class_name, const std::string& method,
                                     const std::vector<bridge_value>& args = {});
};

}  // namespace wingle
