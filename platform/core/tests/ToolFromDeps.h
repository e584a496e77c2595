#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

// A test that needs a program scripts/deps installs (pandoc, unrtf,
// xcompmgr, ...): without it the test is skipped on a developer's machine,
// but fails in CI (CI is set there), where a skip would hide that it never
// ran.
#define QV_SKIP_UNLESS_CI(reason)                                                  \
    do {                                                                           \
        if (qEnvironmentVariableIsSet("CI"))                                       \
            FAIL() << reason << " (scripts/deps installs it; CI runs every test)"; \
        GTEST_SKIP() << reason;                                                    \
    } while (false)
