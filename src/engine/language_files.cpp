#include "engine/language_files.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/languages.h"
#include "engine/translation.h"

namespace tl {

bool ShowLanguageFrom(std::string_view code, const std::string& folder, std::string& why) {
  UseCatalog(nullptr, "en");
  const Language* language = FindLanguage(code);
  if (!language) {
    why = "no language '" + std::string(code) + "'";
    return false;
  }
  if (language->code == "en") return true;
  const std::string path = folder + "/" + std::string(language->code) + ".mo";
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (!file.good() && !file.eof()) {
    why = "the catalog " + path + " cannot be read";
    return false;
  }
  std::optional<MessageCatalog> catalog = MessageCatalog::Parse(bytes, why);
  if (!catalog) {
    why = path + ": " + why;
    return false;
  }
  UseCatalog(std::make_shared<const MessageCatalog>(std::move(*catalog)),
             std::string(language->code));
  return true;
}

namespace {

struct LanguageSource {
  std::string folder;
  std::string systemCode;
  std::function<void(const std::string&)> choiceHandler;
};

LanguageSource& Source() {
  static LanguageSource source;
  return source;
}

}  // namespace

void SetLanguageSource(std::string folder, std::string systemCode) {
  Source().folder = std::move(folder);
  Source().systemCode = std::move(systemCode);
}

bool ShowChosenLanguage(std::string_view setting, std::string& why) {
  const LanguageSource& source = Source();
  if (source.folder.empty()) {
    UseCatalog(nullptr, "en");
    return true;
  }
  const std::string code = !setting.empty()             ? std::string(setting)
                           : !source.systemCode.empty() ? source.systemCode
                                                        : std::string("en");
  return ShowLanguageFrom(code, source.folder, why);
}

void SetLanguageChoiceHandler(std::function<void(const std::string& setting)> handler) {
  Source().choiceHandler = std::move(handler);
}

const std::function<void(const std::string& setting)>& LanguageChoiceHandler() {
  return Source().choiceHandler;
}

}  // namespace tl
