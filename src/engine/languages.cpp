#include "engine/languages.h"

#include <cctype>

#include "engine/translation.h"

namespace tl {
namespace {

// A no-break space keeps a number's groups on one line.
constexpr std::string_view kNoBreakSpace = "\u00a0";

}  // namespace

const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {"en",
       "English",
       "en",
       ",",
       true,
       "%1$s %2$s %3$s",
       {"January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December"}},
      {"de",
       "Deutsch",
       "de",
       ".",
       false,
       "%1$s. %2$s %3$s",
       {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
        "Oktober", "November", "Dezember"}},
      {"fr",
       "Français",
       "fr",
       kNoBreakSpace,
       false,
       "%1$s %2$s %3$s",
       {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
        "octobre", "novembre", "décembre"}},
      {"es",
       "Español",
       "es",
       ".",
       false,
       "%1$s de %2$s de %3$s",
       {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
        "octubre", "noviembre", "diciembre"}},
      {"pt_BR",
       "Português (Brasil)",
       "pt-BR",
       ".",
       true,
       "%1$s de %2$s de %3$s",
       {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
        "outubro", "novembro", "dezembro"}},
      {"it",
       "Italiano",
       "it",
       ".",
       true,
       "%1$s %2$s %3$s",
       {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
        "settembre", "ottobre", "novembre", "dicembre"}},
      {"pl",
       "Polski",
       "pl",
       kNoBreakSpace,
       false,
       "%1$s %2$s %3$s",
       {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
        "września", "października", "listopada", "grudnia"}},
      {"ru",
       "Русский",
       "ru",
       kNoBreakSpace,
       false,
       "%1$s %2$s %3$s г.",
       {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
        "октября", "ноября", "декабря"}},
      {"uk",
       "Українська",
       "uk",
       kNoBreakSpace,
       false,
       "%1$s %2$s %3$s р.",
       {"січня", "лютого", "березня", "квітня", "травня", "червня", "липня", "серпня", "вересня",
        "жовтня", "листопада", "грудня"}},
      {"ja",
       "日本語",
       "ja",
       ",",
       true,
       "%3$s年%4$s月%1$s日",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  return languages;
}

const Language* FindLanguage(std::string_view code) {
  for (const Language& language : Languages())
    if (language.code == code) return &language;
  return nullptr;
}

const Language* MatchLanguage(std::string_view locale) {
  // "de_DE.UTF-8@euro" is read as "de_DE"; "pt-BR" as "pt_BR".
  const size_t end = locale.find_first_of(".@");
  std::string name(locale.substr(0, end));
  for (char& c : name)
    if (c == '-') c = '_';
  const size_t region = name.find('_');
  std::string language = name.substr(0, region);
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (language.empty() || language == "c" || language == "posix") return nullptr;
  if (region != std::string::npos) {
    std::string country = name.substr(region + 1);
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const Language* exact = FindLanguage(language + "_" + country)) return exact;
  }
  if (const Language* plain = FindLanguage(language)) return plain;
  for (const Language& known : Languages())
    if (known.code.substr(0, known.code.find('_')) == language) return &known;
  return nullptr;
}

const Language* SystemLanguage(const std::function<std::optional<std::string>(const char*)>& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = env(name);
    if (!value || value->empty()) continue;
    if (const Language* language = MatchLanguage(*value)) return language;
  }
  return nullptr;
}

namespace {

const Language& Shown() {
  const Language* language = FindLanguage(ShownLanguage());
  return language ? *language : Languages().front();
}

}  // namespace

std::string FormatNumber(int64_t value) {
  const Language& language = Shown();
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  if (digits.size() < (language.groupsFourDigits ? 4u : 5u)) return (negative ? "-" : "") + digits;
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += language.thousands;
    out += digits[i];
  }
  return (negative ? "-" : "") + out;
}

std::string FormatDate(int year, int month, int day) {
  const Language& language = Shown();
  const std::string_view name = month >= 1 && month <= 12 ? language.months[month - 1] : "";
  return Format(language.datePattern,
                {std::to_string(day), name, std::to_string(year), std::to_string(month)});
}

}  // namespace tl
