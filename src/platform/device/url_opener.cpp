/*
 * Accepts an http or https address, its scheme in either case, with something after "://".
 */
#include <algorithm>
#include <cctype>

#include "platform/device/device.h"

namespace wingle {

bool UrlOpener::allowed(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    const auto rest = url.substr(scheme.size());
    return rest.rfind("://", 0) == 0 && rest.size() > 3;
}

}  // namespace wingle
