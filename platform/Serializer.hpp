#pragma once
// The platform's text serialization of values (SerialValue), shared by the
// asset manifest and per-user storage. One letter tags each value:
//   n null        t / f bools     z zero        i<int> 32-bit int
//   d<num> double k NaN           p / m  +/- infinity
//   y<len>:<url-encoded text> string (len counts the encoded text)
//   R<index>      a string written earlier (index in order of first writing)
//   a ... h       array; u<count> stands for a run of that many nulls
//   o (name value)* g             anonymous object
//   c <class name> (name value)* g    record of a named class
//   C <class name> value* g       record whose class writes its own values
//   w <enum name> <constructor name> :<argc> args    enum value by name
//   j <enum name> :<index> :<argc> args              enum value by index
// Names (class, enum, field, constructor) are strings as above.

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/SerialValue.hpp"

namespace platform {

// Malformed text: the message names the position and the reason.
class SerialError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes values into one text; repeated strings become references.
class Serializer {
public:
    void serialize(const SerialValue& value);
    const std::string& toString() const { return _buffer; }

    // The text of one value.
    static std::string run(const SerialValue& value);

private:
    void writeString(const std::string& s);
    void writeFields(const std::vector<SerialField>& fields);

    std::string _buffer;
    std::unordered_map<std::string, int> _strings;
};

// Reads values back from a text. Never trusts a length or count in the text
// beyond the characters actually there, and never decodes more than
// maxDecodedBytes in all (string references copy their string each time); any
// malformed or too large input throws SerialError and leaves the reader's
// position at the fault. Inside an array, object or record, a value that runs
// to the end of the text counts as cut off (a number there may have lost
// digits), so that the elements handed over are only those read whole.
class Unserializer {
public:
    explicit Unserializer(std::string text);

    // Reads the next value.
    SerialValue unserialize();
    // Reads an array ("a" ... "h") and hands each element over as soon as it
    // is read, so a caller keeps the elements before a malformed one.
    void unserializeArray(const std::function<void(SerialValue&& element)>& each);
    bool atEnd() const { return _pos >= _text.size(); }
    std::size_t position() const { return _pos; }

    // Optional checks of the class names of records ("c", "C") and of enum
    // names: a name they refuse raises a SerialError.
    std::function<bool(const std::string& className)> knownClass;
    std::function<bool(const std::string& enumName)> knownEnum;
    // Budget of decoded bytes: the characters of every string produced
    // (references included) and the size of every value.
    std::size_t maxDecodedBytes = MAX_DECODED_BYTES;

    // The value of a whole text; trailing characters are an error.
    static SerialValue run(const std::string& text);

    // Deepest nesting of arrays, objects and records accepted.
    static constexpr int MAX_DEPTH = 200;
    static constexpr std::size_t MAX_DECODED_BYTES = std::size_t{8} << 20;

private:
    SerialValue read(int depth);
    SerialValue readValue(int depth);
    void charge(std::size_t bytes);
    void readElements(int depth, const std::function<void(SerialValue&&)>& each);
    std::string readString();
    std::int64_t readInteger();
    void expect(char c);
    char next();
    [[noreturn]] void fail(const std::string& reason) const;
    std::vector<SerialField> readFields(int depth);
    void checkClass(const std::string& name) const;

    std::string _text;
    std::size_t _pos = 0;
    std::vector<std::string> _strings;
    // Absent entries ("u" runs) still allowed in this text, so that a short
    // text cannot ask for an enormous array.
    std::int64_t _nullBudget = std::int64_t{1} << 20;
    std::size_t _decoded = 0;
};

} // namespace platform
