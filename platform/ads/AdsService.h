#pragma once
// What the game needs of an advertising service: initialise, build a request
// (with extras such as "npa"), and full-screen interstitial adverts that load,
// report when they are ready, show, and tell when the player has closed them.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace outrider {

class Runtime;

struct AdRequest {
  std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& addExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

class Interstitial {
 public:
  using ClosedHandler = std::function<void()>;
  virtual ~Interstitial() = default;

  // Starts loading; asked again while a load runs, that load carries on.
  virtual void load(const AdRequest& request) = 0;
  // True once a load has succeeded, until the advert is shown.
  virtual bool isLoaded() const = 0;
  // Shows the loaded advert over the game; does nothing when none is loaded.
  virtual void show() = 0;
  // Releases the advert (taking it off the screen if it is up); no events follow.
  virtual void destroy() = 0;

  // The player closed the shown advert. Handlers may destroy this interstitial.
  virtual int subscribeClosed(ClosedHandler handler) = 0;
  virtual void unsubscribeClosed(int subscription) = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void initialise(std::function<void()> done) = 0;
  virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId) = 0;
};

// The ads service the runtime was given, else the built-in house adverts.
AdsService& adsService(Runtime& runtime);

}  // namespace outrider
