#pragma once

namespace wingle {

// Starts saving the page's data folder (/data, kept in memory) to its IndexedDB storage; see
// web_pre.js for the layout. One save runs at a time, and a request during one runs after it.
void sync_web_storage();

}  // namespace wingle
