/*
 * Reads, writes and calls members of described types by name. TypeHandler finds a type's
 * description in a shared registry, and the member and method handlers search that description and
 * then its bases. On each step to a base the instance pointer is converted as well, so that the
 * accessor finally gets a pointer to the type that declares the member. Static members need no
 * instance; for others a null one is refused.
 */
#include "mediation/testmode/member_access.hpp"

#include <algorithm>
#include <list>
#include <stdexcept>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "mediation/config/ad_config.hpp"

namespace vialto::admux {
namespace {

// With a flag other than Any, the member has to agree on being static: Static accepts static
// members and the remaining flag only the others.
template <class Member>
bool Matches(const Member& member, const std::string& name, BindingFlags flags) {
    return member.name == name && (flags == BindingFlags::Any || member.isStatic == (flags == BindingFlags::Static));
}

void RequireInstance(bool isStatic, const void* instance, const std::string& name) {
    if (!isStatic && !instance) throw std::invalid_argument(name + " needs an instance.");
}

/// The values for each of the method's parameters, or nothing if it doesn't fit.
std::optional<MethodHandler::Arguments> Bind(const MethodInfo& method, const MethodHandler::Arguments& args,
                                             const MethodHandler::NamedArguments& namedArgs) {
    if (args.size() > method.parameters.size()) return std::nullopt;
    MethodHandler::Arguments bound;
    size_t namedUsed = 0;
    // Each pass adds one value, so `bound.size()` is also the index of the current parameter. For
    // (a, b = 2, c = 3), the argument 1 and the name c = 9 give 1, 2, 9. A name can only replace a
    // default; a parameter without one has to be filled by position.
    for (const ParameterInfo& parameter : method.parameters) {
        const auto named = namedArgs.find(parameter.name);
        if (bound.size() < args.size()) {
            bound.push_back(args[bound.size()]);
        } else if (!parameter.defaultValue) {
            return std::nullopt;
        } else if (named == namedArgs.end()) {
            bound.push_back(*parameter.defaultValue);
        } else {
            bound.push_back(named->second);
            ++namedUsed;
        }
        // An empty value fits a parameter of whatever type. Others must match exactly, with no
        // conversion: an int doesn't fit a float parameter.
        if (bound.back().has_value() && parameter.type != bound.back().type()) return std::nullopt;
    }
    // Refuses names that were not used, either because no parameter has them or because its place
    // was already filled by position.
    if (namedUsed != namedArgs.size()) return std::nullopt;
    return bound;
}

}  // namespace

struct TypeHandler::Registry {
    /// A list, because types point to their bases.
    std::list<TypeInfo> types{Describe<MediumExtras>("Admux", "Admux.MediumExtras"),
                              Describe<PlatformMedium>("Admux", "Admux.PlatformMedium"),
                              Describe<MediationController>("Admux", "Admux.MediationController"),
                              Describe<AdsGlobalConfig>("Admux", "Admux.AdsGlobalConfig"),
                              Describe<ResponseData>("Admux", "Admux.ResponseData")};
};

TypeHandler::Registry& TypeHandler::TheRegistry() {
    // Built on first use, so that a static initialiser elsewhere can already add types.
    static Immortal<Registry> registry;
    return *registry;
}

TypeInfo& TypeHandler::Add(TypeInfo info) {
    // The reference stays valid as more types are added. Names aren't checked for duplicates, and
    // FindClass returns the one registered first.
    return TheRegistry().types.emplace_back(std::move(info));
}

const TypeInfo* TypeHandler::FindClass(const std::string& assemblyName, const std::string& className) {
    for (const TypeInfo& info : TheRegistry().types) {
        if (info.name == className && (assemblyName.empty() || info.assemblyName == assemblyName)) return &info;
    }
    return nullptr;
}

const TypeInfo& TypeHandler::Of(std::type_index type) {
    const auto found = std::ranges::find(TheRegistry().types, type, &TypeInfo::type);
    if (found == TheRegistry().types.end()) throw std::out_of_range(fmt::format("Type {} not found", type.name()));
    return *found;
}

// `_members` selects the list of members to search and `_kind` names it in the error. The type's
// own members come first and so hide those of a base with the same name. The error names the last
// base reached, not the type the search began with.
const MemberInfo& MemberHandler::Find(const TypeInfo& type, void*& instance, const std::string& name,
                                      BindingFlags flags) const {
    for (const MemberInfo& member : type.*_members) {
        if (Matches(member, name, flags)) return member;
    }
    if (!type.base) throw std::out_of_range(fmt::format("{} {}.{} not found", _kind, type.name, name));
    instance = type.toBase(instance);
    return Find(*type.base, instance, name, flags);
}

const MemberInfo& MemberHandler::Get(const TypeInfo& type, const std::string& name, BindingFlags flags) const {
    // Only the description is wanted, but the null still passes through `toBase` on the way up, so
    // that has to accept it.
    void* none = nullptr;
    return Find(type, none, name, flags);
}

std::any MemberHandler::GetValue(const TypeInfo& type, void* instance, const std::string& name,
                                 BindingFlags flags) const {
    const MemberInfo& member = Find(type, instance, name, flags);
    // Whether an instance is needed is known only once the member has been found.
    RequireInstance(member.isStatic, instance, name);
    return member.get(instance);
}

void MemberHandler::SetValue(const TypeInfo& type, void* instance, const std::string& name, const std::any& value,
                             BindingFlags flags) const {
    const MemberInfo& member = Find(type, instance, name, flags);
    RequireInstance(member.isStatic, instance, name);
    if (!member.set) throw std::invalid_argument(name + " is read-only.");
    member.set(instance, value);
}

std::any MethodHandler::InvokeMethod(const TypeInfo& type, void* instance, const std::string& methodName,
                                     const Arguments& args, const NamedArguments& namedArgs, BindingFlags flags) {
    for (const TypeInfo* owner = &type; owner; owner = owner->base) {
        for (const MethodInfo& method : owner->methods) {
            if (!Matches(method, methodName, flags)) continue;
            const std::optional<Arguments> bound = Bind(method, args, namedArgs);
            // An overload that doesn't fit doesn't end the search; the next one is tried, and then
            // those of the bases. The first that fits is called, so the order of the descriptions
            // decides between several.
            if (!bound) continue;
            RequireInstance(method.isStatic, instance, methodName);
            return method.invoke(instance, *bound);
        }
        // Without this step an inherited method would be called with a pointer to the derived
        // type.
        if (owner->base) instance = owner->toBase(instance);
    }
    throw std::out_of_range(fmt::format("Method {}.{} not found", type.name, methodName));
}

}  // namespace vialto::admux
