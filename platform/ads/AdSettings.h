#pragma once
// The "ads" section of assets/settings.json.

#include <string>

#include <nlohmann/json.hpp>

namespace outrider {

struct AdSettings {
  // Fixed for a build and the same for every request.
  std::string interstitialAdUnit = "pub-0000000000000000/0000000000";
  // The built-in service: real seconds from a request to a loaded advert, and
  // whether every load ends without one.
  float loadSeconds = 1.0f;
  bool failToLoad = false;

  // Missing values keep their defaults; a value of the wrong type is reported
  // on stderr and ignored.
  static AdSettings from(const nlohmann::json& settings);
};

}  // namespace outrider
