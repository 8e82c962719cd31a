#include "DriverFixture.h"

namespace velmora::test {

namespace {

// Besides the schema's tables: every column type the driver converts, a
// CHAR column, and a key of two columns in an order of its own.
const char kTables[] =
    "create table PEOPLE (ID integer not null primary key, NAME varchar(20), CODE char(5),"
    " PRICE numeric(9,2), BORN date, SEEN timestamp);"
    "create table PAIRS (A varchar(10) not null, B integer not null, C varchar(5),"
    " constraint PK_PAIRS primary key (B, A));"
    "insert into PEOPLE (ID, NAME, CODE) values (1, 'one', 'a')";

}  // namespace

DriverTest::DriverTest()
    : driver_(dbx::LoadedDriver::Load(DriverPath(), "getSQLDriverINTERBASE", VendorLib(), "")) {}

void DriverTest::SetUp() {
    VELMORA_NEED_FB(DefaultFbMode());
    database_ = std::make_unique<FbTestDatabase>();
    database_->ExecuteScript(kTables);
}

std::unique_ptr<Connection> DriverTest::Open(const std::function<void(Connection&)>& configure) {
    EXPECT_TRUE(driver_.Ok()) << driver_.Detail();
    if (!driver_.Ok()) return nullptr;
    auto connection = std::make_unique<Connection>(driver_);
    if (configure) configure(*connection);
    const Outcome connected =
        connection->Connect(database_->Database(), database_->User(), database_->Password());
    EXPECT_TRUE(connected.Ok()) << connected.text;
    return connection;
}

}  // namespace velmora::test
