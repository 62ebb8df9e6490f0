/*
 * Adds typed reads on top of the bridge's virtual calls. Each makes the untyped call, then unwraps
 * the variant or throws a bridge_error naming the member at fault, such as
 * "android.content.Intent.ACTION_SEND is an object, not a string".
 */
#include "platform/device/object_bridge.h"

namespace wingle {
namespace {

std::string as_string(const bridge_value& v, const std::string& what) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw bridge_error(what + " is an object, not a string");
}

bridge_object as_object(const bridge_value& v, const std::string& what) {
    // A null handle (id 0) is still an object and passes, so callers that care must test it.
    if (auto* o = std::get_if<bridge_object>(&v)) return *o;
    throw bridge_error(what + " is a string, not an object");
}

}  // namespace

std::string ObjectBridge::get_static_string(const std::string& class_name,
                                            const std::string& field) {
    return as_string(get_static(class_name, field), class_name + "." + field);
}

bridge_object ObjectBridge::get_static_object(const std::string& class_name,
                                              const std::string& field) {
    return as_object(get_static(class_name, field), class_name + "." + field);
}

bridge_object ObjectBridge::call_object(bridge_object target, const std::string& method,
                                        const std::vector<bridge_value>& args) {
    // The call has already run when a wrong result throws. The message names just the method, as a
    // handle carries no class name.
    return as_object(call(target, method, args), method + "()");
}

bridge_object ObjectBridge::call_static_object(const std::string& class_name,
                                               const std::string& method,
                                               const std::vector<bridge_value>& args) {
    return as_object(call_static(class_name, method, args), class_name + "." + method + "()");
}

}  // namespace wingle
