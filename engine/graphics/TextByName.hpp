#pragma once
// Text formats, display filters and text options as values by name: each is a record
// given as a FieldMap of its fields' names.
//
// A format (a style) maps the names of the properties it sets ("font", "size",
// "color", "align", "leading", "bold", ...) to their values (Bools as 0 or 1,
// "tabStops" a list of numbers); a property it leaves unset is absent.
//
// A filter names its kind under "filter" ("glow" or "dropShadow") beside the fields it
// sets; the others keep the filter's defaults. A glow takes "color", "alpha", "blurX",
// "blurY", "strength", "quality", "inner" and "knockout"; a drop shadow those and
// "distance", "angle" and "hideObject". Filters are given as a list of such records.
//
// Text options map the option names of Text's constructor ("font", "size", "align",
// "color", "resizable", "wordWrap", "leading", "filters") to their values; null counts
// as no options, and an option given as null as absent.
//
// Each reader throws std::invalid_argument("Invalid value for field:" + name) for a
// value of the wrong kind or a name the record does not have.

#include <string_view>

#include "engine/FieldValue.hpp"
#include "engine/graphics/Text.hpp"
#include "platform/BitmapFilter.hpp"
#include "platform/TextFormat.hpp"

namespace engine::graphics {

FieldValue formatToValue(const platform::TextFormat& format);
platform::TextFormat formatFromValue(const FieldValue& value, std::string_view name);
platform::FilterList filtersFromValue(const FieldValue& value, std::string_view name);
TextOptions textOptionsFromValue(const FieldValue& value, std::string_view name);

} // namespace engine::graphics
