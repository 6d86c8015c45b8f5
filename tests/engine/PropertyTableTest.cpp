// A class's table of members by name: a derived class's table holds its base's
// members and its own, one it registers again replaces the base's in its place,
// and accessors keep what they capture for as long as the table lives.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.hpp"
#include "engine/PropertyTable.hpp"

using engine::FieldValue;

namespace {

struct Base : engine::Object {
    EF_CLASS(Base, "tests.engine.PropertyTableBase")
    double a = 1, b = 2;
    int c = 3;
    const engine::PropertyTable& propertyTable() const override {
        static const engine::PropertyTable table(Object::propertyTable(), {
            engine::field("a", &Base::a),
            engine::field("b", &Base::b),
            engine::readOnlyField("c", &Base::c),
        });
        return table;
    }
};

// Text the accessors capture, held by value and too large to keep in place.
std::string longText(const char* tag) { return std::string(tag) + std::string(40, '.'); }

struct Derived : Base {
    EF_CLASS(Derived, "tests.engine.PropertyTableDerived")
    double d = 4;
    std::string label;
    const engine::PropertyTable& propertyTable() const override {
        static const engine::PropertyTable table(Base::propertyTable(), {
            engine::field("d", &Derived::d),
            // "b" again: now twice the stored value, and read only.
            engine::computed<Derived>("b", [](const Derived& o) { return o.b * 2; }),
            [] {
                engine::PropertyTable::Property p{"label", {}, {}, {}, {}};
                p.getValue = [prefix = longText("get")](const engine::Object& o) -> FieldValue {
                    return prefix + static_cast<const Derived&>(o).label;
                };
                p.setValue = [prefix = longText("set")](engine::Object& o, const FieldValue& v) {
                    static_cast<Derived&>(o).label = prefix + std::get<std::string>(v);
                };
                return p;
            }(),
        });
        return table;
    }
};

std::vector<std::string> namesOf(const engine::PropertyTable& table) {
    std::vector<std::string> names;
    for (const auto& p : table.properties()) names.emplace_back(p.name.view());
    return names;
}

} // namespace

TEST(PropertyTableTest, ADerivedTableHoldsItsBasesMembersAndReplacesThoseItRegistersAgain) {
    Derived o;
    EXPECT_EQ(namesOf(o.propertyTable()), (std::vector<std::string>{"a", "b", "c", "d", "label"}))
        << "base members first, a replaced one in its base's place";
    EXPECT_EQ(namesOf(o.Base::propertyTable()), (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_EQ(o.getField("a"), 1);
    EXPECT_EQ(o.getField("b"), 4) << "the derived entry";
    EXPECT_EQ(o.Base::propertyTable().find("b")->get(o), 2) << "the base's table keeps its own";
    EXPECT_EQ(o.getField("d"), 4);
    o.setField("a", 10);
    o.setField("d", 40);
    EXPECT_EQ(o.a, 10);
    EXPECT_EQ(o.d, 40);
    for (const char* refused : {"b", "c", "e", "", "ab", "label"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(o.setField(refused, 5), std::invalid_argument);
    }
    EXPECT_EQ(o.b, 2);
    EXPECT_EQ(o.c, 3);
    EXPECT_FALSE(o.hasField("e"));
    EXPECT_FALSE(o.hasField("ab")) << "no prefix or concatenation of names matches";
    EXPECT_EQ(o.getValue("e"), FieldValue{});
}

TEST(PropertyTableTest, AccessorsKeepWhatTheyCaptureForTheTablesLifetime) {
    Derived o;
    o.setValue("label", std::string("x"));
    EXPECT_EQ(o.label, longText("set") + "x");
    EXPECT_EQ(o.getValue("label"), FieldValue(longText("get") + longText("set") + "x"));
}
