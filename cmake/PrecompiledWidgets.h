// The Qt Widgets part of the precompiled headers (cmake/QvPrecompiledHeaders.cmake),
// for the targets that use Qt Widgets.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QWidget>
