#pragma once
// Reads the ordered values of a stored custom record by position. A missing value
// reads as empty text, false or 0; a value of another kind reads the same way and
// marks the record malformed().

#include "platform/SerialValue.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

class SerialItems {
public:
    explicit SerialItems(const platform::SerialCustom& record) : _record(record) {}

    const platform::SerialValue* at(std::size_t index) const {
        return index < _record.items.size() ? &_record.items[index] : nullptr;
    }
    std::string text(std::size_t index) {
        const auto* v = at(index);
        if (!v) return {};
        const auto* s = v->as<std::string>();
        _malformed |= !s;
        return s ? *s : std::string();
    }
    bool flag(std::size_t index) {
        const auto* v = at(index);
        if (!v) return false;
        const auto* b = v->as<bool>();
        _malformed |= !b;
        return b && *b;
    }
    // An int, or a whole double within the int range.
    int integer(std::size_t index) {
        const auto* v = at(index);
        if (!v) return 0;
        int result = toInt(*v, std::numeric_limits<int>::min());
        if (result == std::numeric_limits<int>::min()) {
            _malformed = true;
            return 0;
        }
        return result;
    }
    bool malformed() const { return _malformed; }

    // An int value, or a whole double within the int range; `fallback` otherwise.
    static int toInt(const platform::SerialValue& v, int fallback) {
        if (const auto* i = v.as<std::int32_t>()) return *i;
        if (const auto* d = v.as<double>()) {
            if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= std::numeric_limits<std::int32_t>::min() &&
                *d <= std::numeric_limits<std::int32_t>::max())
                return static_cast<int>(*d);
        }
        return fallback;
    }

private:
    const platform::SerialCustom& _record;
    bool _malformed = false;
};

} // namespace game
