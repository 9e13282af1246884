#pragma once
// Outbound links of the information window. Each is a per-build setting: define SB_SITE_URL,
// SB_FACEBOOK_URL, SB_TWITTER_URL or SB_RATE_URL to override the placeholder.
#include <string_view>

#ifndef SB_SITE_URL
#define SB_SITE_URL "https://scrollbound.example/"
#endif
#ifndef SB_FACEBOOK_URL
#define SB_FACEBOOK_URL "https://scrollbound.example/news"
#endif
#ifndef SB_TWITTER_URL
#define SB_TWITTER_URL "https://scrollbound.example/community"
#endif
#ifndef SB_RATE_URL
#define SB_RATE_URL "https://scrollbound.example/store"
#endif

namespace game::GameLinks {
inline constexpr std::string_view siteUrl = SB_SITE_URL;
inline constexpr std::string_view facebookUrl = SB_FACEBOOK_URL;
inline constexpr std::string_view twitterUrl = SB_TWITTER_URL;
inline constexpr std::string_view rateUrl = SB_RATE_URL;
} // namespace game::GameLinks
