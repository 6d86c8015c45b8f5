#pragma once
// A test fixture that serves the synthetic era sheets of SheetLibrary.hpp
// through the asset front for one test and forgets every cached copy after.

#include <memory>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "platform/Assets.hpp"
#include "tests/tiles/SheetLibrary.hpp"

namespace tiletest {

// Installs the sheets for one test and forgets every cached copy afterwards.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<SheetLibrary>());
    }
    void TearDown() override {
        engine::Core::removeBitmap("assets/Sheet.png");
        engine::Core::removeBitmap("assets/Sheet2.png");
        platform::Assets::reset();
    }
};

} // namespace tiletest
