// A fresh database with the driver tests' tables, the loaded driver, and
// connections to that database.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DriverSession.h"
#include "tests/support/FbTestDatabase.h"

namespace dbxtest {

class DriverTest : public ::testing::Test {
protected:
    explicit DriverTest(velmora::test::FbMode mode = velmora::test::FbMode::kEmbedded);

    // A connection with `configure` applied before it connects.
    std::unique_ptr<Connection> Open(const std::function<void(Connection&)>& configure = {});

    velmora::test::FbTestDatabase database_;
    dbx::LoadedDriver driver_;
};

}  // namespace dbxtest
