#pragma once
// What settings.json may hold. A bad or unknown entry is reported on one line
// and left out, so whoever reads it falls back to the built-in default; the
// game still starts.
//
//   startScene                  a plain scene name
//   ads.interstitialAdUnit      text
//   ads.loadSeconds             0 to 3600
//   ads.failToLoad              true or false
//   physics.gravity             [x, y, z], each -1000 to 1000 m/s²
//   physics.ignoredLayerPairs   [[layer, layer], ...], layers 0 to 31
//   links.appURL, links.moreappsURL, links.privacyPolicy, links.privacyPolicyPartner1   text

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace outrider {

// The entries of `settings` that pass, with one line on `complaints` for each
// that does not (`file` starts the line).
nlohmann::json checkSettings(const nlohmann::json& settings, const std::string& file, std::ostream& complaints);

}  // namespace outrider
