#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace wingle {

// A readable type name for log lines ("wingle::Player_Script", not its mangled form).
template <typename T>
std::string type_name() {
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : typeid(T).name();
    std::free(readable);
    return out;
}

}  // namespace wingle
