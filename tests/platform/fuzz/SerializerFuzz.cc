// libFuzzer target for the text serialization reader: any input either reads
// or throws SerialError, and whatever reads writes back to a text that reads
// to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Serializer.hpp"

namespace {

// Recursively checks the value through arrays, object and record fields, custom items and enum
// arguments. NaN never compares equal to itself, so a round trip holding one cannot be checked
// with ==.
bool hasNaN(const platform::SerialValue& v) {
    using namespace platform;
    if (auto* d = v.as<double>()) return std::isnan(*d);
    if (auto* a = v.as<SerialArray>()) {
        for (const auto& e : *a)
            if (hasNaN(e)) return true;
    }
    // Objects and records both hold field vectors, so one walker serves both.
    auto fieldsHaveNaN = [](const std::vector<SerialField>& fields) {
        for (const auto& f : fields)
            if (hasNaN(f.value)) return true;
        return false;
    };
    if (auto* o = v.as<SerialObject>()) return fieldsHaveNaN(o->fields);
    if (auto* r = v.as<SerialRecord>()) return fieldsHaveNaN(r->fields);
    if (auto* c = v.as<SerialCustom>()) {
        for (const auto& e : c->items)
            if (hasNaN(e)) return true;
    }
    if (auto* e = v.as<SerialEnum>()) {
        for (const auto& arg : e->args)
            if (hasNaN(arg)) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::SerialValue value;
    try {
        // Only SerialError counts as a refusal. Any other exception is left uncaught, ends the
        // run, and libFuzzer reports it as a crash.
        value = platform::Unserializer::run(text);
    } catch (const platform::SerialError&) {
        return 0;
    }
    const std::string again = platform::Serializer::run(value);
    // This read is outside the try. A SerialError on text the serializer wrote itself escapes and
    // is reported as a crash.
    const platform::SerialValue back = platform::Unserializer::run(again);
    // abort makes libFuzzer record the input as failing.
    if (!hasNaN(value) && !(back == value)) std::abort();
    return 0;
}
