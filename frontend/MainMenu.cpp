/*
 * Carries out the main menu's choices by handing each to a runtime service: scene loads, links,
 * consent and quitting. Play works in two steps, showing the loading panel and then, after a
 * delay, asking for the next scene. The links are settled at creation, before a button can use
 * them.
 */
#include "frontend/MainMenu.h"

#include "frontend/Consent.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Runtime.h"
#include "platform/links/LinkOpener.h"
#include "platform/links/LinkSettings.h"

namespace outrider {

namespace {
const ComponentRegistration<MainMenu> mainMenuRegistration("MainMenu", [](ComponentDefinition<MainMenu>& d) {
  d.field("appURL", &MainMenu::appURL);
  d.field("moreappsURL", &MainMenu::moreappsURL);
  d.field("loadingScreen", &MainMenu::loadingScreen);
  d.field("consentPopUpCanvas", &MainMenu::consentPopUpCanvas);
  d.operation("PlayGame", &MainMenu::PlayGame);
  d.operation("LoadNextScene", &MainMenu::LoadNextScene);
  d.operation("ExitGame", &MainMenu::ExitGame);
  d.operation("RateGame", &MainMenu::RateGame);
  d.operation("MoreGamesLoad", &MainMenu::MoreGamesLoad);
  d.operation("OpenPrivacySettings", &MainMenu::OpenPrivacySettings);
});
}  // namespace

void MainMenu::onCreate() {
  LinkSettings links = LinkSettings::from(runtime().assets().settings());
  // Scene data wins; the settings fill in just the link that was left empty, each on its own.
  if (appURL.empty()) appURL = links.appURL;
  if (moreappsURL.empty()) moreappsURL = links.moreappsURL;
}

void MainMenu::onFirstFrame() { runtime().setTimeScale(1.0f); }

void MainMenu::PlayGame() {
  if (loadingScreen) loadingScreen->setShown(true);
  // The call is made by name, so this string must stay the same as the operation registered above.
  callLater("LoadNextScene", kLoadDelay);
}

void MainMenu::LoadNextScene() { runtime().requestSceneLoad("GameMode"); }

// The app loop stops after this frame; the store is closed as the runtime ends.
void MainMenu::ExitGame() { runtime().requestQuit(); }

void MainMenu::RateGame() { LinkOpener::of(runtime()).open(appURL); }

void MainMenu::MoreGamesLoad() { LinkOpener::of(runtime()).open(moreappsURL); }

void MainMenu::OpenPrivacySettings() {
  // Without a pop-up in the scene data the button does nothing.
  if (consentPopUpCanvas) Consent::askAgain(*consentPopUpCanvas);
}

}  // namespace outrider
