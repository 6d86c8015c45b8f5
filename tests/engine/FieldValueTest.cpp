// The list and function kinds of values by name: a list member is written whole or not
// at all, a callback reads back as the function value written, and functions called by
// name take their arguments by position.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FieldArguments.hpp"
#include "engine/Object.hpp"
#include "engine/PropertyTable.hpp"

using engine::FieldArguments;
using engine::FieldFunction;
using engine::FieldList;
using engine::FieldValue;

namespace {

struct Holder : engine::Object {
    EF_CLASS(Holder, "tests.engine.Holder")
    std::vector<int> numbers{7};
    std::function<void()> callback;
    const engine::PropertyTable& propertyTable() const override {
        static const engine::PropertyTable table(Object::propertyTable(), {
            engine::valueField("numbers", &Holder::numbers),
            engine::valueField("callback", &Holder::callback),
        });
        return table;
    }
};

void expectError(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const std::invalid_argument& err) {
        EXPECT_EQ(err.what(), message);
    }
}

TEST(FieldValueTest, ListsAreWrittenWholeOrNotAtAll) {
    Holder h;
    EXPECT_EQ(h.getValue("numbers"), FieldValue(FieldList{7.0}));
    h.setValue("numbers", FieldList{1.0, 2.9, -3.5});
    EXPECT_EQ(h.numbers, (std::vector<int>{1, 2, -3})) << "Int elements truncate toward zero";
    EXPECT_EQ(h.getValue("numbers"), FieldValue(FieldList{1.0, 2.0, -3.0}));
    h.setValue("numbers", FieldList{});
    EXPECT_TRUE(h.numbers.empty());
    h.numbers = {4};
    for (const FieldValue& wrong : {FieldValue(FieldList{5.0, std::string("six")}), FieldValue(5.0), FieldValue{}}) {
        expectError([&] { h.setValue("numbers", wrong); }, "Invalid value for field:numbers");
        EXPECT_EQ(h.numbers, (std::vector<int>{4})) << "a refused list changes nothing";
    }
}

TEST(FieldValueTest, CallbacksReadBackAsTheFunctionWritten) {
    Holder h;
    EXPECT_EQ(h.getValue("callback"), FieldValue{}) << "no callback reads as null";
    int calls = 0;
    const FieldFunction count("count", [&calls](const FieldList&) {
        ++calls;
        return FieldValue{};
    });
    h.setValue("callback", count);
    h.callback();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.getValue("callback"), FieldValue(count)) << "the same function value, not a copy of its body";
    EXPECT_NE(count, FieldFunction("count", {})) << "functions are equal only as copies of one";

    h.callback = [&calls] { calls += 10; };
    std::get<FieldFunction>(h.getValue("callback"))();
    EXPECT_EQ(calls, 11) << "a callback set in code runs through the value read";
    const auto read = std::get<FieldFunction>(h.getValue("callback"));
    expectError([&] { read({1.0}); }, "Invalid arguments for function:callback");

    expectError([&] { h.setValue("callback", 1.0); }, "Invalid value for field:callback");
    h.setValue("callback", FieldValue{});
    EXPECT_FALSE(h.callback);
}

TEST(FieldValueTest, FunctionArgumentsByPosition) {
    const auto add = engine::namedFunction("add", 3, [](const FieldArguments& a) {
        return a.number(0) + a.number<int>(1) + a.number(2, 100.0);
    });
    EXPECT_EQ(add({1.0, 2.9}), FieldValue(103.0)) << "Int truncates; the third takes its default";
    EXPECT_EQ(add({1.0, 2.0, 3.0}), FieldValue(6.0));
    for (const FieldList& wrong : {FieldList{1.0}, FieldList{1.0, std::string("2")}, FieldList{1.0, 2.0, 3.0, 4.0}})
        expectError([&] { add(wrong); }, "Invalid arguments for function:add");
    const auto none = engine::namedFunction("none", 0, [](const FieldArguments&) {});
    EXPECT_EQ(none(), FieldValue{}) << "a function without result gives null";
}

} // namespace
