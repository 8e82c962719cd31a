// The head and line data of one dialog run: the connection SQLConnection1
// and the two chains query dataset -> provider -> client dataset -> data
// source, heads ("Master", VELMORA_M) and lines ("Sub", VELMORA_S), with
// their fields and handlers.
//
// The line follow keeps CDS_DataSub on the current head's lines: it runs
// after CDS_DataMaster opens and after every change of its current record.
// The write-through applies a client dataset's pending changes after each
// post and delete, each apply in a transaction of its own. A commit that
// goes unanswered (the connection lost while it was on its way) leaves its
// change in doubt, shown as the user made it: before anything is written or
// re-read again, the database is asked whether it holds it, and the user is
// told. Any other write that fails is never left pending: a refused post
// leaves its record open as the user left it, for correcting or cancelling;
// a refused delete puts the row back as stored; a row that another user
// changed or removed is re-read. Either way the handler raises the failure,
// which the dialog shows, and what the grid shows in browse state is what
// the database holds.
//
// The dialog owns one; it lives exactly as long as one dialog run.
#pragma once

#include <string>

#include "data/Fields.h"
#include "db/ClientDataSet.h"
#include "db/DataSetProvider.h"
#include "db/DataSource.h"
#include "db/SQLConnection.h"
#include "db/SQLDataSet.h"

namespace data {

class HeadData {
public:
    // The connection looks for its files where the registry says, else in
    // the host executable's folder.
    HeadData();
    // ... else in `connectionFolder`.
    explicit HeadData(std::string connectionFolder);
    HeadData(const HeadData&) = delete;
    HeadData& operator=(const HeadData&) = delete;

    // Connects and opens CDS_DataMaster, which fetches every head; its
    // opening runs the line follow. Failures pass to the caller.
    void Open();

    db::TSQLConnection SQLConnection1;

    db::TSQLDataSet SQL_DataMaster{"SQL_DataMaster"};
    db::TDataSetProvider DSP_DataMaster{"DSP_DataMaster"};
    db::TClientDataSet CDS_DataMaster{"CDS_DataMaster"};
    db::TDataSource DS_Master;
    db::TSQLDataSet SQL_DataSub{"SQL_DataSub"};
    db::TDataSetProvider DSP_DataSub{"DSP_DataSub"};
    db::TClientDataSet CDS_DataSub{"CDS_DataSub"};
    db::TDataSource DS_Sub;

    db::TStringField& CDS_DataMasterHEAD_NO = AddField(CDS_DataMaster, kHeadNo);
    db::TStringField& CDS_DataMasterHEAD_NAME = AddField(CDS_DataMaster, kHeadName);
    db::TStringField& CDS_DataSubHEAD_NO = AddField(CDS_DataSub, kLineHeadNo);
    db::TStringField& CDS_DataSubLINE_NO = AddField(CDS_DataSub, kLineNo);
    db::TStringField& CDS_DataSubLINE_NAME = AddField(CDS_DataSub, kLineName);

    // The line follow: re-reads CDS_DataSub for the current head's code,
    // dropping whatever it held unposted or unwritten.
    void FollowLines();

    void CDS_DataMasterAfterOpen(db::TDataSet& dataSet);
    void CDS_DataMasterAfterScroll(db::TDataSet& dataSet);
    void CDS_DataMasterAfterPost(db::TDataSet& dataSet);
    void CDS_DataMasterAfterDelete(db::TDataSet& dataSet);
    void CDS_DataSubNewRecord(db::TDataSet& dataSet);
    void CDS_DataSubAfterPost(db::TDataSet& dataSet);
    void CDS_DataSubAfterDelete(db::TDataSet& dataSet);
    void CDS_DataSubBeforeRefresh(db::TDataSet& dataSet);
    void CDS_DataSubAfterRefresh(db::TDataSet& dataSet);

private:
    void Define();
    // What the user is told of the doubt `dataSet` settled last ("" when
    // none): lines not stored are written by the apply that settled them,
    // or were given back to the user `reopened`; a head not stored stays
    // pending (nothing in the dialog writes heads; the next run creates it).
    std::string Told(const db::TClientDataSet& dataSet, bool reopened) const;
    // Settles the head's post at start-up if its commit went unanswered.
    std::string SettleHeadInDoubt();
    // Applies the dataset's pending changes; a failed one is given back to
    // the user (see above) and raised.
    void WriteThrough(db::TClientDataSet& dataSet);

    std::string settled_;  // told after a re-read that settled a doubt
};

}  // namespace data
