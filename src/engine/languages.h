#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// A language the game is translated into, with the few forms its numbers and dates take.
struct Language {
  // The catalog's name (po/<code>.po): "de", "pt_BR".
  std::string_view code;
  // The language named in itself, as the Settings list shows it: "Deutsch".
  std::string_view ownName;
  // The page's <html lang> form: "pt-BR".
  std::string_view tag;
  // Put between each three digits of a number of five digits or more (four for "en" and "ja").
  std::string_view thousands;
  // Whether four-digit numbers take the separator too.
  bool groupsFourDigits;
  // The date with %1$s the day, %2$s the month's name, %3$s the year, %4$s the month's number.
  std::string_view datePattern;
  // The months' names as a date writes them (January first).
  std::array<std::string_view, 12> months;
};

// Every language the game has, English first.
const std::vector<Language>& Languages();
// The language whose code is exactly `code`, or null.
const Language* FindLanguage(std::string_view code);
// The language a locale name or language tag asks for ("de_DE.UTF-8", "pt-BR", "fr"): its
// language and region first ("pt_BR"), then its language alone ("pt" gives "pt_BR"); null for
// "C", "POSIX", empty or one the game does not have.
const Language* MatchLanguage(std::string_view locale);
// The system's language from its environment: the first of LC_ALL, LC_MESSAGES and LANG (in that
// order) that names a language the game has; null when none does.
const Language* SystemLanguage(const std::function<std::optional<std::string>(const char*)>& env);

// `value` with the shown language's thousands separator.
std::string FormatNumber(int64_t value);
// The date in the shown language's form ("3 January 2027", "3. Januar 2027", "2027年1月3日").
std::string FormatDate(int year, int month, int day);

}  // namespace tl
