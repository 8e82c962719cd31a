/*
 * Takes the steps a host goes through to open the dialog and turns their results into report
 * lines. Run sets the order: Module looks only at the DLL on disk, then Settings, Libraries and
 * Attach bring connection_ further step by step, and Tables opens data_ over it. connection_ is
 * the connection inside data_, so what one step loads is what the next one uses. Exceptions from
 * connecting, opening tables and querying are caught in the step concerned and become Fail lines
 * carrying their text. A false result ends the run, since the later steps build on the earlier
 * ones.
 */
#include "check/InstallationCheck.h"

#include <windows.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "check/Binary.h"
#include "data/HeadSetting.h"
#include "db/DbxIniFile.h"
#include "os/File.h"
#include "os/ModulePath.h"
#include "os/Registry.h"

namespace check {
namespace {

constexpr const char* kRegistryKey = "Software\\Borland\\DBExpress";

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The separator goes in only once the text holds something, so "read" and "add" give "read, add",
// and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& parts, const char* separator = ", ") {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Where a connection file's path came from, as its registry value says.
std::string Origin(const char* value) {
    try {
        const auto stored = os::ReadCurrentUserString(kRegistryKey, value);
        // An empty registry value counts as none, so it gets the same wording as a value that does
        // not exist.
        if (stored && !stored->empty())
            return "named by HKEY_CURRENT_USER\\" + std::string(kRegistryKey) + " \"" + value +
                   "\"";
    } catch (const std::exception& e) {
        // The error becomes part of the text instead of leaving the function, because Settings
        // calls this while building its own report lines, partly inside a catch block.
        return std::string("the registry cannot be read: ") + e.what();
    }
    return "in the host's folder: no registry value \"" + std::string(value) + "\"";
}

// The section's parameters as read, the password only as set or not.
std::string ParamsText(const db::TStringList& params) {
    std::vector<std::string> parts;
    for (int i = 0; i < params.Count(); ++i) {
        const std::string name = params.Names(i);
        if (text::SameText(name, "Password"))
            parts.push_back(params.Values(name).empty() ? "Password not set" : "Password set");
        else
            parts.push_back(params.Strings(i));
    }
    return Joined(parts);
}

// AMD64 is 64-bit and every other machine value counts as 32-bit. It is applied to the check's own
// build; for files found on disk MachineName gives the wording.
std::string BitnessOf(WORD machine) {
    return machine == IMAGE_FILE_MACHINE_AMD64 ? "64-bit" : "32-bit";
}

}  // namespace

// data_ is built from folder_ because the parameter has been moved from by then. This needs
// folder_ declared before data_ in the class, as members are initialised in order of declaration;
// connection_ follows data_ because it is a reference into it.
InstallationCheck::InstallationCheck(std::string folder, Report& report)
    : folder_(std::move(folder)), report_(report), data_(folder_) {}

void InstallationCheck::Run() {
    // Its result does not stop the run: the following steps use the module's code built into this
    // program, so they can be checked even when the DLL is absent or of the wrong bitness.
    Module();
    // The order is fixed by what each step leaves behind: Settings loads the parameters and
    // library names, Libraries opens the session with them, and Attach uses that session. The
    // first false skips the rest.
    if (!Settings() || !Libraries() || !Attach()) return;
    ServerVersion();
    // Head searches the heads that Tables opened, so it must not run when this fails.
    if (!Tables()) return;
    Head();
    Rights();
}

void InstallationCheck::Module() {
    const std::string path = os::JoinPath(folder_, "Velmora.dll");
    const std::string own = MachineName(OwnMachine());
    if (!os::FileExists(path))
        return report_.Fail(
            "module", path + " not found",
            "copy bin\\Velmora.dll of the package for " + own + " hosts into the host's folder");
    const auto machine = FileMachine(path);
    // FileMachine gives no value for a file it cannot recognise as a program, which is told apart
    // here from a real program of the wrong bitness.
    if (!machine)
        return report_.Fail("module", path + " is not a Windows program file",
                            "copy bin\\Velmora.dll of the package again");
    const std::string version = FileVersion(path);
    const std::string found = path + ": " + MachineName(*machine) + ", version " +
                              (version.empty() ? "unknown" : version);
    // Tested before the version, because a process cannot load a DLL of the other bitness whatever
    // its version. The default reach, kDialog, makes the final status 2.
    if (*machine != OwnMachine())
        return report_.Fail("module", found + "; this check and the host it is for are " + own,
                            "install the package of the host's bitness (and run its check)");
    // A DLL without a readable version has an empty string here, so it also differs and is shown
    // as "unknown". With kWork the final status is 1 if nothing worse is found.
    if (version != VELMORA_VERSION)
        return report_.Fail("module", found + "; this check is version " VELMORA_VERSION,
                            "run the check of the module's own package", Reach::kWork);
    report_.Ok("module", found + ", as this check");
}

bool InstallationCheck::Settings() {
    // Taken before the load so that a failure can name the file and say where its path came from.
    const std::string file = connection_.ConnectionRegistryFile();
    const std::string section = "[" + connection_.ConnectionName + "]";
    try {
        connection_.LoadParams();
    } catch (const std::exception& e) {
        // The exception alone does not tell which part is wrong, so the cause is found by
        // elimination: no file, then no section of that name, and otherwise the exception's own
        // text.
        if (!os::FileExists(file)) {
            report_.Fail("connection file",
                         Quoted(file) + " not found (" + Origin("Connection Registry File") + ")",
                         "put dbxconnections.ini there, or correct the registry value");
            return false;
        }
        // The file exists at this point, so its step is ok and the failure belongs to the
        // connection step below.
        report_.Ok("connection file", file + " (" + Origin("Connection Registry File") + ")");
        // Runs inside the catch block, so an exception from here is not caught in Settings; it
        // leaves Run and main reports it as the step "check".
        const db::TDbxIniFile ini = db::TDbxIniFile::Load(file);
        std::vector<std::string> sections;
        for (const std::string& name : ini.Sections()) sections.push_back("[" + name + "]");
        if (!ini.SectionExists(connection_.ConnectionName))
            report_.Fail("connection",
                         "no section " + section + " in " + file + "; it has " +
                             (sections.empty() ? "none" : Joined(sections)),
                         "name the connection's section " + section);
        else
            report_.Fail("connection", section + ": " + e.what(),
                         "give " + section + " the line DriverName=Interbase");
        return false;
    }
    report_.Ok("connection file", file + " (" + Origin("Connection Registry File") + ")");
    report_.Ok("connection", section + " " + ParamsText(connection_.Params));

    const std::string drivers = connection_.DriverRegistryFile();
    const std::string driver_section = "[" + connection_.DriverName + "]";
    const std::string where = drivers + " (" + Origin("Driver Registry File") + ")";
    try {
        connection_.LoadDriverNames();
    } catch (const std::exception& e) {
        const db::TDbxIniFile ini = db::TDbxIniFile::Load(drivers);
        // The same elimination as for the connection file: the file, then the driver's section,
        // then whatever LoadDriverNames said.
        const std::string detail = !os::FileExists(drivers) ? "the file is not there"
                                   : !ini.SectionExists(connection_.DriverName)
                                       ? "it has no section " + driver_section
                                       : driver_section + ": " + e.what();
        report_.Fail("drivers file", where + ": " + detail,
                     "give " + driver_section +
                         " LibraryName=dbexpint.dll, "
                         "GetDriverFunc=getSQLDriverINTERBASE and VendorLib=gds32.dll");
        return false;
    }
    // Libraries works from these three names: it looks for LibraryName and VendorLib among the
    // loaded modules and for GetDriverFunc among the driver's exports.
    report_.Ok("drivers file", where + ": " + driver_section +
                                   " LibraryName=" + connection_.LibraryName +
                                   ", GetDriverFunc=" + connection_.GetDriverFunc +
                                   ", VendorLib=" + connection_.VendorLib);
    try {
        connection_.CheckDatabase();
    } catch (const std::exception& e) {
        report_.Fail("database", section + ": " + e.what(),
                     "give " + section + " Database=<server>:<path of the database file>");
        return false;
    }
    // Only the configured text is reported here; whether the server accepts it is found out in
    // Attach.
    report_.Ok("database", text::Trim(connection_.Params.Values("Database")));
    return true;
}

bool InstallationCheck::Libraries() {
    const std::string library = text::Trim(connection_.LibraryName);
    const std::string entry = text::Trim(connection_.GetDriverFunc);
    const std::string client = text::Trim(connection_.VendorLib);
    // The text of a failed OpenSession is held back, as it does not by itself tell which of the
    // two libraries is at fault. The modules now in the process decide that below.
    std::string failure;
    try {
        connection_.OpenSession();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // GetModuleHandleA finds only modules already loaded and loads nothing itself, so null means
    // that OpenSession did not get the driver into the process.
    const HMODULE driver = GetModuleHandleA(library.c_str());
    if (!driver) {
        LibraryFailure("driver library", library, failure);
        return false;
    }
    // The path comes from the loaded module, not from the settings, so the line shows which copy
    // the loader picked.
    const std::string driver_found = ModulePath(driver) + ": " + MachineName(ModuleMachine(driver));
    if (!GetProcAddress(driver, entry.c_str())) {
        report_.Fail("driver library", driver_found + ", no entry function " + Quoted(entry),
                     "name the driver's entry function in GetDriverFunc "
                     "(getSQLDriverINTERBASE)");
        return false;
    }
    report_.Ok("driver library", driver_found + ", entry function " + entry);
    const HMODULE vendor = GetModuleHandleA(client.c_str());
    // The driver is loaded and has its entry function, so a failure that remains is put down to
    // the client library, even when that library is itself loaded.
    if (!failure.empty() || !vendor) {
        LibraryFailure("client library", client, failure);
        return false;
    }
    const std::string path = ModulePath(vendor);
    const std::string version = FileVersion(path);
    report_.Ok("client library", path + ": " + MachineName(ModuleMachine(vendor)) + ", version " +
                                     (version.empty() ? "not given by the file" : version));
    return true;
}

// Narrows the cause in three steps: the file is not found, it is for another machine, or it is
// there and does not load. `message` is the text the session failed with, and it is empty when the
// session reported no failure.
void InstallationCheck::LibraryFailure(const std::string& step, const std::string& name,
                                       const std::string& message) {
    const std::string own = BitnessOf(OwnMachine());
    const auto found = FindLibrary(name, folder_);
    if (!found)
        return report_.Fail(step,
                            Quoted(name) +
                                " not found in the host's folder, the system folders or PATH (" +
                                message + ")",
                            "copy the " + own + " " + name + " into the host's folder");
    const auto machine = FileMachine(*found);
    // A file whose machine cannot be read goes on to the load below, where the system gives the
    // reason.
    if (machine && *machine != OwnMachine())
        return report_.Fail(step,
                            *found + " is a " + MachineName(*machine) + " library; the host is " +
                                MachineName(OwnMachine()) + " (" + message + ")",
                            "replace it by the " + own + " " + name);
    // Loaded again only to learn the loader's reason.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // Loaded by name, so the loader's own search applies. The error mode set above keeps Windows
    // from showing a message box about the failure, which would hold up a console program until
    // someone answers it.
    const HMODULE again = LoadLibraryA(name.c_str());
    // Read before SetErrorMode runs again, since a later API call may overwrite the thread's last
    // error.
    const DWORD error = GetLastError();
    SetErrorMode(previous);
    // If the library loads this time, the system has no error to give and the session's message is
    // used instead.
    const std::string reason = again ? message : SystemMessage(error);
    report_.Fail(step, *found + " does not load: " + reason,
                 "install it with the files it needs (its kit's runtime DLLs)");
}

bool InstallationCheck::Attach() {
    const db::TStringList& params = connection_.Params;
    const std::string role = text::Trim(params.Values("RoleName"));
    // Goes into both the ok and the failure line, so it names the database, user and role but not
    // the password. An empty role is left out altogether.
    const std::string who = text::Trim(params.Values("Database")) + " as user " +
                            text::Trim(params.Values("User_Name")) +
                            (role.empty() ? "" : ", role " + role);
    try {
        connection_.Attach();
    } catch (const std::exception& e) {
        report_.Fail("attach", who + ": " + e.what(),
                     "check Database, User_Name and Password in [" + connection_.ConnectionName +
                         "] and that the database server runs and is reachable");
        return false;
    }
    report_.Ok("attach", who);
    return true;
}

// Reads the first column only, and a NULL becomes an empty string. The statement is local, so it
// is gone before Rights rolls its transaction back.
std::vector<std::string> InstallationCheck::Query(const std::string& sql) {
    db::TSQLStatement statement = connection_.Prepare(sql);
    statement.Execute();
    std::vector<std::string> rows;
    while (statement.Fetch()) rows.push_back(statement.Value(0).value_or(""));
    return rows;
}

void InstallationCheck::ServerVersion() {
    try {
        // rdb$database holds exactly one row, which makes it the usual source for selecting a
        // single expression.
        const auto rows =
            Query("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database");
        report_.Ok("server", "Firebird " + (rows.empty() ? "(no version)" : rows.front()));
    } catch (const std::exception& e) {
        // The version is for information, so a failure here counts as kWork and Run goes on to the
        // tables.
        report_.Fail("server", e.what(), "check the server", Reach::kWork);
    }
}

bool InstallationCheck::Tables() {
    try {
        // Opening the heads also opens the lines, through the AfterOpen handler that calls
        // FollowLines. One call therefore covers both tables, and the catch block has to tell
        // which one failed.
        data_.Open();
    } catch (const std::exception& e) {
        // Heads that are not active mean that the first open failed. If they are active, the
        // exception is put down to the lines that were opened after them.
        if (!data_.CDS_DataMaster.Active()) {
            report_.Fail("heads table", std::string("VELMORA_M: ") + e.what(),
                         "make VELMORA_M as the module's schema has it, and let the user read it");
            return false;
        }
        // The heads did open, so their columns are still reported before the failure of the lines.
        Columns("heads table", data_.CDS_DataMaster,
                {&data_.CDS_DataMasterHEAD_NO, &data_.CDS_DataMasterHEAD_NAME});
        report_.Fail("lines table", std::string("VELMORA_S: ") + e.what(),
                     "make VELMORA_S as the module's schema has it, and let the user read it");
        return false;
    }
    Columns("heads table", data_.CDS_DataMaster,
            {&data_.CDS_DataMasterHEAD_NO, &data_.CDS_DataMasterHEAD_NAME});
    Columns("lines table", data_.CDS_DataSub,
            {&data_.CDS_DataSubHEAD_NO, &data_.CDS_DataSubLINE_NO, &data_.CDS_DataSubLINE_NAME});
    return true;
}

// The dialog binds its fields by name and type; a column of another size
// opens, and then cuts or refuses what the user types.
void InstallationCheck::Columns(const std::string& step, const db::TDataSet& dataSet,
                                std::initializer_list<const db::TField*> fields) {
    // The table is derived from the step's text, so "heads table" must be spelled here as in
    // Tables; any other step means VELMORA_S.
    const std::string table = step == "heads table" ? "VELMORA_M" : "VELMORA_S";
    std::vector<std::string> found;
    std::vector<std::string> wrong;
    for (const db::TField* field : fields) {
        for (const db::TColumnDesc& column : dataSet.Columns()) {
            if (!text::SameText(column.name, field->FieldName())) continue;
            const std::string size = std::to_string(column.size);
            found.push_back(column.name + " " + db::FieldTypeName(column.type) + "(" + size + ")");
            // A larger column is as wrong as a smaller one. HEAD_NO of 30 bytes against the
            // field's 20 gives "HEAD_NO holds 30 bytes, the dialog 20". The type is printed but
            // not compared.
            if (column.size != field->Size())
                wrong.push_back(column.name + " holds " + size + " bytes, the dialog " +
                                std::to_string(field->Size()));
        }
    }
    // For the heads this counts the whole table; for the lines it counts those of the current
    // head, because FollowLines selects by HEAD_NO.
    const std::string rows = std::to_string(dataSet.RecordCount()) + " rows";
    if (!wrong.empty())
        return report_.Fail(step, table + ": " + Joined(wrong, "; "),
                            "give the column the dialog's size (alter table " + table +
                                " alter <column> type varchar(<size>))",
                            Reach::kWork);
    report_.Ok(step, table + ": " + Joined(found) + ", as the dialog expects; " + rows);
}

void InstallationCheck::Head() {
    const std::string path = data::SettingsPath(folder_);
    if (!os::FileExists(path))
        return report_.Fail("Velmora.ini", path + " not found: the dialog edits the head \"\"",
                            "make it with the section [Head] and Prod_id=<the head's code>",
                            Reach::kWork);
    const auto bytes = os::ReadWholeFile(path).value_or("");
    // The search is tied to position 0, so it tests whether the file starts with the three bytes
    // of the mark. The result only words the report lines; ReadHeadCode reads the file for itself.
    const std::string encoding = bytes.rfind("\xEF\xBB\xBF", 0) == 0
                                     ? "UTF-8 with byte-order mark"
                                     : "ANSI, code page " + std::to_string(GetACP());
    std::string code;
    try {
        code = data::ReadHeadCode(folder_);
    } catch (const std::exception& e) {
        return report_.Fail("Velmora.ini", path + " (" + encoding + "): " + e.what(),
                            "save it as ANSI, or use characters of the code page only",
                            Reach::kWork);
    }
    if (code.empty())
        return report_.Fail("Velmora.ini", path + " (" + encoding + "): no [Head] Prod_id",
                            "give [Head] the line Prod_id=<the head's code>", Reach::kWork);
    report_.Ok("Velmora.ini", path + " (" + encoding + "): head " + Quoted(code));
    if (data_.CDS_DataMaster.Locate("Head_no", code))
        report_.Ok("head", Quoted(code) + " is in VELMORA_M");
    else
        report_.Ok("head", Quoted(code) + " is not in VELMORA_M: the dialog adds it when it opens");
}

// The user's rights on both tables, as the database grants them: to the
// user, to the role of the connection or to everyone; the tables' owner and
// the administrators have them all. Read in a transaction that is rolled back.
void InstallationCheck::Rights() {
    // Gives one row for each of the two tables that exists: its name, a space and the letters of
    // the rights held, such as "VELMORA_M SIU". list with an empty separator runs the letters
    // together, and coalesce turns the NULL of no grants into an empty text, so the row itself is
    // kept. Rows with a field name are grants on single columns and do not count as rights on the
    // table.
    static const char* const kRights =
        "select trim(r.RDB$RELATION_NAME) || ' ' || "
        "case when current_user = 'SYSDBA' or current_role = 'RDB$ADMIN' "
        "or trim(r.RDB$OWNER_NAME) = current_user then 'SIUD' else coalesce((select "
        "cast(list(distinct trim(p.RDB$PRIVILEGE), '') as varchar(64)) from RDB$USER_PRIVILEGES p "
        "where p.RDB$RELATION_NAME = r.RDB$RELATION_NAME and p.RDB$FIELD_NAME is null "
        "and p.RDB$USER in (current_user, current_role, 'PUBLIC')), '') end "
        "from RDB$RELATIONS r where r.RDB$RELATION_NAME in ('VELMORA_M', 'VELMORA_S') "
        "order by 1";
    const std::string user = text::Trim(connection_.Params.Values("User_Name"));
    std::vector<std::string> rows;
    // The same descriptor goes to StartTransaction and Rollback, so both mean the same
    // transaction.
    const db::TTransactionDesc desc = connection_.TransactionDesc();
    try {
        connection_.StartTransaction(desc);
        rows = Query(kRights);
        connection_.Rollback(desc);
    } catch (const std::exception& e) {
        return report_.Fail("rights", e.what(), "let the user read the system tables",
                            Reach::kWork);
    }
    static const struct {
        char letter;
        const char* word;
    } kKinds[] = {{'S', "read"}, {'I', "add"}, {'U', "change"}, {'D', "delete"}};
    std::vector<std::string> held;
    std::vector<std::string> missing;
    for (const std::string& row : rows) {
        // Split at the first space: "VELMORA_M SIU" gives the table VELMORA_M and the letters SIU.
        // The query puts the space there even when no letters follow.
        const std::string table = row.substr(0, row.find(' '));
        const std::string letters = row.substr(row.find(' ') + 1);
        std::vector<std::string> yes, no;
        // Each kind lands in exactly one of the two lists. SIU puts read, add and change in `yes`
        // and delete in `no`, which adds "delete in VELMORA_M" to `missing`. Letters for other
        // privileges are ignored.
        for (const auto& kind : kKinds)
            (letters.find(kind.letter) != std::string::npos ? yes : no).push_back(kind.word);
        held.push_back(table + " " + (yes.empty() ? "nothing" : Joined(yes)));
        if (!no.empty()) missing.push_back(Joined(no) + " in " + table);
    }
    // One right lacking on either table fails the step, but as kWork: Tables has already opened
    // both, so what suffers is the later work.
    if (!missing.empty())
        return report_.Fail(
            "rights", "user " + user + " may not " + Joined(missing, "; "),
            "grant select, insert, update, delete on VELMORA_M and VELMORA_S to " + user,
            Reach::kWork);
    report_.Ok("rights", "user " + user + ": " + Joined(held, "; "));
}

}  // namespace check
