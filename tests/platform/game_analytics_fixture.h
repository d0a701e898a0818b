#pragma once
// The analytics fixture for the platform's tests: each run also finds the key store unclaimed.
#include "sdk/analytics/analytics_fixture.h"
#include "support/game_app_fixture.h"

using GameAnalyticsFixture = AnalyticsFixtureOn<test_support::GameAppFixture>;
