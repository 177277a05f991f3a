#pragma once

#include <cstddef>
#include <vector>

#include "base/json.hpp"
#include "base/record.hpp"

namespace vialto::nimbra {

/// A map that is stored as the two parallel lists "keys" and "values".
template <class Key, class Value>
class SerializableDictionary {
public:
    OrderedMap<Key, Value> Dictionary;

    static constexpr FieldName kFieldNames[] = {{"_keys", "keys"}, {"_values", "values"}};

    /// As of the last load.
    const std::vector<Key>& Keys() const { return _keys; }
    const std::vector<Value>& Values() const { return _values; }

    void BeforeSave() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : Dictionary) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    /// A key without a value gets zero, and one that repeats its last value.
    void AfterLoad() {
        Dictionary.clear();
        for (size_t i = 0; i < _keys.size(); ++i) Dictionary[_keys[i]] = i < _values.size() ? _values[i] : Value{};
    }

private:
    std::vector<Key> _keys;
    std::vector<Value> _values;

    BOOST_DESCRIBE_CLASS(SerializableDictionary, (), (), (), (_keys, _values))
};

}  // namespace vialto::nimbra
