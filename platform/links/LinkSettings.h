#pragma once
// The "links" section of assets/settings.json: the web pages the game opens.

#include <string>

#include <nlohmann/json.hpp>

namespace outrider {

struct LinkSettings {
  std::string appURL;                 // the game's store page
  std::string moreappsURL;            // the studio's other games
  std::string privacyPolicy;          // the studio's privacy policy
  std::string privacyPolicyPartner1;  // how the advertising partner uses data

  // Missing values stay empty; a value that is not text is reported on stderr
  // and left empty.
  static LinkSettings from(const nlohmann::json& settings);
};

}  // namespace outrider
