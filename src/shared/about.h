#pragma once
// The maker's lines that several windows show.

#include <string_view>

namespace brv {

inline constexpr std::string_view kMakerWebAddress = "www.brenvolat.example";
inline constexpr std::string_view kMakerUrl = "http://www.brenvolat.example";
// The application ID: the web address's domain in reverse order and the program's name. It names
// the desktop entries, the AppStream metainfo and the icon (the build reads it from this line).
inline constexpr std::string_view kApplicationId = "example.brenvolat.Brenvolat";
inline constexpr std::string_view kCopyrightLine = "Copyright (c) 2004 Brenvolat-Software";
inline constexpr std::string_view kVersionDate = "17.03.2004";

}  // namespace brv
