#pragma once

#include <any>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.hpp"
#include "base/task.hpp"

namespace vialto::admux {

class IAdErrorClient;

struct Extensions {
    template <class T, class Action>
    static T Apply(T object, Action action) {
        action(object);
        return object;
    }

    /// Sets each record's `index` to its position.
    template <class T>
    static void InjectIndex(std::vector<T>& records) {
        int index = 0;
        for (T& record : records) record.index = index++;
    }

    /// The element with the smallest key, or null if there are none. A key of 0 counts as "none yet", so whatever
    /// follows such an element replaces it; the order in which price tiers are asked depends on that.
    template <std::ranges::range List, class KeyOf>
    static auto MinBy(List& list, KeyOf keyOf) -> decltype(&*std::begin(list)) {
        using Key = std::decay_t<decltype(keyOf(*std::begin(list)))>;
        decltype(&*std::begin(list)) best = nullptr;
        Key bestKey{};
        for (auto& element : list) {
            const Key key = keyOf(element);
            if (bestKey != Key() && !(key < bestKey)) continue;
            best = &element;
            bestKey = key;
        }
        return best;
    }

    /// Throws `std::out_of_range` if there is no such element.
    template <class List>
    static typename List::value_type RemoveAndGet(List& list, size_t index) {
        typename List::value_type element = std::move(list.at(index));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    /// Nothing if the key is absent or holds another type.
    template <class T>
    static std::optional<T> TryGetValue(const std::map<std::string, std::any>& map, const std::string& key) {
        const auto found = map.find(key);
        const T* value = found == map.end() ? nullptr : std::any_cast<T>(&found->second);
        return value ? std::optional<T>(*value) : std::nullopt;
    }

    /// As much of `text` as an event parameter may hold: 100 characters.
    static std::string ToAnalysisEventValue(std::string_view text);
    /// "code_message", followed by "/code_message" of the network behind a mediating one, as an event value.
    static std::string ToAnalyticsErrorMessage(const IAdErrorClient& error);

    /// Reports the failure of a task that nobody awaits as an unhandled exception, as soon as it has failed.
    template <class T>
    static void CheckException(const Task<T>& task) {
        ReportFailure(task);
    }

private:
    template <class T>
    static Task<> ReportFailure(Task<T> task) {
        try {
            co_await task;
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
};

/// Argument checks, which throw `std::invalid_argument` with the message.
struct Preconditions {
    static void CheckNotNull(const void* reference, const char* message);
    static void CheckNotNullNotEmpty(std::string_view text, const char* message);
};

}  // namespace vialto::admux
