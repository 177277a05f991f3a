#include "framework/archive/xml_codec.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/log.hpp"

namespace vialto::nimbra {
namespace {

constexpr int kDeepest = 100;
constexpr char kItem[] = "item";
constexpr char kType[] = "type";
constexpr char kKey[] = "key";  // Of a member whose name can't be an element's.

bool IsElementName(std::string_view name) {
    const auto isNamePart = [](unsigned char c) { return c < 0x80 && (std::isalnum(c) || c == '_'); };
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) && std::ranges::all_of(name, isNamePart);
}

/// XML has no place for most control characters, and readers rewrite the others.
bool IsPlainText(const Json& value) {
    const auto isControl = [](unsigned char c) { return c < ' '; };
    return value.is_string() && std::ranges::none_of(value.get_ref<const std::string&>(), isControl);
}

pugi::xml_node AppendMember(pugi::xml_node parent, const std::string& key) {
    if (IsElementName(key)) return parent.append_child(key.c_str());
    pugi::xml_node item = parent.append_child(kItem);
    item.append_attribute(kKey) = key.c_str();
    return item;
}

void WriteElement(pugi::xml_node element, const Json& value) {
    if (IsPlainText(value)) {
        element.text() = value.get_ref<const std::string&>().c_str();
    } else if (value.is_object()) {
        element.append_attribute(kType) = "object";
        for (const auto& member : value.items()) WriteElement(AppendMember(element, member.key()), member.value());
    } else if (value.is_array()) {
        element.append_attribute(kType) = "array";
        for (const Json& item : value) WriteElement(element.append_child(kItem), item);
    } else {
        element.append_attribute(kType) = "literal";
        element.text() = DumpJson(value).c_str();
    }
}

std::string KeyOf(pugi::xml_node element) {
    return element.attribute(kKey).as_string(element.name());
}

Json ReadElement(pugi::xml_node element, int depth) {
    if (depth > kDeepest) throw std::runtime_error("The document is nested too deeply.");
    const std::string_view type = element.attribute(kType).value();
    if (type == "literal") return ParseJson(element.text().get());
    if (type != "object" && type != "array") return element.text().get();

    Json value = type == "array" ? Json::array() : Json::object();
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        (value.is_array() ? value[value.size()] : value[KeyOf(child)]) = ReadElement(child, depth + 1);
    }
    return value;
}

void ReportUnknown(pugi::xml_node element, const Json& understood) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name != kType && name != kKey) {
            Log::Warning(fmt::format("Unknown attribute {}='{}'", name, attribute.value()));
        }
    }
    size_t index = 0;
    for (const pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (understood.is_array() && index < understood.size()) {
            ReportUnknown(child, understood[index++]);
        } else if (understood.contains(KeyOf(child))) {
            ReportUnknown(child, understood[KeyOf(child)]);
        } else {
            Log::Warning(fmt::format("Unknown Node:{}\t{}", child.name(), child.text().get()));
        }
    }
}

pugi::xml_document Parse(std::string_view text) {
    pugi::xml_document document;
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw std::runtime_error(result.description());
    return document;
}

}  // namespace

std::string WriteXml(const Json& value) {
    pugi::xml_document document;
    WriteElement(document.append_child("value"), value);
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

Json ReadXml(std::string_view document) {
    return ReadElement(Parse(document).document_element(), 0);
}

void ReportUnknownXml(std::string_view document, const Json& understood) {
    ReportUnknown(Parse(document).document_element(), understood);
}

}  // namespace vialto::nimbra
