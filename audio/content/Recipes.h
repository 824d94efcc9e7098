#pragma once
// The game's sounds, each made in code. The clip library runs these on first
// use (ClipCatalogue.cpp); tests and tools may call them directly.

#include "platform/audio/Synth.h"

namespace outrider::recipes {

// Vehicle: seamless loops.
synth::Signal engineLoop();
synth::Signal nitroLoop();

// Weapons and blasts.
synth::Signal gunShot();
synth::Signal weapon3Shot();
synth::Signal missileLaunch();
synth::Signal explosion(int variant);  // 1..3

// Rewards.
synth::Signal energyPickUp();
synth::Signal pointRing();
synth::Signal cargoPickUp();
synth::Signal cargoDelivered();
synth::Signal runOver();

// Hits and enemies.
synth::Signal damageHit(int variant);     // 1..2
synth::Signal enemyShot(int variant);     // 1..2
synth::Signal enemyStrike(int variant);   // 1..2
synth::Signal enemyDefeat(int variant);   // 1..3
synth::Signal lightningCrackle();         // loop

// Music: seamless stereo loops.
synth::StereoSignal menuMusic();
synth::StereoSignal levelMusic();

}  // namespace outrider::recipes
