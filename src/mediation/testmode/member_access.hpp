#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/record.hpp"

// Reaching fields, properties and methods by name, for tooling. Only what is registered can be reached; the records of
// the ad configuration always are. A name that isn't found throws `std::out_of_range`, and a value of the wrong type
// `std::bad_any_cast`. From one thread at a time.

namespace vialto::admux {

enum class BindingFlags { Instance, Static, Any };

/// A field or a property. A static one is given a null instance.
struct MemberInfo {
    std::string name;
    bool isStatic = false;
    std::function<std::any(void* instance)> get;
    /// Empty if it is read-only.
    std::function<void(void* instance, const std::any& value)> set{};
};

struct ParameterInfo {
    std::string name;
    std::type_index type;
    std::optional<std::any> defaultValue{};
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    std::vector<ParameterInfo> parameters;
    std::function<std::any(void* instance, const std::vector<std::any>& arguments)> invoke;
};

struct TypeInfo {
    std::type_index type;
    std::string assemblyName;
    std::string name;
    std::vector<MemberInfo> fields{};
    std::vector<MemberInfo> properties{};
    std::vector<MethodInfo> methods{};

    const TypeInfo* base = nullptr;
    void* (*toBase)(void* instance) = nullptr;
};

class TypeHandler {
public:
    /// Makes `T` reachable, with the fields of its own field list if it has one. The caller adds the other members. A
    /// `Base` must have been registered before.
    template <class T, class Base = void>
    static TypeInfo& Register(std::string assemblyName, std::string className) {
        TypeInfo& info = Add(Describe<T>(std::move(assemblyName), std::move(className)));
        if constexpr (!std::is_void_v<Base>) {
            info.base = &Of(typeid(Base));
            info.toBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
        }
        return info;
    }

    /// Null if there is none. Without an assembly name, the first type of that name in any.
    static const TypeInfo* FindClass(const std::string& assemblyName, const std::string& className);
    static const TypeInfo& Of(std::type_index type);

private:
    struct Registry;

    template <class T>
    static TypeInfo Describe(std::string assemblyName, std::string className) {
        TypeInfo info{typeid(T), std::move(assemblyName), std::move(className)};
        if constexpr (DescribedRecord<T>) {
            using namespace boost::describe;
            boost::mp11::mp_for_each<describe_members<T, mod_any_access>>([&]<class Field>(Field) {
                const auto of = [](void* instance) -> auto& { return static_cast<T*>(instance)->*Field::pointer; };
                info.fields.push_back({.name = Field::name,
                                       .get = [of](void* instance) { return std::any(of(instance)); },
                                       .set =
                                           [of](void* instance, const std::any& value) {
                                               of(instance) =
                                                   std::any_cast<std::decay_t<decltype(of(instance))>>(value);
                                           }});
            });
        }
        return info;
    }

    static Registry& TheRegistry();
    static TypeInfo& Add(TypeInfo info);
};

/// Fields or properties. A look-up goes on into the base types.
class MemberHandler {
public:
    constexpr MemberHandler(const char* kind, std::vector<MemberInfo> TypeInfo::* members)
        : _kind(kind), _members(members) {}

    const MemberInfo& Get(const TypeInfo& type, const std::string& name, BindingFlags flags = BindingFlags::Any) const;
    std::any GetValue(const TypeInfo& type, void* instance, const std::string& name, BindingFlags flags) const;
    void SetValue(const TypeInfo& type, void* instance, const std::string& name, const std::any& value,
                  BindingFlags flags) const;

    template <class T>
    std::any GetInstanceValue(T& instance, const std::string& name) const {
        return GetValue(TypeHandler::Of(typeid(T)), &instance, name, BindingFlags::Instance);
    }
    template <class T>
    void SetInstanceValue(T& instance, const std::string& name, const std::any& value) const {
        SetValue(TypeHandler::Of(typeid(T)), &instance, name, value, BindingFlags::Instance);
    }
    std::any GetStaticValue(const TypeInfo& type, const std::string& name) const {
        return GetValue(type, nullptr, name, BindingFlags::Static);
    }
    void SetStaticValue(const TypeInfo& type, const std::string& name, const std::any& value) const {
        SetValue(type, nullptr, name, value, BindingFlags::Static);
    }

private:
    /// Moves `instance` along to the base that has the member.
    const MemberInfo& Find(const TypeInfo& type, void*& instance, const std::string& name, BindingFlags flags) const;

    const char* _kind;
    std::vector<MemberInfo> TypeInfo::* _members;
};

inline constexpr MemberHandler FieldHandler{"Field", &TypeInfo::fields};
inline constexpr MemberHandler PropertyHandler{"Property", &TypeInfo::properties};

struct MethodHandler {
    using Arguments = std::vector<std::any>;
    using NamedArguments = std::map<std::string, std::any>;

    /// Calls the first method of that name which takes all the values given and has defaults for the rest. Only a
    /// parameter with a default can be named, and an empty value fits any parameter.
    static std::any InvokeMethod(const TypeInfo& type, void* instance, const std::string& methodName,
                                 const Arguments& args, const NamedArguments& namedArgs, BindingFlags flags);

    template <class T>
    static std::any InvokeInstanceMethod(T& instance, const std::string& methodName, const Arguments& args = {},
                                         const NamedArguments& namedArgs = {}) {
        return InvokeMethod(TypeHandler::Of(typeid(T)), &instance, methodName, args, namedArgs, BindingFlags::Instance);
    }
    static std::any InvokeStaticMethod(const TypeInfo& type, const std::string& methodName, const Arguments& args = {},
                                       const NamedArguments& namedArgs = {}) {
        return InvokeMethod(type, nullptr, methodName, args, namedArgs, BindingFlags::Static);
    }
};

}  // namespace vialto::admux
