// Until the window backend is linked in, every run is headless.
#include "platform/app/app.h"

namespace wingle {

__attribute__((weak)) std::unique_ptr<Backend> make_window_backend(Engine&, const Options&) {
    return nullptr;
}

}  // namespace wingle
