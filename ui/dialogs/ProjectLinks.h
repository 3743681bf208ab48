// Where users reach the project: the support address and the web pages shown in the about box.
// The domain is the project's placeholder until it has a public home of its own.
#pragma once

inline constexpr const char* ProjectDomain = "pivella.example.org";
inline constexpr const char* SupportMailAddress = "support@pivella.example.org";
inline constexpr const char* ProjectSiteUrl = "https://pivella.example.org/";
inline constexpr const char* ProjectForumUrl = "https://pivella.example.org/forum/";
inline constexpr const char* ProjectDownloadUrl = "https://pivella.example.org/telechargement/";
