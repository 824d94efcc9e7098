// Every member the game's components are known to have shows in the state
// dump, so a field left out of a registration is caught here, not by a player
// reading a dump that lacks it. A type that is not in this build yet is passed
// over; it is checked from the day it is registered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/StateDump.h"

namespace outrider {
namespace {

// Left out of the table: EnemyAI's and EnemyAICopy's `hitInfo` (the last ray
// hit, a scratch record) and `waitForSecondsAvoid` (a reusable wait), which
// are machinery of the code rather than state of the game.
struct KnownMembers {
  // Serves three ends in the test below: the key looked up in the component registry, the name of
  // the object made to hold the component, and the label in a failure message.
  const char* type;
  // "a" a field, "a.b" a field of a nested record, "a[].b" one of each element.
  std::vector<std::string> members;
};

// One row per component type, and the order of rows does not matter because the test remembers
// which rows it used. A nested path does not stand in for its parent: BikeControl lists
// "bikeSetting" and "wheels" as well as paths such as "bikeSetting.gears" and "wheels[].drive", so
// both the record and its content are looked for. When a member is renamed in a registration, its
// string here has to change with it, since the match is on the exact key.
const std::vector<KnownMembers> kKnownMembers = {
    {"BikeAnimation", {"animator", "ikActive", "RestTime", "IKPoints", "myBike", "player", "eventPoint", "crashSound", "bikeRigidbody", "BikeScript", "myPosition", "myRotation", "timer", "steer", "speed", "groundedTime", "grounded", "gameOverAnimation"}},
    {"BikeCamera", {"target", "smooth", "distance1", "height1", "Angle1", "distance2", "height2", "Angle2", "cameraSwitchView", "yVelocity", "Switch", "startingPosition", "startingRotation", "myCamera", "bikeControl"}},
    {"BikeControl", {"controlMode", "bikeWheels", "bikeSounds", "bikeParticles", "bikeSetting", "cameraSwitchViews", "SteerRotation", "grounded", "MotorRotation", "crash", "steer", "brake", "slip", "steer2", "accel", "shifmotor", "curTorque", "powerShift", "shift", "flipRotate", "speed", "efficiencyTable", "efficiencyTableStep", "shiftDelay", "audioSource", "currentGear", "motorRPM", "wantedRPM", "w_rotate", "myRigidbody", "shifting", "Wheelie", "deltaRotation1", "deltaRotation2", "wheels", "startingPosition", "startingRotation", "bikeAnimation", "bikeStopped", "accelFwd", "accelBack", "steerAmount", "isReset", "bikeSetting.showNormalGizmos", "bikeSetting.hitGround", "bikeSetting.MainBody", "bikeSetting.bikeSteer", "bikeSetting.maxWheelie", "bikeSetting.speedWheelie", "bikeSetting.slipBrake", "bikeSetting.springs", "bikeSetting.dampers", "bikeSetting.bikePower", "bikeSetting.shiftPower", "bikeSetting.brakePower", "bikeSetting.shiftCentre", "bikeSetting.maxSteerAngle", "bikeSetting.maxTurn", "bikeSetting.shiftDownRPM", "bikeSetting.shiftUpRPM", "bikeSetting.idleRPM", "bikeSetting.stiffness", "bikeSetting.automatic", "bikeSetting.gears", "wheels[].wheel", "wheels[].axle", "wheels[].collider", "wheels[].startPos", "wheels[].rotation", "wheels[].maxSteer", "wheels[].drive", "wheels[].pos_y"}},
    {"BikeGUI", {"tachometerNeedle", "barShiftGUI", "speedText", "GearText", "gearst", "thisAngle"}},
    {"EnemyAI", {"rotationSpeed", "attackTime", "minAttackTime", "avoidTime", "minChaseSpeed", "minRunSpeed", "chaseSpeed", "runSpeed", "projectileSpawnPoint", "gunTransform", "enemyProjectileObjectPool", "ignoreDistance", "minAvoidDistance", "energyManager", "player", "navAgent", "anim", "enemyHealth", "attacking", "attackCounter", "avoiding", "avoidCounter", "avoidDestinationIsPlayer", "canShootCheckObstacleMask", "attackTriggerCollider", "normalCollider", "outerCollider", "attackSoundClipArrays"}},
    {"EnemyAICopy", {"waypoints", "autoWaypoints", "rotationSpeed", "attackTime", "minAttackTime", "avoidTime", "patrolSpeed", "runSpeed", "projectileSpawnPoint", "enemyProjectileObjectPool", "ignoreDistance", "minAvoidDistance", "gunShootSound", "energyManager", "waypointIndex", "attacking", "numberOfAutoWaypoints", "lengthOfPathAutoWaypoint", "autoWaypointsArray", "hitInfo"}},
    {"EnemyHealth", {"maxHealth", "currentHealthAmount", "defeatParticles", "aggressiveParticles", "aggressiveModeThreshold", "isDefeated", "healthBarCanvas", "healthBarFill", "defeatSoundClips", "anim", "enemyAI", "gameManager", "aggressiveModeEnabled"}},
    {"EnemyHealthCopy", {"maxHealth", "currentHealthAmount", "attackTriggerCollider", "normalCollider", "outerCollider", "defeatParticles", "isDefeated", "floatingScoreCanvas", "healthBarCanvas", "healthBarFill", "defeatSoundClips", "scoreValue", "anim", "enemyAI", "gameManager", "floatingScoreVelocity"}},
    {"EnemyMeleeAIBasic", {"minWalkSpeed", "attackDistance", "minAttackTime", "enemyState", "player", "navAgent", "anim", "energyManager", "walkSpeed", "attackTime", "attackCounter", "normalCollider", "enemyType", "minAvoidDistance", "avoidTime", "minAvoidCheckTime", "avoidFrequencyRank", "attacks", "avoidCheckTime", "avoidCheckCounter", "avoidCounter", "attackSoundClipArrays"}},
    {"EnemySpawner", {"numberOfEnemies", "enemyTemplates", "minSpawnRadius"}},
    {"EnemySpawnerFightMode", {"enemyTemplates", "minSpawnRadius", "spawnPoints", "numberOfEnemyObjects"}},
    {"EnergyManager", {"maxEnergy", "energyBarFill", "invincibilityTime", "outOfEnergy", "energyAmount", "gameManager", "bikeControl", "invincibilityHitParticles", "hitParticlesScript", "energyBarAnimator", "playerWasHit"}},
    {"EnergyPickUp", {"energyToAdd", "collectParticles", "objectRenderer", "objectCollider", "gameManager", "energyManager", "collected"}},
    {"FuelManager", {"maxFuelAmount", "fuelSlider", "bikeControl", "outOfFuel", "fuelAmount", "fuelDecreaseSpeed", "gameManager"}},
    {"GameManager", {"timeInGame", "score", "timeText", "scoreText", "dynamicScoreAnim", "dynamicScoreText", "dynamicTimeText", "scoreTextGameOver", "highScoreText", "gameOverCanvas", "pointRingSound", "bikeControlScript", "loadingScreen", "gameOver", "initialTimeInGame", "admobManager"}},
    {"GameManagerStandardLevel", {"numberOfEnemies", "playerBikes", "worldNumber", "levelToUnlock", "enemiesText", "energyManager", "uiCanvas", "gameOverCanvas", "levelCompleteCanvas", "resetButton", "menuButton", "bikeStartingPoint", "soundsObject", "mainCameraTransform", "loadingScreenCanvas", "fadeBlackImageCanvas", "music", "currentNumberOfEnemies", "bikeControl", "bikeCamera", "respawnPoint", "respawnRotationEuler", "isGameOver", "levelCompleted", "pauseOrExitToMenuButtonOnHUDclicked", "buttonOnPauseOrExitToMenuPanelClicked", "buttonOnPostLevelCanvasClicked", "admobManager"}},
    {"GameManagerFightMode", {"numberOfEnemies", "playerBikes", "enemiesText", "energyManager", "uiCanvas", "gameOverCanvas", "levelCompleteCanvas", "resetButton", "menuButton", "bikeStartingPoint", "soundsObject", "mainCameraTransform", "loadingScreenCanvas", "fadeBlackImageCanvas", "music", "enemySpawner", "currentNumberOfEnemies", "bikeControl", "bikeCamera", "respawnPoint", "respawnRotationEuler", "isGameOver", "levelCompleted", "pauseOrExitToMenuButtonOnHUDclicked", "buttonOnPauseOrExitToMenuPanelClicked", "buttonOnPostLevelCanvasClicked", "admobManager"}},
    {"GameManagerTrainingArea", {"numberOfEnemies", "playerBikes", "enemiesText", "uiCanvas", "levelCompleteCanvas", "resetButton", "bikeStartingPoint", "soundsObject", "mainCameraTransform", "loadingScreenCanvas", "music", "trainingObjectSpawner", "currentNumberOfEnemies", "bikeControl", "bikeCamera", "respawnPoint", "respawnRotationEuler", "levelCompleted", "pauseOrExitToMenuButtonOnHUDclicked", "admobManager"}},
    {"GameManagerTransport", {"numberOfCargo", "cargoDeliveredText", "cargoDeliveredSound", "gameOverCanvas", "levelCompleteCanvas", "cargoHolder", "targetArrow", "bikeControl", "levelToUnlock", "cargoObjects", "fuelManager", "isGameOver", "levelCompleted", "currentDeliveredCargo", "nextCargoObjectIndex", "admobManager"}},
    {"ImpactExplosionEffect", {"impactParticles", "explosionSound", "explosionClips"}},
    {"MeleeDamageTrigger", {"damage", "playerEnergyManager"}},
    {"MissileLauncher", {"missileObjectPool", "explosionImpactObjectPool", "hitParticlesObjectPool", "missileSpawnPoints", "missileLaunchSound", "rb", "tempMissileSpawnPointsList", "waitForSecondsMissleLaunchTime", "canLaunchMissiles"}},
    {"MusicManager", {"musicOnSprite", "musicOffSprite", "musicTemplate", "musicImage", "musicObject"}},
    {"ObjectPool", {"objectToPool", "amountOfObjects", "pooledObjects"}},
    {"PaletteColour", {"meaning", "glow", "shownPalette"}},
    {"PickUpObject", {"scoreToAdd", "collectParticles", "objectRenderer", "objectCollider"}},
    {"PlatformWithAddForce", {"forceToAdd", "rendererToScrollTexture", "scrollSpeed", "player", "offset"}},
    {"PlayerShooting", {"shootingMainPoint", "thirdWeaponShootingPoints", "hitParticlesObjectPool", "impactEffectObjectPool", "weaponSound", "weapon3Sound", "weapon1Damage", "weapon3Damage", "fireRate", "secondaryFireRate", "thirdFireRate", "muzzleFlashWeapon1", "shootingWeapon1", "shotTimer", "missileLauncher", "shootableMask"}},
    {"ProjectileExploding", {"minSpeed", "maxSpeed", "damage", "explosionRadius", "enemyMask", "impactObjectPool", "hitParticlesObjectPool"}},
    {"PostLevelPopUp", {"cameraPostLevel", "mainCamera", "bikeCameraScript", "platform", "levelCompPlatformColor", "standingPoint1", "standingPoint2", "characterModels", "soundsObject", "character"}},
    {"PowerUp", {"gameManager", "collected"}},
    {"ProjectileEnemy", {"speed", "damage", "playerEnergyManager"}},
    {"ShootMissileButton", {"timeToReactivateButton", "playerShooting", "button", "buttonClicked"}},
    {"Skidmarks", {"maxMarks", "markWidth", "groundOffset", "minDistance", "indexShift", "numMarks", "skidmarks", "updated", "skidmake"}},
    {"SoundObjectPool", {"objectToPool", "amountOfObjects", "pooledAudioSources"}},
    {"Sounds", {"energyPickUpSound", "damageSound", "damageSoundClips", "enemyDefeatSoundObjectPool", "enemyAttackSoundObjectPool"}},
    {"SpaceshipAnimation", {"minAnimResumeTime", "maxAnimResumeTime", "anim"}},
    {"TargetTrainingObject", {"maxHealth", "minDistanceToMove", "minTimeToWait", "minMoveSpeed", "defeatParticles", "defeatSoundClips", "navAgent", "waitForSecondsWhileLoop", "rb", "gameManager", "isDefeated", "moveSpeed", "currentHealthAmount"}},
    {"TrainingObjectSpawner", {"minNumberOfObjects", "maxNumberOfObjects", "trainingObjectTemplates", "minSpawnRadius", "maxSpawnRadius", "numberOfTrainingObjects"}},
    {"TurretAnimation", {"animatorSpeed", "anim"}},
    {"WheelSkidmarks", {"skidCaller", "startSlipValue", "skidmarks", "lastSkidmark", "wheel_col"}},
};

// The member at `path` of a dumped component, or null when it is not there.
const nlohmann::json* memberAt(const nlohmann::json& entry, const std::string& path) {
  // Walks down the JSON tree one path part at a time, with `at` on the node reached so far. For
  // "wheels[].pos_y" the first part is "wheels[]", which leads to the array "wheels" and on to its
  // element 0, and the second part "pos_y" is then looked up in that element. The result points
  // into the caller's tree, so it is valid only as long as that tree lives and is not changed.
  const nlohmann::json* at = &entry;
  size_t start = 0;
  // The bound includes path.size() so that a path ending in a dot still gets a last, empty part,
  // which then has to exist as a key. substr accepts a start equal to the size and gives an empty
  // string, but throws beyond it.
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    // The part runs up to the next dot, or to the end of the path when there is none. In
    // "bikeSetting.gears" the dot is at 11, so the first part is characters 0 to 10 and the next
    // search starts at 12.
    std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // The size test keeps a bare "[]" from being cut down to an empty key; it is looked up
    // literally instead.
    bool eachElement = key.size() > 2 && key.ends_with("[]");
    if (eachElement) key.resize(key.size() - 2);
    // Both tests must come before the lookup below, because operator[] on a const JSON object does
    // not insert and is undefined for a missing key. Only the presence of the key counts: a member
    // dumped as JSON null is still found and gives a non-null pointer.
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
    if (eachElement) {
      // An empty array has no element to look into, so the path counts as not there. A row with a
      // "[]" path therefore needs a component that dumps at least one element as soon as it is
      // created.
      if (!at->is_array() || at->empty()) return nullptr;
      // Element 0 speaks for the whole array; later elements are not looked at.
      at = &(*at)[0];
    }
    // The last part has been resolved, so `at` is the answer. This is the normal way out of the
    // loop.
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

// Makes one object for each table row whose type can be created, dumps the whole runtime once,
// then looks up each listed member in the matching dump entry. Rows and dumped objects are paired
// by index, so the order of creation has to be the order in the dump.
TEST(RegisteredFields, TheDumpShowsEveryKnownMemberOfEveryComponent) {
  Runtime runtime;
  // Held in a creation batch so no onCreate runs: the components have no scene around them.
  std::vector<Component*> held;
  // The runtime is handed the address of `held`, so the vector must stay in place until the
  // matching pop.
  runtime.pushCreationBatch(&held);
  // Keeps the rows that really got an object, in creation order, since skipped rows would
  // otherwise shift the pairing. The pointers stay good because the table is const and never
  // grows.
  std::vector<const KnownMembers*> checked;
  for (const KnownMembers& known : kKnownMembers) {
    const ComponentType* type = ComponentRegistry::instance().find(known.type);
    // The null test must come first, as canCreate() is called through the pointer. A row whose
    // name is not in the registry is skipped without any message, so renaming a component type
    // means renaming its row too, or its members drop out of this check.
    if (!type || !type->canCreate()) continue;
    // Each object gets exactly one component from here, which is why the check below can read
    // index 0 of its components.
    runtime.createObject(known.type).attachComponent(type->create(), *type);
    checked.push_back(&known);
  }
  // Done before the first ASSERT, which returns from the test on failure: that way the runtime is
  // not left with a batch pointing at a vector that is destroyed before it.
  runtime.popCreationBatch();
  // With no type registered the loops below would run zero times and the test would pass without
  // having checked anything.
  ASSERT_FALSE(checked.empty());

  const nlohmann::json dump = dumpState(runtime);
  // Guards the indexing below. An extra object in the dump would shift the pairing of rows and
  // entries, and a missing one would send the index past the end, so the test stops here on a
  // different count.
  ASSERT_EQ(dump["objects"].size(), checked.size());
  for (size_t i = 0; i < checked.size(); ++i) {
    const nlohmann::json& entry = dump["objects"][i]["components"][0];
    // EXPECT rather than ASSERT lets the loop go on after a failure, so a single run names all the
    // missing members of all the checked types.
    for (const std::string& member : checked[i]->members)
      EXPECT_NE(memberAt(entry, member), nullptr) << checked[i]->type << " does not show " << member;
  }
}

}  // namespace
}  // namespace outrider
