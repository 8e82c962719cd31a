// A working copy without a provider (CreateDataSet) with the line fields,
// and a link that records what it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/StringField.h"

namespace velmora::test {

// Turns each notification into a short string, in order of arrival, so a test can compare a whole
// exchange with a list. Setup steps are recorded too, so tests clear `heard` just before the step
// they examine.
class RecordingLink : public db::TDataLink {
public:
    std::vector<std::string> heard;

protected:
    void ActiveChanged() override { heard.push_back("active"); }
    void DataSetChanged() override { heard.push_back("changed"); }
    void DataSetScrolled(int distance) override {
        heard.push_back("scrolled " + std::to_string(distance));
    }
    void RecordChanged(db::TField* field) override {
        // A null field stands for the record as a whole and is written as *.
        heard.push_back("record " + (field ? field->FieldName() : std::string("*")));
    }
    void EditingChanged() override { heard.push_back("editing"); }
    void FocusControl(db::TField& field) override { heard.push_back("focus " + field.FieldName()); }
};

class Lines : public ::testing::Test {
protected:
    // The dataset stays closed here, so a test can still change the fields before it calls
    // CreateDataSet.
    Lines() {
        headNo.SetRequired(true);
        lineNo.SetRequired(true);
        lineNo.SetDisplayLabel("\xA7\xC7");  // the Big5 label of the sequence column
        source.SetDataSet(&cds);
        link.SetDataSource(&source);
    }

    // Needs an open dataset and leaves the new row current. An empty head or number makes the post
    // throw, because both fields are required; an empty name is stored as null.
    void AddLine(const std::string& head, const std::string& no, const std::string& name) {
        cds.Append();
        headNo.SetAsString(head);
        lineNo.SetAsString(no);
        lineName.SetAsString(name);
        cds.Post();
    }

    // Every event of the dataset appends its name to `events`.
    void RecordEvents() {
        auto on = [this](const char* name) {
            // The inner lambda keeps only the pointer, which stays good because every name passed
            // below is a string literal.
            return [this, name](db::TDataSet&) { events.push_back(name); };
        };
        cds.BeforeInsert = on("BeforeInsert");
        cds.AfterInsert = on("AfterInsert");
        cds.BeforeEdit = on("BeforeEdit");
        cds.AfterEdit = on("AfterEdit");
        cds.BeforePost = on("BeforePost");
        cds.AfterPost = on("AfterPost");
        cds.BeforeCancel = on("BeforeCancel");
        cds.AfterCancel = on("AfterCancel");
        cds.BeforeDelete = on("BeforeDelete");
        cds.AfterDelete = on("AfterDelete");
        cds.BeforeScroll = on("BeforeScroll");
        cds.AfterScroll = on("AfterScroll");
        cds.OnNewRecord = on("OnNewRecord");
        cds.BeforeOpen = on("BeforeOpen");
        cds.AfterOpen = on("AfterOpen");
        cds.BeforeClose = on("BeforeClose");
        cds.AfterClose = on("AfterClose");
    }

    // Goes by display rows, so a row still being inserted is included and the cursor stays where
    // it is.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int row = 0; row < cds.DisplayRowCount(); ++row)
            out.push_back(cds.RowText(row, lineName));
        return out;
    }

    // The dataset must come before the field references, which AddField initializes. The order of
    // the fields is also the order of values in a pending change. Destruction runs backwards:
    // link, source, then dataset.
    db::TClientDataSet cds{"CDS_DataSub"};
    db::TStringField& headNo = cds.AddField<db::TStringField>("HEAD_NO", 20);
    db::TStringField& lineNo = cds.AddField<db::TStringField>("LINE_NO", 2);
    db::TStringField& lineName = cds.AddField<db::TStringField>("LINE_NAME", 100);
    db::TDataSource source;
    RecordingLink link;
    std::vector<std::string> events;
};

}  // namespace velmora::test
