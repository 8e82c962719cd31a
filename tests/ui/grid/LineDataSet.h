// An in-memory client dataset with the line dataset's fields (data/Fields.h):
// HEAD_NO (given to every new line), LINE_NO and LINE_NAME.
#pragma once

#include <sstream>
#include <string>

#include "data/Fields.h"
#include "db/ClientDataSet.h"

namespace velmora::test {

struct LineDataSet {
    db::TClientDataSet cds{"CDS_DataSub"};
    db::TField& head = data::AddField(cds, data::kLineHeadNo);
    db::TField& no = data::AddField(cds, data::kLineNo);
    db::TField& name = data::AddField(cds, data::kLineName);

    // `rows`: "01 A,02 B" (code, blank, text).
    explicit LineDataSet(const std::string& rows) {
        cds.CreateDataSet();
        std::stringstream list(rows);
        for (std::string row; std::getline(list, row, ',');) {
            cds.Append();
            head.SetAsString("H1");
            no.SetAsString(row.substr(0, row.find(' ')));
            name.SetAsString(row.substr(row.find(' ') + 1));
            cds.Post();
        }
        cds.First();
        cds.OnNewRecord = [this](db::TDataSet&) { head.SetAsString("H1"); };
    }

    // The rows as shown, "no:name|no:name", and the state and position.
    std::string Shown() const {
        std::string out;
        for (int r = 0; r < cds.DisplayRowCount(); ++r) {
            if (r) out += '|';
            out += cds.RowText(r, no) + ":" + cds.RowText(r, name);
        }
        return out;
    }
    char State() const { return "XBEI"[cds.State()]; }
};

}  // namespace velmora::test
