// The dialog's steps: start-up (choosing the head), show and close.
#include <exception>
#include <string>

#include "data/HeadSetting.h"
#include "dialog/FrmVelmora.h"
#include "os/CodePage.h"
#include "os/ModulePath.h"

namespace dialog {

// Makes the head that Velmora.ini names current, creating and writing it
// when the database has none with that code (exact, case-sensitive match).
void TFormVelmora::FormCreate() {
    const std::string code = data::ReadHeadCode(os::HostExecutableFolder());
    db::TClientDataSet& heads = Data.CDS_DataMaster;
    if (heads.Locate("Head_no", code)) return;
    heads.Append();
    Data.CDS_DataMasterHEAD_NO.SetAsString(
        os::TruncateAnsi(code, static_cast<size_t>(Data.CDS_DataMasterHEAD_NO.Size())));
    Data.CDS_DataMasterHEAD_NAME.SetAsString(
        os::TruncateAnsi(code, static_cast<size_t>(Data.CDS_DataMasterHEAD_NAME.Size())));
    // The follow ran at the append, while the code was still empty; show the
    // new head's own lines (lines may exist under a code that had no head),
    // also when the post is refused: the head is then still being inserted
    // with its code, and the refusal is reported after the follow.
    std::exception_ptr refused;
    try {
        heads.Post();
    } catch (...) {
        refused = std::current_exception();
    }
    Data.FollowLines();
    if (refused) std::rethrow_exception(refused);
}

void TFormVelmora::FormShow() {
    FocusControl(DBGrid2.Hwnd());
}

// The current head's code when it has at least one line, else empty text. A
// line dataset that is not open (its last follow failed) counts as no lines.
void TFormVelmora::FormClose(ui::TCloseAction&) {
    const db::TClientDataSet& lines = Data.CDS_DataSub;
    if (lines.Active() && lines.RecordCount() > 0)
        cur_id_.Assign(Data.CDS_DataMasterHEAD_NO.AsString());
    else
        cur_id_.Clear();
}

}  // namespace dialog
