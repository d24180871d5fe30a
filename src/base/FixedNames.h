#pragma once

namespace tessaro::names {

inline constexpr const char* appName = "Tessaro";
inline constexpr const char* appVersion = "2.9.0";
// The desktop's name for the program: its desktop entry, icon and metainfo are named by it.
inline constexpr const char* appId = TESSARO_APP_ID;
inline constexpr const char* helpPage = "help_20.htm?";
inline constexpr const char* mainSet = "qv_clips";
inline constexpr const char* trashSet = "qv_trash";
inline constexpr const char* dateFormat = "%yyyy-%mm-%dd  %hh:%ii:%ss";
inline constexpr const char* sortSuffix = " ";
// Ends the title of the column the clip list was last sorted by.
inline constexpr const char* sortedSuffix = " (sorted)";
// Title of boxes about fatal start-up failures: the name with the trade-mark sign.
inline constexpr const char* appTitleWithMark = "Tessaro\u2122";
inline constexpr const char* supportAddress = TESSARO_SUPPORT_ADDRESS;
// The vendor's web site, ending with "/"; every page of it is named relative to this.
inline constexpr const char* vendorSite = TESSARO_VENDOR_SITE;

}  // namespace tessaro::names
