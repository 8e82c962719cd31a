// A fresh database with its connection files, and the head and line data
// of one dialog run opened on it, counting how often the lines are read.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/HeadData.h"
#include "db/DatabaseError.h"
#include "tests/datasets/DatabaseFixture.h"

namespace velmora::test {

class HeadDataTest : public ::testing::Test {
protected:
    HeadDataTest() { WriteConnectionFiles(folder, database); }

    data::HeadData& Open() {
        heads = std::make_unique<data::HeadData>(folder.Path());
        heads->CDS_DataSub.AfterOpen = [this](db::TDataSet&) { ++lineReads; };
        heads->Open();
        return *heads;
    }

    // The LINE_NAME of every line the line dataset shows.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> out;
        for (int row = 0; row < heads->CDS_DataSub.DisplayRowCount(); ++row)
            out.push_back(heads->CDS_DataSub.RowText(row, heads->CDS_DataSubLINE_NAME));
        return out;
    }

    Rows Lines() {
        return database.Query(
            "select HEAD_NO, LINE_NO, LINE_NAME from VELMORA_S order by HEAD_NO, LINE_NO, "
            "LINE_NAME");
    }
    int64_t Count(const std::string& where) {
        return std::stoll(
            database.Query("select count(*) from VELMORA_S where " + where).at(0).at(0).value());
    }
    Rows Heads() {
        return database.Query("select HEAD_NO, HEAD_NAME from VELMORA_M order by HEAD_NO");
    }

    FbTestDatabase database;
    TestFolder folder;
    std::unique_ptr<data::HeadData> heads;
    int lineReads = 0;
};

}  // namespace velmora::test
