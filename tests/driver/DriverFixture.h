// A fresh database with the driver tests' tables, the loaded driver, and
// connections to that database.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DriverSession.h"

namespace dbxtest {

class DriverTest : public ::testing::Test {
protected:
    DriverTest();

    // A connection with `configure` applied before it connects.
    std::unique_ptr<Connection> Open(const std::function<void(Connection&)>& configure = {});

    ScratchDatabase database_;
    dbx::LoadedDriver driver_;
};

}  // namespace dbxtest
