#pragma once

#include <string>

namespace wingle {

// The platform's folder for saved progress and the log, without a trailing slash; empty (with
// `error` set) when there is none.
std::string default_data_dir(std::string& error);
// The folder for what can be made again (rasters), safe to delete: beside the progress when the
// data folder was given, else the platform's cache folder; empty when there is none.
std::string cache_dir_for(const std::string& data_dir, bool data_dir_given);

}  // namespace wingle
