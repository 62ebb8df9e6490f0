#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/prefs/durable_sync.h"
#include "platform/prefs/sync_queue.h"
#include "platform/prefs/web_storage.h"

namespace wingle {
namespace {

sync_queue queue;

void start_sync() {
    // One IndexedDB transaction holds every changed file: stored whole, or not at all.
    EM_ASM(FS.syncfs(
        false, function(err) { Module._wingle_storage_synced(err ? 1 : 0); }););
}

// The page's storage, with nothing to wait for in a frame. A flush comes when the page is hidden
// or the game ends, maybe the page's last moment: its write starts before the call returns.
class web_durable_sync : public DurableSync {
  public:
    void request(const std::string&) override { sync_web_storage(); }
    void flush(const std::string&) override {
        if (!EM_ASM_INT(return Module['wingleStoreNow']() ? 1 : 0;)) sync_web_storage();
    }
};

}  // namespace

void sync_web_storage() {
    if (queue.request()) start_sync();
}

std::unique_ptr<DurableSync> make_durable_sync(const std::string&, const std::string&, copy_merge) {
    return std::make_unique<web_durable_sync>();
}

}  // namespace wingle

extern "C" EMSCRIPTEN_KEEPALIVE void wingle_storage_synced(int failed) {
    static bool warned = false;
    if (failed && !warned) wingle::Log::warning("the browser refused to store saved progress");
    warned = warned || failed;
    if (wingle::queue.finished()) wingle::start_sync();
}
