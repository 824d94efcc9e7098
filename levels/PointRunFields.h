/*
 * Registers the members of PointRunManager for a deriving manager M, so that its managers share
 * one set of names and one order. A manager calls describeHead(), adds any lines of its own, then
 * calls describeTail().
 */
#pragma once
// The scene-data fields and operations both point-run managers declare, in
// their order; GameManager puts its time pop-up line between them.

#include "frontend/AdMobManager.h"
#include "levels/PointRunManager.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentDefinition.h"
#include "platform/core/Limits.h"
#include "platform/ui/Text.h"
#include "motorbike/BikeControl.h"

namespace outrider::point_run {

template <class M>
void describeHead(ComponentDefinition<M>& d) {
  // The range is symmetric, so negative values lie within it as well. It belongs to the
  // registration only; during play addClamped() holds the counters to the range of an int.
  d.field("timeInGame", &PointRunManager::timeInGame, -limits::kCountdownSeconds, limits::kCountdownSeconds);
  d.field("score", &PointRunManager::score, -limits::kScorePoints, limits::kScorePoints);
  d.field("timeText", &PointRunManager::timeText);
  d.field("scoreText", &PointRunManager::scoreText);
  d.field("dynamicScoreAnim", &PointRunManager::dynamicScoreAnim);
  d.field("dynamicScoreText", &PointRunManager::dynamicScoreText);
}

template <class M>
void describeTail(ComponentDefinition<M>& d) {
  d.field("scoreTextGameOver", &PointRunManager::scoreTextGameOver);
  d.field("highScoreText", &PointRunManager::highScoreText);
  d.field("pointsEarnedText", &PointRunManager::pointsEarnedText);
  d.field("gameOverCanvas", &PointRunManager::gameOverCanvas);
  d.field("pointRingSound", &PointRunManager::pointRingSound);
  d.field("bikeControlScript", &PointRunManager::bikeControlScript);
  d.field("loadingScreen", &PointRunManager::loadingScreen);
  d.field("gameOver", &PointRunManager::gameOver);
  // A value from the scene doesn't last: onFirstFrame() overwrites it with timeInGame.
  d.field("initialTimeInGame", &PointRunManager::initialTimeInGame);
  d.field("admobManager", &PointRunManager::admobManager);
  d.operation("RestartGame", &PointRunManager::RestartGame);
  d.operation("OnClickMenuButtonHUD", &PointRunManager::OnClickMenuButtonHUD);
  // PointRunManager schedules and cancels this by the same string, and LoadMainMenu likewise, so a
  // rename has to change both places.
  d.operation("DecreaseTime", &PointRunManager::DecreaseTime);
  d.operation("LoadMainMenu", &PointRunManager::LoadMainMenu);
}

}  // namespace outrider::point_run
