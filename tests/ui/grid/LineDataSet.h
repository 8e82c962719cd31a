// An in-memory client dataset shaped like the line dataset: HEAD_NO
// (required, given to every new line), LINE_NO (2 bytes, required, "序") and
// LINE_NAME (100 bytes).
#pragma once

#include <sstream>
#include <string>

#include "db/ClientDataSet.h"
#include "db/StringField.h"

struct LineDataSet {
    db::TClientDataSet cds{"CDS_DataSub"};
    db::TField& head = cds.AddField<db::TStringField>("HEAD_NO", 20);
    db::TField& no = cds.AddField<db::TStringField>("LINE_NO", 2);
    db::TField& name = cds.AddField<db::TStringField>("LINE_NAME", 100);

    // `rows`: "01 A,02 B" (code, blank, text).
    explicit LineDataSet(const std::string& rows) {
        head.SetRequired(true);
        no.SetRequired(true);
        no.SetDisplayLabel("\xa7\xc7");  // "序" in code page 950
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
