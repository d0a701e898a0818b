#pragma once
// The languages a device may report, and how a locale name ("ru_RU.UTF-8", "be-BY", "uk") maps
// to one. The game only tells Russian from everything else; the rest are here so a log line or
// a later translation can name them.
#include <string_view>

namespace eng {

enum class SystemLanguage {
  UNKNOWN,
  AFRIKAANS, ARABIC, BASQUE, BELARUSIAN, BULGARIAN, CATALAN, CHINESE, CZECH, DANISH, DUTCH,
  ENGLISH, ESTONIAN, FAROESE, FINNISH, FRENCH, GERMAN, GREEK, HEBREW, HUNGARIAN, ICELANDIC,
  INDONESIAN, ITALIAN, JAPANESE, KAZAKH, KOREAN, LATVIAN, LITHUANIAN, NORWEGIAN, POLISH,
  PORTUGUESE, ROMANIAN, RUSSIAN, SERBO_CROATIAN, SLOVAK, SLOVENIAN, SPANISH, SWEDISH, THAI,
  TURKISH, UKRAINIAN, VIETNAMESE,
};

// The language of a locale name: its language part (before '_', '-', '.' or '@'), any case.
// Unlisted or malformed names are UNKNOWN.
SystemLanguage LanguageForLocale(std::string_view _locale);

// The language's English name ("Russian"), for log lines.
std::string_view LanguageName(SystemLanguage _language);

}  // namespace eng
