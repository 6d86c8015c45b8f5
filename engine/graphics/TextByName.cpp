/*
 * Converts between records of named fields (FieldMap and FieldList values) and text formats, glow
 * and drop-shadow filters and the options of Text's constructor. eachFormatField and
 * eachFilterField hand each struct member, with its name, to a visitor. readRecord uses that
 * visitor to find the member for each record key and convert the value into it. formatToValue uses
 * it the other way, writing out only the properties that are set. Any wrong kind or unknown key
 * goes to property_detail::invalidValue, so one bad entry rejects the whole value.
 */
#include "engine/graphics/TextByName.hpp"

#include <memory>
#include <string>
#include <type_traits>

#include "engine/PropertyTable.hpp"
#include "platform/DropShadowFilter.hpp"
#include "platform/GlowFilter.hpp"

namespace engine::graphics {

namespace {

using property_detail::invalidValue;

// This is the one list of format property names, and both directions read it, so a name added here
// is written out and accepted alike.
template <class Format, class Each> void eachFormatField(Format& f, Each each) {
    each("align", f.align); each("blockIndent", f.blockIndent); each("bold", f.bold); each("bullet", f.bullet);
    each("color", f.color); each("display", f.display); each("font", f.font); each("indent", f.indent);
    each("italic", f.italic); each("kerning", f.kerning); each("leading", f.leading);
    each("leftMargin", f.leftMargin); each("letterSpacing", f.letterSpacing); each("rightMargin", f.rightMargin);
    each("size", f.size); each("tabStops", f.tabStops); each("target", f.target);
    each("underline", f.underline); each("url", f.url);
}

// Only drop shadows get the last three fields, so a glow record that names "distance" is rejected
// as unknown.
template <class Filter, class Each> void eachFilterField(Filter& f, Each each) {
    each("color", f.color); each("alpha", f.alpha); each("blurX", f.blurX); each("blurY", f.blurY);
    each("strength", f.strength); each("quality", f.quality); each("inner", f.inner); each("knockout", f.knockout);
    if constexpr (std::is_same_v<Filter, platform::DropShadowFilter>) {
        each("distance", f.distance); each("angle", f.angle); each("hideObject", f.hideObject);
    }
}

// Any value that is not a FieldMap is invalid for the field named.
const FieldMap& asRecord(const FieldValue& value, std::string_view name) {
    const auto* record = std::get_if<FieldMap>(&value);
    if (!record) invalidValue(name);
    return *record;
}

// Writes the record's entries into the fields of the same names (an optional field
// takes the value as set); `skip` names an entry that is no field.
template <class Record, class EachField>
void readRecord(const FieldMap& record, Record& into, EachField eachField, std::string_view name,
                std::string_view skip = {}) {
    // Each key is compared with every field name, and a key that matches none fails the whole
    // record.
    for (const auto& [key, value] : record.entries) {
        if (key == skip) continue;
        bool known = false;
        // The structured bindings are re-bound as init-captures so that the visitor can refer to
        // them.
        eachField(into, [&, &key = key, &value = value](const char* field, auto& member) {
            if (key != field) return;
            known = true;
            using M = std::remove_reference_t<decltype(member)>;
            // An optional member takes a conversion to its value type; a member that has no entry
            // keeps its prior state (unset, or the filter's default).
            if constexpr (property_detail::IsOptional<M>::value)
                member = property_detail::fromValue<typename M::value_type>(value, name);
            else
                member = property_detail::fromValue<M>(value, name);
        });
        // Here known is still false, because no field name equalled the key.
        if (!known) invalidValue(name);
    }
}

template <class Filter>
std::shared_ptr<const platform::BitmapFilter> filterFrom(const FieldMap& record, std::string_view name) {
    auto filter = std::make_shared<Filter>();
    // The entry "filter" names the kind rather than a field, so it is skipped instead of rejected.
    readRecord(record, *filter, [](Filter& f, auto each) { eachFilterField(f, each); }, name, "filter");
    // Only the low 24 bits are kept, so 0xFF336699 becomes 0x336699.
    filter->color &= 0xFFFFFFu;
    return filter;
}

} // namespace

FieldValue formatToValue(const platform::TextFormat& format) {
    FieldMap record;
    eachFormatField(format, [&record](const char* field, const auto& member) {
        // Unset properties are left out, so reading the record back sets the same properties.
        if (member) record.entries.emplace(field, property_detail::toValue(*member));
    });
    return record;
}

platform::TextFormat formatFromValue(const FieldValue& value, std::string_view name) {
    platform::TextFormat format;
    readRecord(asRecord(value, name), format, [](platform::TextFormat& f, auto each) { eachFormatField(f, each); },
               name);
    return format;
}

platform::FilterList filtersFromValue(const FieldValue& value, std::string_view name) {
    const auto* list = std::get_if<FieldList>(&value);
    if (!list) invalidValue(name);
    platform::FilterList filters;
    for (const FieldValue& item : list->items) {
        const FieldMap& record = asRecord(item, name);
        const auto kind = record.entries.find("filter");
        // A missing "filter" key or a kind that is not a string leaves kindName null, and the
        // record is invalid.
        const auto* kindName = kind == record.entries.end() ? nullptr : std::get_if<std::string>(&kind->second);
        if (kindName && *kindName == "glow") filters.push_back(filterFrom<platform::GlowFilter>(record, name));
        else if (kindName && *kindName == "dropShadow")
            filters.push_back(filterFrom<platform::DropShadowFilter>(record, name));
        else invalidValue(name);
    }
    return filters;
}

TextOptions textOptionsFromValue(const FieldValue& value, std::string_view name) {
    TextOptions options;
    // A null value means no options at all, so every option stays absent.
    if (std::holds_alternative<std::monostate>(value)) return options;
    for (const auto& [key, option] : asRecord(value, name).entries) {
        // An option given as null is skipped, so it stays absent rather than failing.
        if (std::holds_alternative<std::monostate>(option)) continue;
        if (key == "font") options.font = property_detail::fromValue<std::string>(option, name);
        else if (key == "size") options.size = property_detail::fromValue<int>(option, name);
        else if (key == "align") options.align = property_detail::fromValue<std::string>(option, name);
        else if (key == "color") options.color = property_detail::fromValue<std::uint32_t>(option, name);
        else if (key == "resizable") options.resizable = property_detail::fromValue<bool>(option, name);
        else if (key == "wordWrap") options.wordWrap = property_detail::fromValue<bool>(option, name);
        else if (key == "leading") options.leading = property_detail::fromValue<int>(option, name);
        else if (key == "filters") options.filters = filtersFromValue(option, name);
        else invalidValue(name);
    }
    return options;
}

} // namespace engine::graphics
