#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/object_bridge.h"

namespace wingle {

// A send intent as it reached startActivity.
struct Intent {
    std::string action;
    std::string type;
    std::map<std::string, std::string> extras;                    // by extra key
    std::map<std::string, std::vector<std::string>> list_extras;  // parcelable lists, as addresses
    std::optional<std::string> chooser_title;  // set when it was started through a chooser

    // The standard extras, by their Android keys.
    std::string text() const;
    std::string subject() const;
    std::vector<std::string> streams() const;
    bool through_chooser() const { return chooser_title.has_value(); }
};

// Android's values for the Intent constants the game reads.
namespace android_intent {
inline constexpr const char* action_send = "android.intent.action.SEND";
inline constexpr const char* extra_text = "android.intent.extra.TEXT";
inline constexpr const char* extra_subject = "android.intent.extra.SUBJECT";
inline constexpr const char* extra_stream = "android.intent.extra.STREAM";
}  // namespace android_intent

// Acts out the few Android classes the game uses (Intent, ArrayList, Uri, the player's current
// activity) and hands each intent that reaches startActivity to started().
class SimulatedBridge : public ObjectBridge {
  public:
    SimulatedBridge();

    bridge_object create(const std::string& class_name,
                         const std::vector<bridge_value>& args = {}) override;
    bridge_value get_static(const std::string& class_name, const std::string& field) override;
    bridge_value call(bridge_object target, const std::string& method,
                      const std::vector<bridge_value>& args = {}) override;
    bridge_value call_static(const std::string& class_name, const std::string& method,
                             const std::vector<bridge_value>& args = {}) override;

  protected:
    virtual void started(const Intent& intent) = 0;

  private:
    struct java_object {
        std::string class_name;
        Intent intent;                     // android.content.Intent
        std::vector<bridge_object> items;  // java.util.ArrayList
        std::string text;                  // android.net.Uri
        bridge_object chooser_target;      // an Intent made by createChooser
    };
    java_object& at(bridge_object o, const char* class_name);
    bridge_object add(java_object o);
    bridge_value call_intent(java_object& intent, bridge_object self, const std::string& method,
                             const std::vector<bridge_value>& args);
    Intent resolve(bridge_object intent);

    std::map<int, java_object> objects_;
    int next_id_ = 1;
    bridge_object activity_;
};

// Keeps every intent that was started, for tests and headless runs.
class RecordingBridge : public SimulatedBridge {
  public:
    std::vector<Intent> started_intents;

  protected:
    void started(const Intent& intent) override { started_intents.push_back(intent); }
};

}  // namespace wingle
