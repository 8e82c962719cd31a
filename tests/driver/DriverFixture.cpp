#include "DriverFixture.h"

namespace dbxtest {

namespace {

std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

const std::vector<std::string> kTables = {
    "create table PEOPLE (ID integer not null primary key, NAME varchar(20), CODE char(5),"
    " PRICE numeric(9,2), BORN date, SEEN timestamp)",
    "create table PAIRS (A varchar(10) not null, B integer not null, C varchar(5),"
    " constraint PK_PAIRS primary key (B, A))",
    "insert into PEOPLE (ID, NAME, CODE) values (1, 'one', 'a')",
};

}  // namespace

DriverTest::DriverTest()
    : database_(TestName(), kTables),
      driver_(dbx::LoadedDriver::Load(DriverPath(), "getSQLDriverINTERBASE", VendorLib(), "")) {}

std::unique_ptr<Connection> DriverTest::Open(const std::function<void(Connection&)>& configure) {
    EXPECT_TRUE(driver_.Ok()) << driver_.Detail();
    if (!driver_.Ok()) return nullptr;
    auto connection = std::make_unique<Connection>(driver_);
    if (configure) configure(*connection);
    const Outcome connected = connection->Connect(database_.Path());
    EXPECT_TRUE(connected.Ok()) << connected.text;
    return connection;
}

}  // namespace dbxtest
