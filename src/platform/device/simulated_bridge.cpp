#include "platform/device/simulated_bridge.h"

namespace wingle {
namespace {

constexpr const char* activity_class = "android.app.Activity";

// Returns a reference into args, so it lives only as long as the caller's vector. Errors count
// arguments from 1: index 0 is reported as argument 1.
const std::string& string_arg(const std::vector<bridge_value>& args, size_t i,
                              const std::string& method) {
    if (i >= args.size()) throw bridge_error(method + " needs argument " + std::to_string(i + 1));
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    throw bridge_error(method + " takes a string as argument " + std::to_string(i + 1));
}

bridge_object object_arg(const std::vector<bridge_value>& args, size_t i,
                         const std::string& method) {
    if (i >= args.size()) throw bridge_error(method + " needs argument " + std::to_string(i + 1));
    if (auto* o = std::get_if<bridge_object>(&args[i])) return *o;
    throw bridge_error(method + " takes an object as argument " + std::to_string(i + 1));
}

// An absent key and one stored with empty text give the same answer.
std::string extra_or_empty(const std::map<std::string, std::string>& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

}  // namespace

std::string Intent::text() const {
    return extra_or_empty(extras, android_intent::extra_text);
}
std::string Intent::subject() const {
    return extra_or_empty(extras, android_intent::extra_subject);
}
std::vector<std::string> Intent::streams() const {
    auto it = list_extras.find(android_intent::extra_stream);
    return it == list_extras.end() ? std::vector<std::string>{} : it->second;
}

SimulatedBridge::SimulatedBridge() {
    // The activity is the first object added, so it takes id 1; get_static hands out this same
    // handle every time.
    activity_ = add({.class_name = activity_class});
}

// Ids only count up and no entry is erased, so a handle stays good for the bridge's lifetime. The
// map also keeps references from at() valid while more objects are added.
bridge_object SimulatedBridge::add(java_object o) {
    const int id = next_id_++;
    objects_.emplace(id, std::move(o));
    return bridge_object{id};
}

// A null class_name accepts an object of any class; otherwise the names must match exactly, as
// there is no notion of subclasses.
SimulatedBridge::java_object& SimulatedBridge::at(bridge_object o, const char* class_name) {
    auto it = objects_.find(o.id);
    if (it == objects_.end()) throw bridge_error("no object " + std::to_string(o.id));
    if (class_name && it->second.class_name != class_name)
        throw bridge_error("object " + std::to_string(o.id) + " is a " + it->second.class_name +
                           ", not a " + class_name);
    return it->second;
}

bridge_object SimulatedBridge::create(const std::string& class_name,
                                      const std::vector<bridge_value>& args) {
    if (!args.empty()) throw bridge_error(class_name + " is made without arguments here");
    if (class_name == java::intent_class || class_name == java::array_list_class)
        return add({.class_name = class_name});
    throw bridge_error("cannot make a " + class_name);
}

bridge_value SimulatedBridge::get_static(const std::string& class_name, const std::string& field) {
    if (class_name == java::intent_class) {
        if (field == "ACTION_SEND") return std::string(android_intent::action_send);
        if (field == "EXTRA_TEXT") return std::string(android_intent::extra_text);
        if (field == "EXTRA_SUBJECT") return std::string(android_intent::extra_subject);
        if (field == "EXTRA_STREAM") return std::string(android_intent::extra_stream);
    }
    if (class_name == java::player_class && field == "currentActivity") return activity_;
    throw bridge_error("no static field " + class_name + "." + field);
}

bridge_value SimulatedBridge::call(bridge_object target, const std::string& method,
                                   const std::vector<bridge_value>& args) {
    // The class is not known yet, so any is accepted here; the branches below choose by class name
    // and method.
    java_object& o = at(target, nullptr);
    if (o.class_name == java::intent_class) return call_intent(o, target, method, args);
    if (o.class_name == java::array_list_class && method == "add") {
        o.items.push_back(object_arg(args, 0, method));
        return std::string("true");
    }
    if (o.class_name == activity_class && method == "startActivity") {
        started(resolve(object_arg(args, 0, method)));
        // The empty string stands for no result.
        return std::string();
    }
    throw bridge_error("no method " + o.class_name + "." + method);
}

bridge_value SimulatedBridge::call_intent(java_object& intent, bridge_object self,
                                          const std::string& method,
                                          const std::vector<bridge_value>& args) {
    // Intent's setters return the intent itself, as on Android.
    if (method == "setAction") {
        intent.intent.action = string_arg(args, 0, method);
    } else if (method == "setType") {
        intent.intent.type = string_arg(args, 0, method);
    } else if (method == "putExtra") {
        // The right side is evaluated first, so a missing or mistyped value throws before the key
        // gets an entry.
        intent.intent.extras[string_arg(args, 0, method)] = string_arg(args, 1, method);
    } else if (method == "putParcelableArrayListExtra") {
        const std::string key = string_arg(args, 0, method);
        // The list is gathered completely before it is stored: an item that is not a Uri throws
        // and leaves an earlier list under the key as it was.
        std::vector<std::string> addresses;
        for (bridge_object item : at(object_arg(args, 1, method), java::array_list_class).items)
            addresses.push_back(at(item, java::uri_class).text);
        intent.intent.list_extras[key] = std::move(addresses);
    } else {
        throw bridge_error(std::string("no method ") + java::intent_class + "." + method);
    }
    // Returning the handle, not a copy, lets chained setters work on the same stored intent.
    return self;
}

bridge_value SimulatedBridge::call_static(const std::string& class_name, const std::string& method,
                                          const std::vector<bridge_value>& args) {
    if (class_name == java::uri_class && method == "parse")
        return add({.class_name = java::uri_class, .text = string_arg(args, 0, method)});
    if (class_name == java::intent_class && method == "createChooser") {
        java_object chooser{.class_name = java::intent_class};
        chooser.chooser_target = object_arg(args, 0, method);
        chooser.intent.chooser_title = string_arg(args, 1, method);
        // Called only for its check: a target that is not an Intent throws here, before the
        // chooser is stored, rather than later in startActivity.
        at(chooser.chooser_target, java::intent_class);
        return add(std::move(chooser));
    }
    throw bridge_error("no static method " + class_name + "." + method);
}

// Follows chooser targets down to the plain intent and returns a copy, so the stored objects stay
// unchanged.
Intent SimulatedBridge::resolve(bridge_object intent) {
    java_object& o = at(intent, java::intent_class);
    if (!o.chooser_target) return o.intent;
    Intent target = resolve(o.chooser_target);
    // Set after the recursion, so the outermost title wins: chooser "A" around chooser "B" gives
    // "A". Nothing else set on a chooser itself is passed on.
    target.chooser_title = o.intent.chooser_title;
    return target;
}

}  // namespace wingle
