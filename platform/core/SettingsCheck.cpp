/*
 * Filters parsed settings down to the entries that pass. Two tables map keys to check functions,
 * one for top-level values and one for sections with entries of their own. checkSettings walks the
 * input rather than the tables, so a setting that is absent causes no complaint. A check returns
 * an empty string for a good value, otherwise the words that finish the complaint, and good values
 * are copied unchanged.
 */
#include "platform/core/SettingsCheck.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Limits.h"

namespace outrider {

namespace {

using Json = nlohmann::json;
// Empty when the value is good, else what it should be.
using Check = std::function<std::string(const Json&)>;

constexpr double kLongestAdLoad = 3600;
constexpr double kStrongestGravity = 1000;

// Both ends count as within. The type is tested first because get<double> throws on a value that
// is not a number.
bool numberWithin(const Json& value, double lowest, double highest) {
  if (!value.is_number()) return false;
  double number = value.get<double>();
  return std::isfinite(number) && number >= lowest && number <= highest;
}

std::string text(const Json& value) {
  return value.is_string() && value.get_ref<const std::string&>().size() <= limits::kTextLength
             ? ""
             : "must be a text of at most " + std::to_string(limits::kTextLength) + " characters";
}

std::string sceneName(const Json& value) {
  return value.is_string() && Assets::isPlainName(value.get<std::string>())
             ? ""
             : "must be a scene name (letters, digits, '_')";
}

std::string adLoad(const Json& value) {
  return numberWithin(value, 0, kLongestAdLoad) ? "" : "must be a number of seconds from 0 to 3600";
}

std::string flag(const Json& value) { return value.is_boolean() ? "" : "must be true or false"; }

std::string gravity(const Json& value) {
  bool good = value.is_array() && value.size() == 3;
  // A wrong shape is swapped for an empty array, so the loop has nothing to visit and good stays
  // false. [0, -9.8] fails on its size, [0, "x", 0] on its second part.
  for (const auto& part : good ? value : Json::array())
    good = good && numberWithin(part, -kStrongestGravity, kStrongestGravity);
  return good ? "" : "must be [x, y, z], each from -1000 to 1000";
}

std::string layerPairs(const Json& value) {
  bool good = value.is_array() && value.size() <= limits::kListLength;
  // The order of the tests matters: indexing a value that is not an array would throw, so shape
  // and size come first. [3, 8] passes, while [3, 32] fails the range and [3.0, 8] the integer
  // test.
  for (const auto& pair : good ? value : Json::array())
    good = good && pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
           pair[1].is_number_integer() && numberWithin(pair[0], 0, 31) && numberWithin(pair[1], 0, 31);
  return good ? "" : "must be a list of [layer, layer] pairs, layers 0 to 31";
}

struct Section {
  std::map<std::string, Check> entries;
};

const std::map<std::string, Check>& topLevel() {
  static const std::map<std::string, Check> checks = {{"startScene", sceneName}};
  return checks;
}

// A new setting needs an entry here or in topLevel; without one it is reported as unknown and
// dropped.
const std::map<std::string, Section>& sections() {
  static const std::map<std::string, Section> known = {
      {"ads", {{{"interstitialAdUnit", text}, {"loadSeconds", adLoad}, {"failToLoad", flag}}}},
      {"physics", {{{"gravity", gravity}, {"ignoredLayerPairs", layerPairs}}}},
      {"links", {{{"appURL", text}, {"moreappsURL", text}, {"privacyPolicy", text}, {"privacyPolicyPartner1", text}}}},
  };
  return known;
}

}  // namespace

// One bad entry does not stop the rest from being checked. Only settings that are not an object
// end the work early, with an empty object as the result.
Json checkSettings(const Json& settings, const std::string& file, std::ostream& complaints) {
  auto complain = [&](const std::string& where, const std::string& problem) {
    complaints << file << ": " << where << ": " << problem << "; using the default\n";
  };
  Json kept = Json::object();
  if (!settings.is_object()) {
    complain("the whole file", "must be a JSON object");
    return kept;
  }
  for (const auto& [key, value] : settings.items()) {
    if (auto check = topLevel().find(key); check != topLevel().end()) {
      if (std::string problem = check->second(value); problem.empty()) kept[key] = value;
      else complain(key, problem);
      continue;
    }
    auto section = sections().find(key);
    if (section == sections().end()) {
      complain(key, "unknown setting");
    } else if (!value.is_object()) {
      complain(key, "must be an object");
    } else {
      // Made before its entries are checked, so the section is present even if none pass: {"ads":
      // {"loadSeconds": 5000}} gives {"ads": {}} and one complaint about ads.loadSeconds.
      Json& keptSection = kept[key] = Json::object();
      for (const auto& [entry, entryValue] : value.items()) {
        auto check = section->second.entries.find(entry);
        if (check == section->second.entries.end()) complain(key + "." + entry, "unknown setting");
        else if (std::string problem = check->second(entryValue); !problem.empty()) complain(key + "." + entry, problem);
        else keptSection[entry] = entryValue;
      }
    }
  }
  return kept;
}

}  // namespace outrider
