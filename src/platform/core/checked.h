#pragma once

#include <string>

#include "platform/core/missing_reference.h"

namespace wingle {

// List access that treats an index outside the list like a missing reference.
template <typename List>
auto& checked_at(List& list, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size()) {
        throw MissingReference("index " + std::to_string(index) + " is outside a list of " +
                               std::to_string(list.size()));
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace wingle
