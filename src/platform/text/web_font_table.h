#pragma once
// Where the web page's packed font table sits in its file system.
namespace platform {
inline constexpr const char* web_font_table_path = "/fonts/fonts.tsv";
}
