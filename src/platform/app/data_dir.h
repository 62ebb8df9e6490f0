#pragma once

#include <string>

namespace wingle {

// The platform's folder for saved progress and the log, without a trailing slash; empty (with
// `error` set) when there is none.
std::string default_data_dir(std::string& error);

}  // namespace wingle
