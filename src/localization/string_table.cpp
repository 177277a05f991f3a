/*
 * Picks the table for a language and loads its file lazily into a cache shared by all tables. The
 * `StringTable` constants hold just a name, so they can be `constexpr` while the texts live in
 * that cache.
 */
#include "localization/string_table.hpp"

#include <fmt/format.h>

#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/tsv.hpp"

namespace vialto::localization {
namespace {

// Languages without a row, such as `Polish` or `ChineseSimplified`, get the English table from
// `Of`. Uncrossing the Thai and Turkish rows would show each language the other's texts.
constexpr std::pair<LocalLanguage, const StringTable*> kTranslations[] = {
    {LocalLanguage::Dutch, &LanguageNl},      {LocalLanguage::French, &LanguageFr},
    {LocalLanguage::German, &LanguageDe},     {LocalLanguage::Indonesian, &LanguageIn},
    {LocalLanguage::Italian, &LanguageIt},    {LocalLanguage::Japanese, &LanguageJa},
    {LocalLanguage::Korean, &LanguageKo},     {LocalLanguage::Portuguese, &LanguagePt},
    {LocalLanguage::Russian, &LanguageRu},    {LocalLanguage::Spanish, &LanguageEs},
    {LocalLanguage::Thai, &LanguageTr},       {LocalLanguage::Turkish, &LanguageTh},
    {LocalLanguage::Vietnamese, &LanguageVi}, {LocalLanguage::ChineseTraditional, &LanguageZhHK},
    {LocalLanguage::Malay, &LanguageMs},
};

StringTable::Texts ReadTexts(std::string_view name) {
    StringTable::Texts texts;
    try {
        ReadTsv(Files::ProgramFolder() / "assets/strings" / fmt::format("{}.tsv", name), {"key", "text"},
                [&](const TsvRow& row) {
                    // `emplace` keeps the first text of a repeated key and reports false for the
                    // second, which gets that row rejected.
                    if (!texts.emplace(row.Text("key"), row.Text("text")).second)
                        row.Reject("key", "a key not used before");
                });
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
        // Drops the rows read before the error, so that a language is never half loaded.
        texts.clear();
    }
    return texts;
}

}  // namespace

const StringTable& StringTable::Of(LocalLanguage language) {
    for (const auto& [translated, table] : kTranslations) {
        if (translated == language) return *table;
    }
    return LanguageEn;
}

const StringTable::Texts& StringTable::Properties() const {
    // An empty result is cached too, so a file that failed is neither read nor logged again. The
    // returned references stay valid as more languages load, because `std::unordered_map` doesn't
    // move its elements when it grows.
    static Immortal<std::unordered_map<std::string_view, Texts>> loaded;
    const auto found = loaded->find(_name);
    return found != loaded->end() ? found->second : loaded->emplace(_name, ReadTexts(_name)).first->second;
}

std::optional<std::string> StringTable::ReadProperty(std::string_view key) const {
    const Texts& texts = Properties();
    const auto found = texts.find(std::string(key));
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

}  // namespace vialto::localization
