#pragma once
// The live scene as JSON (--dump-state): every object with every registered
// field of every component; references as object paths.

#include <nlohmann/json.hpp>

namespace outrider {

class Runtime;

nlohmann::json dumpState(const Runtime& runtime);

}  // namespace outrider
