// A fresh database with the driver tests' tables (embedded, or over the
// server where the build has no embedded engine), the loaded driver, and
// connections to that database.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DriverSession.h"
#include "tests/support/FbTestDatabase.h"

namespace velmora::test {

class DriverTest : public ::testing::Test {
protected:
    DriverTest();
    // Skips the test when this build's default database mode cannot run;
    // then makes the database.
    void SetUp() override;

    // A connection with `configure` applied before it connects.
    std::unique_ptr<Connection> Open(const std::function<void(Connection&)>& configure = {});

    std::unique_ptr<FbTestDatabase> database_;
    dbx::LoadedDriver driver_;
};

}  // namespace velmora::test
