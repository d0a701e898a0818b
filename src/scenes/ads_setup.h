#pragma once
// The advert settings of this build, as the scene sets them: the mediation SDK key and the ad
// unit ids. These are placeholders of the right forms (86 letters, digits and underscores; 16
// lowercase hex digits) that only the desktop test network accepts; a store build replaces them.
namespace scenes {

inline constexpr const char* ADS_SDK_KEY =
    "TEST_KEY_ricochet_desktop_only_not_a_real_mediation_sdk_key_00000000000000000000000000";
inline constexpr const char* ADS_BANNER_ID = "0000000000000001";
inline constexpr const char* ADS_INTERSTITIAL_ID = "0000000000000002";
inline constexpr const char* ADS_REWARDED_ID = "0000000000000003";
// Seconds of game time between two interstitials.
inline constexpr float ADS_INTERSTITIAL_COOLDOWN = 60.0f;

// Adds the ads facade and its back-end to the scene being built.
void BuildAds();

}  // namespace scenes
