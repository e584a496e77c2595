#pragma once

// The shadow angle and percentages as the property grids show them: whole
// numbers on sliders, stored as radians and fractions.

// Whole degrees of a stored angle, with the four preset directions snapped
// back to their exact values (a float in radians comes back just below them).
int ShadowDegreesFromRadians(float radians);
float ShadowRadiansFromDegrees(int degrees);

// The preset direction of an angle: 0 lower right (315), 1 lower left (225),
// 2 upper right (45), 3 upper left (135), 4 custom.
int ShadowDirectionOfDegrees(int degrees);
// The angle of a preset direction; -1 for custom.
int ShadowDegreesOfDirection(int direction);

// A stored fraction as a whole per cent, rounded so that showing and storing
// again never changes the value.
int PercentFromFraction(float fraction);
