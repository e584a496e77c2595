#pragma once

#include "imaging/Dib.h"
#include "imaging/TornEdges.h"

struct ImageEffectSettings;

// Whether the master switch and at least one effect's own switch are on:
// otherwise ApplyEffectChain hands its picture back unchanged.
bool AnyImageEffectOn(const ImageEffectSettings& settings);

// Runs the image effects that are on (each effect's own switch and the
// master switch) over a 32-bit ARGB picture, in the order glare, torn edges,
// stroke, drop shadow. The stroke and the shadow need room: the result is a
// new ARGB picture of the enlarged canvas, or the changed picture itself
// when neither is on. nullopt when a buffer cannot be had.
std::optional<Dib> ApplyEffectChain(Dib argb, const ImageEffectSettings& settings,
                                    const TearRandom& random = SystemTearRandom);
