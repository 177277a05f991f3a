/*
 * Resolves keys along two paths: plain lookups ask the delegate, while lookups with arguments call
 * an accessor by name. Either way, an empty or missing text sends the question on to the extra
 * sources of `GlobalState`. The accessor map is built once, when `Instance` is first used.
 */
#include "localization/locale_runtime.hpp"

#include <stdexcept>

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "localization/global_state.hpp"
#include "localization/locale.hpp"

namespace vialto::localization {
namespace {

using Values = std::vector<TextAccessor::Value>;

TextAccessor WithoutParameters(std::optional<std::string> (*accessor)()) {
    return {.parameters = {}, .call = [accessor](const Values&) { return accessor(); }};
}

LocaleRuntime::Accessors AccessorsOfLocale() {
    LocaleRuntime::Accessors accessors;
    // The one accessor here with a parameter: called with "GeneralTextLevel" it returns the text
    // of that key. `Invoke` has already checked the count and kind, so `front` and `std::get` find
    // a string.
    accessors["GetProperty"] = {.parameters = {TextAccessor::Parameter::Text}, .call = [](const Values& values) {
                                    return Locale::GetProperty(std::get<std::string>(values.front()));
                                }};
// The same key list that declares the accessors of `Locale` registers them here, so a new key
// needs no change in this function.
#define TEXT_KEY(key) accessors.emplace(#key, WithoutParameters(&Locale::key));
#include "localization/text_keys.inc"
#undef TEXT_KEY
    return accessors;
}

std::string TableKey(std::string_view key, bool convert) {
    return convert ? Formatter::ConvertToCamelCase(key) : std::string(key);
}

}  // namespace

std::string Formatter::ConvertToCamelCase(std::string_view name) {
    constexpr std::string_view kSeparators = "_ \t\n\v\f\r";
    std::string converted;
    // True at the start and after a separator, so "level__guide" gives "LevelGuide": a run of
    // separators counts as one. Letters inside a word keep their case.
    bool startsWord = true;
    for (const char character : name) {
        const bool separates = kSeparators.find(character) != std::string_view::npos;
        if (!separates) converted += startsWord ? ToUpper({&character, 1}).front() : character;
        startsWord = separates;
    }
    return converted;
}

const LocaleRuntime& LocaleRuntime::Instance() {
    static const Immortal<LocaleRuntime> instance(std::make_unique<LanguageRuntime>(), AccessorsOfLocale());
    return *instance;
}

LocaleRuntime::LocaleRuntime(std::unique_ptr<IRuntime> delegate, Accessors accessors)
    : _delegate(std::move(delegate)), _accessors(std::move(accessors)) {
    if (!_delegate) throw std::invalid_argument("Can't find class for name Languages.Generated.LanguageRuntime");
}

std::optional<std::string> LocaleRuntime::FindProperty(std::string_view key, bool forceConvertKey) const {
    const std::string tableKey = TableKey(key, forceConvertKey);
    const auto text = _delegate->FindProperty(tableKey);
    // The extra sources get the converted key, not the one passed in.
    return text && !text->empty() ? text : GlobalState::Instance().GetExtraText(tableKey, {});
}

SpriteRef LocaleRuntime::FindPicture(std::string_view key, bool forceConvertKey) const {
    const std::string tableKey = TableKey(key, forceConvertKey);
    const SpriteRef picture = _delegate->FindPicture(tableKey);
    return picture ? picture : GlobalState::Instance().GetExtraSprite(tableKey);
}

std::string LocaleRuntime::GetFormatLocale(std::string_view key, bool forceCovertKey, const Arguments& args) const {
    const std::string tableKey = TableKey(key, forceCovertKey);
    const auto accessor = _accessors.find(tableKey);
    // Take "GeneralTextLevel" with the argument "5": its accessor has no parameters, so `Invoke`
    // returns nothing, and the extra sources are asked to format that key with "5".
    const auto text = accessor == _accessors.end() ? std::nullopt : accessor->second.Invoke(args);
    return text && !text->empty() ? *text : OnInvokeError(tableKey, args);
}

std::string LocaleRuntime::OnInvokeError(std::string_view key, const Arguments& args) {
    return GlobalState::Instance().GetExtraText(key, args).value_or("");
}

}  // namespace vialto::localization
