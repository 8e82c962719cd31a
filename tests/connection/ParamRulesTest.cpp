// How parameter values are read, and the texts of the driver's statuses.
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "db/DbxError.h"
#include "db/ParamValues.h"
#include "db/StringList.h"

namespace {

TEST(ParamRules, TrueIsTrueInAnyCaseWithBlanksAndNothingElse) {
    // Blanks and tabs around the word are ignored, but the word must be complete: neither "T" nor
    // "TRUE!" counts. Anything else is false without an error, unlike the number rules below.
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"TRUE", true}, {"  tRuE\t", true}, {"Yes", false},   {"1", false},
        {"", false},    {"T", false},   {"TRUE!", false},   {"False", false},
    };
    for (auto [value, on] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(db::ParamIsTrue(value), on);
    }
}

TEST(ParamRules, WholeNumbers) {
    EXPECT_EQ(db::ParamToInt("3"), 3);
    EXPECT_EQ(db::ParamToInt("  200 "), 200);
    EXPECT_EQ(db::ParamToInt("-1"), -1);
    EXPECT_EQ(db::ParamToInt("+7"), 7);
    // The largest value a 32-bit int holds is still accepted; one more is refused in the next
    // test.
    EXPECT_EQ(db::ParamToInt("2147483647"), 2147483647);
}

TEST(ParamRules, NotWholeNumbersRaiseTheConversionErrorWithTheTrimmedValue) {
    // Outer blanks are removed before the value is quoted, so " three " is reported as 'three',
    // while the blank inside "3 1" stays and makes it invalid. One sign is allowed, two are not,
    // and an empty value is an error.
    const std::pair<const char*, const char*> cases[] = {
        {" three ", "'three' is not a valid integer value"},
        {"3.0", "'3.0' is not a valid integer value"},
        {"3 1", "'3 1' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"+-3", "'+-3' is not a valid integer value"},
        {"2147483648", "'2147483648' is not a valid integer value"},
    };
    for (auto [value, message] : cases) {
        SCOPED_TRACE(value);
        try {
            db::ParamToInt(value);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(ParamRules, LocaleCodeIsHexadecimal) {
    EXPECT_EQ(db::ParamHexToInt("0000"), 0u);
    // Empty means 0 here, whereas ParamToInt refuses an empty value. A sign is refused here
    // although ParamToInt accepts one.
    EXPECT_EQ(db::ParamHexToInt(""), 0u);
    EXPECT_EQ(db::ParamHexToInt("0404"), 0x404u);
    EXPECT_EQ(db::ParamHexToInt(" 7fFf "), 0x7fffu);
    EXPECT_THROW(db::ParamHexToInt("04G4"), EConvertError);
    EXPECT_THROW(db::ParamHexToInt("-1"), EConvertError);
}

TEST(ParamList, NamesMatchInAnyCaseFirstLineWinsLinesWithoutEqualsHaveNoName) {
    // The line "=x" has an empty name and is found by Values(""). The line "lone" has no name at
    // all, so IndexOfName gives -1 and Values gives an empty string.
    db::TStringList params{"User_Name=SYSDBA", "lone", "SQLDialect=3", "sqldialect=1", "=x"};
    EXPECT_EQ(params.Values("USER_NAME"), "SYSDBA");
    EXPECT_EQ(params.Values("SqlDialect"), "3");
    EXPECT_EQ(params.Values("lone"), "");
    EXPECT_EQ(params.IndexOfName("lone"), -1);
    EXPECT_EQ(params.Values(""), "x");
    // SetValue rewrites the first matching line in place, at index 2, with the name as the caller
    // spells it. A name not in the list is added at the end, as BlobSize is below.
    params.SetValue("SQLDIALECT", "1");
    EXPECT_EQ(params.Strings(2), "SQLDIALECT=1");
    params.SetValue("BlobSize", "200");
    EXPECT_EQ(params.Strings(params.Count() - 1), "BlobSize=200");
}

TEST(DbxErrorText, StatusRanges) {
    // The rows sit on both sides of the limits. Up to 19 the text is fixed, from 20 to 254 and
    // below zero there is no mapping, and in these ranges the driver's message is ignored. At 255
    // that message becomes the text, with a substitute when the database gives none.
    const std::tuple<dbx_status, const char*, const char*> cases[] = {
        {DBX_ERR_NO_MEMORY, "", "dbExpress Error: Not enough memory for the operation"},
        {DBX_ERR_NOT_CONNECTED, "ignored", "dbExpress Error: Not connected"},
        {19, "", "dbExpress Error: Unknown driver error"},
        {20, "", "DBX Error: No Mapping for Error Code Found"},
        {21, "", "DBX Error: No Mapping for Error Code Found"},
        {254, "database text", "DBX Error: No Mapping for Error Code Found"},
        {-3, "", "DBX Error: No Mapping for Error Code Found"},
        {255, "database text", "database text"},
        {DBX_ERR_DATABASE, "Your user name and password are not defined",
         "Your user name and password are not defined"},
        {DBX_ERR_DATABASE, "", "SQL Error: Error mapping failed"},
    };
    for (auto [status, driver_message, text] : cases) {
        SCOPED_TRACE(status);
        EXPECT_EQ(db::DbxErrorText(status, driver_message), text);
    }
    // Every fixed text is ours and says which kind of failure it was.
    for (dbx_status status = 1; status <= 14; ++status) {
        SCOPED_TRACE(status);
        std::string text = db::DbxErrorText(status, "");
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(text.rfind("dbExpress Error: ", 0), 0u);
        EXPECT_NE(text, "dbExpress Error: Unknown driver error");
    }
}

}  // namespace
