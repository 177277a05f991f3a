#pragma once

#include <cstddef>
#include <vector>

#include <boost/describe.hpp>

#include "base/json.hpp"

namespace vialto::nimbra {

/// A map that is stored as the two parallel lists "keys" and "values".
template <class Key, class Value>
class SerializableDictionary {
public:
    OrderedMap<Key, Value> Dictionary;

    /// As of the last load.
    const std::vector<Key>& Keys() const { return keys; }
    const std::vector<Value>& Values() const { return values; }

    void BeforeSave() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : Dictionary) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    /// A key without a value gets zero, and one that repeats its last value.
    void AfterLoad() {
        Dictionary.clear();
        for (size_t i = 0; i < keys.size(); ++i) Dictionary[keys[i]] = i < values.size() ? values[i] : Value{};
    }

private:
    std::vector<Key> keys;
    std::vector<Value> values;

    BOOST_DESCRIBE_CLASS(SerializableDictionary, (), (), (), (keys, values))
};

}  // namespace vialto::nimbra
