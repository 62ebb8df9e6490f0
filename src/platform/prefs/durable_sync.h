#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wingle {

// Takes what the progress store has written on to storage that survives a crash or a power cut,
// off the frame: a worker thread's fsync on the desktop, the page's storage sync in a browser.
class DurableSync {
  public:
    virtual ~DurableSync() = default;
    // Starts a sync without waiting; `text` is the file's latest content (empty: none yet).
    virtual void request(const std::string& text) = 0;
    // The same, then waits until it is done where waiting is possible (a few seconds at most).
    virtual void flush(const std::string& text) = 0;
    // As flush, when nothing was written since the last request: where the platform can tell,
    // it only waits for the syncs already asked for.
    virtual void flush_unchanged(const std::string& text) { flush(text); }
    // True while the last sync failed; the store then asks again a second later. The failure
    // is logged once by the sync, and its end too.
    virtual bool failing() const { return false; }
};

// What a synced copy is to hold when `text` replaces `before` (the store's rule: never less).
using copy_merge = std::function<std::string(const std::string& text, const std::string& before)>;

// The platform's sync for the progress file `path` in the folder `dir`. Where the platform keeps
// a synced copy beside the file, `merge` makes its new content.
std::unique_ptr<DurableSync> make_durable_sync(const std::string& dir, const std::string& path,
                                               copy_merge merge);

}  // namespace wingle
