/*
 * Turns SerialValue trees into a compact tagged text and reads such text back. Serializer walks a
 * value recursively and appends one tag letter per value to a buffer. It writes each distinct
 * string once and later occurrences as an index. Unserializer reads the same grammar with a cursor
 * and keeps the strings it has read, in order, so those indexes resolve. Reading throws
 * SerialError on malformed input and reports the cursor position; it also limits nesting depth,
 * total decoded bytes and runs of nulls, and can reject class and enum names through the
 * knownClass and knownEnum callbacks.
 */
#include "platform/Serializer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Characters written as they are; every other byte, including '%', spaces and non-ASCII bytes,
// becomes a percent escape.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
}

// Each reserved byte becomes '%' and two uppercase hex digits: a space (0x20) gives "%20", so "a
// b" becomes "a%20b". Callers write the length of this encoded form, not of the original string.
std::string urlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Gives -1 for a non-hex character, which readString treats as a bad escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Largest run of nulls or enum argument list accepted, whatever the text claims.
constexpr std::int64_t MAX_COUNT = 1 << 20;

} // namespace

// ---- Serializer ----

std::string Serializer::run(const SerialValue& value) {
    // A fresh Serializer per call, so string indexes start at 0 in every text, as they do for a
    // fresh Unserializer.
    Serializer s;
    s.serialize(value);
    return s.toString();
}

// The first time a string appears, it takes the next index and is written as y<encoded
// length>:<encoded text>. Later copies are written as R<index>: writing "ab" twice gives
// "y2:abR0". Field names and class names share this table, and the reader numbers strings in the
// same order, so both sides must visit strings identically.
void Serializer::writeString(const std::string& s) {
    auto found = _strings.find(s);
    if (found != _strings.end()) {
        _buffer += 'R';
        _buffer += std::to_string(found->second);
        return;
    }
    const int index = static_cast<int>(_strings.size());
    _strings.emplace(s, index);
    const std::string encoded = urlEncode(s);
    _buffer += 'y';
    _buffer += std::to_string(encoded.size());
    _buffer += ':';
    _buffer += encoded;
}

// Each field is a name followed by a value, and 'g' closes the list; an empty object is therefore
// just "og".
void Serializer::writeFields(const std::vector<SerialField>& fields) {
    for (const auto& f : fields) {
        writeString(f.name);
        serialize(f.value);
    }
    _buffer += 'g';
}

void Serializer::serialize(const SerialValue& value) {
    if (value.isNull()) {
        _buffer += 'n';
    } else if (auto* b = value.as<bool>()) {
        _buffer += *b ? 't' : 'f';
    } else if (auto* i = value.as<std::int32_t>()) {
        // Zero has its own tag 'z' with no digits; other ints are 'i' and their decimal text, e.g.
        // -7 gives "i-7".
        if (*i == 0) {
            _buffer += 'z';
        } else {
            _buffer += 'i';
            _buffer += std::to_string(*i);
        }
    } else if (auto* x = value.as<double>()) {
        // NaN and the infinities get the tags k, p and m because the reader's 'd' case only
        // accepts digits, signs, '.' and exponent letters.
        if (std::isnan(*x)) {
            _buffer += 'k';
        } else if (std::isinf(*x)) {
            _buffer += *x > 0 ? 'p' : 'm';
        } else {
            char text[64];
            auto result = std::to_chars(text, text + sizeof text, *x); // shortest text that reads back exactly
            _buffer += 'd';
            _buffer.append(text, result.ptr);
        }
    } else if (auto* s = value.as<std::string>()) {
        writeString(*s);
    } else if (auto* a = value.as<SerialArray>()) {
        _buffer += 'a';
        // A single null is written as 'n', while a run of two or more is written as u<count>: [1,
        // null, null, null] gives "ai1u3h". Nulls in objects or records are not grouped this way.
        for (std::size_t k = 0; k < a->size();) {
            if ((*a)[k].isNull()) {
                std::size_t run = 1;
                while (k + run < a->size() && (*a)[k + run].isNull()) ++run;
                if (run == 1) {
                    _buffer += 'n';
                } else {
                    _buffer += 'u';
                    _buffer += std::to_string(run);
                }
                k += run;
            } else {
                serialize((*a)[k]);
                ++k;
            }
        }
        _buffer += 'h';
    } else if (auto* o = value.as<SerialObject>()) {
        _buffer += 'o';
        writeFields(o->fields);
    } else if (auto* r = value.as<SerialRecord>()) {
        _buffer += 'c';
        writeString(r->className);
        writeFields(r->fields);
    } else if (auto* c = value.as<SerialCustom>()) {
        _buffer += 'C';
        writeString(c->className);
        for (const auto& item : c->items) serialize(item);
        _buffer += 'g';
    } else if (auto* e = value.as<SerialEnum>()) {
        // An enum is written by name ('w') when it has a name or no valid index; only an empty
        // name with an index ≥ 0 is written by index as j<enum>:<index>. Both forms then add ':'
        // and the argument count, followed by the arguments, with no closing letter.
        if (!e->name.empty() || e->index < 0) {
            _buffer += 'w';
            writeString(e->enumName);
            writeString(e->name);
        } else {
            _buffer += 'j';
            writeString(e->enumName);
            _buffer += ':';
            _buffer += std::to_string(e->index);
        }
        _buffer += ':';
        _buffer += std::to_string(e->args.size());
        for (const auto& arg : e->args) serialize(arg);
    }
}

// ---- Unserializer ----

Unserializer::Unserializer(std::string text) : _text(std::move(text)) {}

SerialValue Unserializer::run(const std::string& text) {
    Unserializer u(text);
    SerialValue v = u.unserialize();
    // Text left after the top-level value is an error, even if it would parse.
    if (!u.atEnd()) u.fail("unexpected characters after the value");
    return v;
}

// Always throws. The message reports _pos, so callers first rewind _pos to where a token began
// when they want that position shown.
void Unserializer::fail(const std::string& reason) const {
    throw SerialError("Invalid serialized data at position " + std::to_string(_pos) + ": " + reason);
}

char Unserializer::next() {
    if (_pos >= _text.size()) fail("unexpected end of text");
    return _text[_pos++];
}

void Unserializer::expect(char c) {
    if (_pos >= _text.size()) fail(std::string("expected '") + c + "', found the end of text");
    if (_text[_pos] != c) fail(std::string("expected '") + c + "', found '" + _text[_pos] + "'");
    ++_pos;
}

// Reads an optional sign and then decimal digits. It stops once the value passes 2^40, so the
// int64 cannot overflow, and leaves range checks to callers. On failure it rewinds to the number's
// start before throwing.
std::int64_t Unserializer::readInteger() {
    const std::size_t start = _pos;
    bool negative = false;
    if (_pos < _text.size() && (_text[_pos] == '-' || _text[_pos] == '+')) negative = _text[_pos++] == '-';
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (_pos < _text.size() && _text[_pos] >= '0' && _text[_pos] <= '9') {
        value = value * 10 + (_text[_pos] - '0');
        if (value > std::int64_t{1} << 40) {
            _pos = start;
            fail("number too large");
        }
        ++_pos;
        ++digits;
    }
    if (digits == 0) {
        _pos = start;
        fail("expected a number");
    }
    return negative ? -value : value;
}

// Keeps a running total of decoded bytes below maxDecodedBytes, written so that the subtraction
// cannot wrap. Because a reference is charged its string's length again, repeated references
// cannot make large output for free.
void Unserializer::charge(std::size_t bytes) {
    if (bytes > maxDecodedBytes - std::min(_decoded, maxDecodedBytes))
        fail("values too large (more than " + std::to_string(maxDecodedBytes) + " bytes decoded)");
    _decoded += bytes;
}

std::string Unserializer::readString() {
    const std::size_t start = _pos;
    const char tag = next();
    // R<index> refers to the index-th new string read so far in this text.
    if (tag == 'R') {
        const std::int64_t index = readInteger();
        if (index < 0 || index >= static_cast<std::int64_t>(_strings.size())) {
            _pos = start;
            fail("string reference " + std::to_string(index) + " out of range");
        }
        charge(_strings[static_cast<std::size_t>(index)].size());
        return _strings[static_cast<std::size_t>(index)];
    }
    if (tag != 'y') {
        _pos = start;
        fail(std::string("expected a string, found '") + tag + "'");
    }
    const std::int64_t length = readInteger();
    expect(':');
    // The length counts encoded characters and is checked against the text that remains before any
    // memory is reserved.
    if (length < 0 || static_cast<std::uint64_t>(length) > _text.size() - _pos) {
        _pos = start;
        fail("string length " + std::to_string(length) + " runs past the end of text");
    }
    const std::size_t end = _pos + static_cast<std::size_t>(length);
    charge(static_cast<std::size_t>(length));
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    while (_pos < end) {
        const char c = _text[_pos];
        if (c == '%') {
            // An escape must fit entirely inside the declared length, so "y2:%4" fails instead of
            // reading past its string.
            if (end - _pos < 3) fail("incomplete percent escape in a string");
            const int hi = hexDigit(_text[_pos + 1]);
            const int lo = hexDigit(_text[_pos + 2]);
            if (hi < 0 || lo < 0) fail("bad percent escape in a string");
            out += static_cast<char>(hi * 16 + lo);
            _pos += 3;
        } else {
            out += c;
            ++_pos;
        }
    }
    // Only strings read in full join the table, never references, which matches the writer's
    // numbering.
    _strings.push_back(out);
    return out;
}

void Unserializer::checkClass(const std::string& name) const {
    // With no knownClass callback set, every class name is accepted.
    if (knownClass && !knownClass(name)) fail("unknown class \"" + name + "\"");
}

std::vector<SerialField> Unserializer::readFields(int depth) {
    std::vector<SerialField> fields;
    while (true) {
        if (_pos >= _text.size()) fail("unexpected end of text inside an object");
        // At a field's start, 'g' ends the list; anything else must begin a string for the name.
        if (_text[_pos] == 'g') {
            ++_pos;
            return fields;
        }
        std::string name = readString();
        SerialValue value = read(depth + 1);
        fields.push_back(SerialField{std::move(name), std::move(value)});
    }
}

SerialValue Unserializer::unserialize() { return read(0); }

// Passes each top-level array element to the callback instead of building the array, and does not
// check for trailing text.
void Unserializer::unserializeArray(const std::function<void(SerialValue&&)>& each) { readElements(0, each); }

void Unserializer::readElements(int depth, const std::function<void(SerialValue&&)>& each) {
    // An array counts as one more level of nesting, as a call to read(depth + 1) would.
    if (depth + 1 > MAX_DEPTH) fail("values nested too deeply");
    expect('a');
    while (true) {
        if (_pos >= _text.size()) fail("unexpected end of text inside an array");
        const char c = _text[_pos];
        if (c == 'h') {
            ++_pos;
            return;
        }
        if (c == 'u') {
            ++_pos;
            const std::int64_t count = readInteger();
            // Counts draw from _nullBudget, which is shared across the whole text, so many runs
            // together cannot exceed it. Each null is also charged its in-memory size.
            if (count < 1 || count > _nullBudget) fail("bad count of absent entries");
            if (atEnd()) fail("value cut off at the end of text");
            charge(static_cast<std::size_t>(count) * sizeof(SerialValue));
            _nullBudget -= count;
            for (std::int64_t k = 0; k < count; ++k) each(SerialValue());
            continue;
        }
        each(read(depth + 1));
    }
}

SerialValue Unserializer::read(int depth) {
    SerialValue value = readValue(depth);
    // A nested value must have text after it, at least its container's closing letter, so a
    // cut-off text fails here with that reason.
    if (depth > 0 && atEnd()) fail("value cut off at the end of text");
    return value;
}

SerialValue Unserializer::readValue(int depth) {
    if (depth > MAX_DEPTH) fail("values nested too deeply");
    // Every value, even a bare 'n', is charged its in-memory size, which limits how many values a
    // text can produce.
    charge(sizeof(SerialValue));
    const std::size_t start = _pos;
    const char tag = next();
    switch (tag) {
    case 'n': return SerialValue();
    case 't': return SerialValue(true);
    case 'f': return SerialValue(false);
    case 'z': return SerialValue(std::int32_t{0});
    case 'k': return SerialValue(std::numeric_limits<double>::quiet_NaN());
    case 'p': return SerialValue(std::numeric_limits<double>::infinity());
    case 'm': return SerialValue(-std::numeric_limits<double>::infinity());
    case 'i': {
        const std::int64_t v = readInteger();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            _pos = start;
            fail("integer out of range");
        }
        return SerialValue(static_cast<std::int32_t>(v));
    }
    case 'd': {
        std::size_t end = _pos;
        // Takes the longest run of characters a number may contain and requires from_chars to use
        // all of it: "d1.5e3" reads 1500, while "d1-2" fails.
        while (end < _text.size() && std::string_view("0123456789+-.eE").find(_text[end]) != std::string_view::npos)
            ++end;
        double value = 0;
        auto result = std::from_chars(_text.data() + _pos, _text.data() + end, value);
        if (result.ec != std::errc() || result.ptr != _text.data() + end) fail("bad floating-point number");
        _pos = end;
        return SerialValue(value);
    }
    case 'y':
    case 'R':
        // Rewinds so that readString sees the tag and handles both the new-string and reference
        // forms.
        _pos = start;
        return SerialValue(readString());
    case 'a': {
        // Rewinds because readElements checks the depth and expects the 'a' itself.
        _pos = start;
        SerialArray items;
        readElements(depth, [&](SerialValue&& v) { items.push_back(std::move(v)); });
        return SerialValue(std::move(items));
    }
    case 'o': return SerialValue(SerialObject{readFields(depth)});
    case 'c': {
        std::string name = readString();
        checkClass(name);
        return SerialValue(SerialRecord{std::move(name), readFields(depth)});
    }
    case 'C': {
        std::string name = readString();
        checkClass(name);
        SerialCustom custom{std::move(name), {}};
        while (true) {
            if (_pos >= _text.size()) fail("unexpected end of text inside a record");
            if (_text[_pos] == 'g') {
                ++_pos;
                break;
            }
            custom.items.push_back(read(depth + 1));
        }
        return SerialValue(std::move(custom));
    }
    case 'w':
    case 'j': {
        SerialEnum e;
        e.enumName = readString();
        if (knownEnum && !knownEnum(e.enumName)) fail("unknown enum \"" + e.enumName + "\"");
        if (tag == 'w') {
            e.name = readString();
        } else {
            expect(':');
            const std::int64_t index = readInteger();
            // An index outside the range 0 to MAX_COUNT is rejected before it is narrowed to int.
            if (index < 0 || index > MAX_COUNT) fail("bad enum index");
            e.index = static_cast<int>(index);
        }
        expect(':');
        const std::int64_t argc = readInteger();
        // Each argument takes at least one character, so the count cannot exceed the text that
        // remains; this stops huge claimed counts early.
        if (argc < 0 || argc > static_cast<std::int64_t>(_text.size() - _pos)) fail("bad enum argument count");
        for (std::int64_t k = 0; k < argc; ++k) e.args.push_back(read(depth + 1));
        return SerialValue(std::move(e));
    }
    default:
        _pos = start;
        // fail always throws, so this path never reaches the end of the function.
        fail(std::string("unknown tag '") + tag + "'");
    }
}

} // namespace platform
