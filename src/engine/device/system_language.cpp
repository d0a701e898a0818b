/*
 * Locale names become languages, and languages become English names, through one table scanned
 * from the top. Several codes may lead to the same language, so the first lookup is many-to-one
 * and the second returns the name in the first matching row. Supporting another language takes an
 * enumerator and at least one row here.
 */
#include "engine/device/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {
// Codes must be lower case, because LanguageForLocale lowers its input and then compares exactly.
// Rows that share a language, such as "he" and the older code "iw", should carry the same name,
// since only the first one's is returned. The views point at string literals, so names handed out
// stay valid for the whole run.
struct LanguageEntry {
  std::string_view code;  // ISO 639-1 (a few 639-2 where systems use them)
  SystemLanguage language;
  std::string_view name;
};

// Only "ru" is Russian: Belarusian, Kazakh and Ukrainian devices get the English texts.
constexpr std::array LANGUAGES{
    LanguageEntry{"af", SystemLanguage::AFRIKAANS, "Afrikaans"},
    LanguageEntry{"ar", SystemLanguage::ARABIC, "Arabic"},
    LanguageEntry{"eu", SystemLanguage::BASQUE, "Basque"},
    LanguageEntry{"be", SystemLanguage::BELARUSIAN, "Belarusian"},
    LanguageEntry{"bg", SystemLanguage::BULGARIAN, "Bulgarian"},
    LanguageEntry{"ca", SystemLanguage::CATALAN, "Catalan"},
    LanguageEntry{"zh", SystemLanguage::CHINESE, "Chinese"},
    LanguageEntry{"cs", SystemLanguage::CZECH, "Czech"},
    LanguageEntry{"da", SystemLanguage::DANISH, "Danish"},
    LanguageEntry{"nl", SystemLanguage::DUTCH, "Dutch"},
    LanguageEntry{"en", SystemLanguage::ENGLISH, "English"},
    LanguageEntry{"et", SystemLanguage::ESTONIAN, "Estonian"},
    LanguageEntry{"fo", SystemLanguage::FAROESE, "Faroese"},
    LanguageEntry{"fi", SystemLanguage::FINNISH, "Finnish"},
    LanguageEntry{"fr", SystemLanguage::FRENCH, "French"},
    LanguageEntry{"de", SystemLanguage::GERMAN, "German"},
    LanguageEntry{"el", SystemLanguage::GREEK, "Greek"},
    LanguageEntry{"he", SystemLanguage::HEBREW, "Hebrew"},
    LanguageEntry{"iw", SystemLanguage::HEBREW, "Hebrew"},
    LanguageEntry{"hu", SystemLanguage::HUNGARIAN, "Hungarian"},
    LanguageEntry{"is", SystemLanguage::ICELANDIC, "Icelandic"},
    LanguageEntry{"id", SystemLanguage::INDONESIAN, "Indonesian"},
    LanguageEntry{"in", SystemLanguage::INDONESIAN, "Indonesian"},
    LanguageEntry{"it", SystemLanguage::ITALIAN, "Italian"},
    LanguageEntry{"ja", SystemLanguage::JAPANESE, "Japanese"},
    LanguageEntry{"kk", SystemLanguage::KAZAKH, "Kazakh"},
    LanguageEntry{"ko", SystemLanguage::KOREAN, "Korean"},
    LanguageEntry{"lv", SystemLanguage::LATVIAN, "Latvian"},
    LanguageEntry{"lt", SystemLanguage::LITHUANIAN, "Lithuanian"},
    LanguageEntry{"no", SystemLanguage::NORWEGIAN, "Norwegian"},
    LanguageEntry{"nb", SystemLanguage::NORWEGIAN, "Norwegian"},
    LanguageEntry{"nn", SystemLanguage::NORWEGIAN, "Norwegian"},
    LanguageEntry{"pl", SystemLanguage::POLISH, "Polish"},
    LanguageEntry{"pt", SystemLanguage::PORTUGUESE, "Portuguese"},
    LanguageEntry{"ro", SystemLanguage::ROMANIAN, "Romanian"},
    LanguageEntry{"ru", SystemLanguage::RUSSIAN, "Russian"},
    LanguageEntry{"sh", SystemLanguage::SERBO_CROATIAN, "Serbo-Croatian"},
    LanguageEntry{"sr", SystemLanguage::SERBO_CROATIAN, "Serbo-Croatian"},
    LanguageEntry{"hr", SystemLanguage::SERBO_CROATIAN, "Serbo-Croatian"},
    LanguageEntry{"bs", SystemLanguage::SERBO_CROATIAN, "Serbo-Croatian"},
    LanguageEntry{"sk", SystemLanguage::SLOVAK, "Slovak"},
    LanguageEntry{"sl", SystemLanguage::SLOVENIAN, "Slovenian"},
    LanguageEntry{"es", SystemLanguage::SPANISH, "Spanish"},
    LanguageEntry{"sv", SystemLanguage::SWEDISH, "Swedish"},
    LanguageEntry{"th", SystemLanguage::THAI, "Thai"},
    LanguageEntry{"tr", SystemLanguage::TURKISH, "Turkish"},
    LanguageEntry{"uk", SystemLanguage::UKRAINIAN, "Ukrainian"},
    LanguageEntry{"vi", SystemLanguage::VIETNAMESE, "Vietnamese"},
};
}  // namespace

SystemLanguage LanguageForLocale(std::string_view _locale) {
  // "pt-BR" is cut at index 2 and leaves "pt". With no separator the result is npos and substr
  // keeps the whole name, so a plain "uk" works too. A name that starts with a separator, or an
  // empty one, leaves an empty code, which matches no row.
  const size_t end = _locale.find_first_of("_-.@");
  std::string code(_locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char _c) { return static_cast<char>(std::tolower(_c)); });
  // The whole code must match, not a prefix: "rus" does not find "ru" and ends as UNKNOWN.
  for (const LanguageEntry& e : LANGUAGES)
    if (e.code == code) return e.language;
  return SystemLanguage::UNKNOWN;
}

std::string_view LanguageName(SystemLanguage _language) {
  // SERBO_CROATIAN stops at the "sh" row, and its other three rows hold the same name. UNKNOWN has
  // no row, so it falls through to the text below.
  for (const LanguageEntry& e : LANGUAGES)
    if (e.language == _language) return e.name;
  return "Unknown";
}

}  // namespace eng
