#pragma once
// The names of the game's clips in the clip library: scene data names them in
// AudioSource.clip, SoundClipData.clip and clip lists. All are made in code
// (audio/content/) on first use; the effects are mono so they can be placed.

namespace outrider::clips {

inline constexpr const char* engine = "engine";          // loop; pitch 1 at idle, 2 at the up-shift
inline constexpr const char* nitro = "nitro";            // loop
inline constexpr const char* gunShot = "gunShot";
inline constexpr const char* weapon3Shot = "weapon3Shot";
inline constexpr const char* missileLaunch = "missileLaunch";
inline constexpr const char* explosion1 = "explosion1";
inline constexpr const char* explosion2 = "explosion2";
inline constexpr const char* explosion3 = "explosion3";
inline constexpr const char* energyPickUp = "energyPickUp";
inline constexpr const char* pointRing = "pointRing";
inline constexpr const char* damageHit1 = "damageHit1";
inline constexpr const char* damageHit2 = "damageHit2";
inline constexpr const char* enemyShot1 = "enemyShot1";  // ranged enemies' attack
inline constexpr const char* enemyShot2 = "enemyShot2";
inline constexpr const char* enemyStrike1 = "enemyStrike1";  // melee enemies' attack
inline constexpr const char* enemyStrike2 = "enemyStrike2";
inline constexpr const char* enemyDefeat1 = "enemyDefeat1";
inline constexpr const char* enemyDefeat2 = "enemyDefeat2";
inline constexpr const char* enemyDefeat3 = "enemyDefeat3";
inline constexpr const char* lightningCrackle = "lightningCrackle";  // loop
inline constexpr const char* cargoPickUp = "cargoPickUp";
inline constexpr const char* cargoDelivered = "cargoDelivered";
inline constexpr const char* runOver = "runOver";        // the end of a point run, as its panel comes up
inline constexpr const char* menuMusic = "menuMusic";    // stereo loop
inline constexpr const char* levelMusic = "levelMusic";  // stereo loop

}  // namespace outrider::clips
