#pragma once

#include <functional>
#include <stop_token>
#include <vector>

class QPainter;
class XImage;
struct PlacedBand;

// Draws the bands on several threads when the painter paints plainly on an
// image in memory, each band into the page columns no later band overwrites,
// so the page ends up as if they were drawn one by one; advances the
// progress and pumps events as bands finish, and draws no further band once
// the print is cancelled or anything fails, on any thread; a failure is
// thrown on once every thread has stopped. False, with nothing drawn, when
// the painter or the bands do not allow it.
bool DrawBandsOnImagePage(QPainter& painter, const XImage& image, const std::vector<PlacedBand>& bands);

// Looks at each band as a drawing thread comes to it, before the thread
// sees whether the print has stopped; tests hold the threads there or fail
// a band. Gives back the watch it replaces; there is none at first.
using BandWatch = std::function<void(const PlacedBand& band, std::stop_token stopping)>;
BandWatch SetBandWatch(BandWatch watch);
