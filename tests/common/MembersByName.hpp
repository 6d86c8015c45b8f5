#pragma once
// Checks of access by name over tables of members: each writable member written and
// read back, each read-only member read and refused on writing; each declared by its
// class (a member the class left out would read as null and refuse writes too).

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.hpp"
#include "engine/PropertyTable.hpp"

namespace testrig {

struct MemberCase {
    const char* name;
    engine::FieldValue value;
};

// Writes each value by name and reads it back.
inline void expectWritable(engine::Object& o, const std::vector<MemberCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(o.hasField(c.name));
        o.setValue(c.name, c.value);
        EXPECT_EQ(o.getValue(c.name), c.value);
    }
}

// Reads each value by name; writing it back is "Invalid field:" and changes nothing.
inline void expectReadOnly(engine::Object& o, const std::vector<MemberCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(o.hasField(c.name));
        EXPECT_EQ(o.getValue(c.name), c.value);
        try {
            o.setValue(c.name, engine::FieldValue{});
            ADD_FAILURE() << "wrote a read-only member";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid field:" + std::string(c.name));
        }
        EXPECT_EQ(o.getValue(c.name), c.value);
    }
}

// Each value is of the wrong kind for its member: "Invalid value for field:".
inline void expectRefused(engine::Object& o, const std::vector<MemberCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            o.setValue(c.name, c.value);
            ADD_FAILURE() << "wrote a value of the wrong kind";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid value for field:" + std::string(c.name));
        }
    }
}

// Each name is declared; the read-only ones refuse a write ("Invalid field:", checked
// by writing null, which no read-only member takes) and the writable ones have a
// setter (not run here: expectWritable runs them with values that fit).
inline void expectListed(engine::Object& o, const std::vector<std::string>& readOnly,
                         const std::vector<std::string>& writable) {
    for (const auto& name : readOnly) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(o.hasField(name));
        try {
            o.setValue(name, engine::FieldValue{});
            ADD_FAILURE() << "wrote a read-only member";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid field:" + name);
        }
    }
    for (const auto& name : writable) {
        SCOPED_TRACE(name);
        const auto* p = o.propertyTable().find(name);
        ASSERT_NE(p, nullptr) << "not declared";
        EXPECT_TRUE(p->set || p->setValue) << "no setter";
    }
}

} // namespace testrig
