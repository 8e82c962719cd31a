/*
 * Builds parameterised SQL for writing pending changes and for counting matching rows, and finds
 * the table a select reads from. The builders walk the columns by position and match each to the
 * value at the same index; a value list shorter than the columns counts as null beyond its end.
 * Marks and parameters are appended together, so the nth '?' belongs to the nth parameter.
 * Updates, deletes and counts share one where clause, so they identify a row in the same way.
 */
#include "db/UpdateSql.h"

#include <cctype>

#include "base/Text.h"

namespace db::sql {
namespace {

// The cast matters because isalnum is undefined for a negative char, which bytes above 127 give
// where char is signed.
bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$';
}

// Appends "name = ?" / "name is null" for every column, joined by "and",
// and the row limit.
void AppendRowTests(std::string& sql, TParamValues& params, const std::vector<TColumnDesc>& columns,
                    const TRowValues& old, char quote, bool firstRowOnly) {
    sql += " where ";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += " and ";
        sql += QuoteName(columns[i].name, quote);
        // A null needs its own test, since "= ?" bound to NULL matches no row in SQL. Old values
        // (7, null) for columns A and B give "A = ? and B is null" with the single parameter 7.
        if (i < old.size() && old[i]) {
            sql += " = ?";
            params.push_back(old[i]);
        } else {
            sql += " is null";
        }
    }
    if (firstRowOnly) sql += " rows 1";
}

}  // namespace

std::string QuoteName(std::string_view name, char quote) {
    if (quote == 0) return std::string(name);
    std::string out(1, quote);
    // Doubling keeps an embedded quote from ending the name: a"b becomes "a""b".
    for (char c : name) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

// Scans word by word, stepping over quoted text and comments, so a "from" inside either is not
// taken for the keyword.
std::string TableFromSelect(std::string_view select) {
    size_t i = 0, n = select.size();
    auto skipQuoted = [&](char q) {
        // A doubled quote stays inside the text. Without a closing quote the index ends past n,
        // which also ends the outer loop.
        for (++i; i < n; ++i) {
            if (select[i] != q) continue;
            if (i + 1 < n && select[i + 1] == q) {
                ++i;
                continue;
            }
            break;
        }
        ++i;
    };
    while (i < n) {
        char c = select[i];
        if (c == '\'' || c == '"') {
            skipQuoted(c);
        } else if (c == '-' && i + 1 < n && select[i + 1] == '-') {
            i = select.find('\n', i);
            if (i == std::string_view::npos) return {};
        } else if (c == '/' && i + 1 < n && select[i + 1] == '*') {
            i = select.find("*/", i + 2);
            if (i == std::string_view::npos) return {};
            i += 2;
        } else if (IsNameChar(c)) {
            size_t start = i;
            while (i < n && IsNameChar(select[i])) ++i;
            // The whole word is compared, so a column such as from_date does not match.
            if (!text::SameText(select.substr(start, i - start), "from")) continue;
            while (i < n && std::isspace(static_cast<unsigned char>(select[i]))) ++i;
            if (i < n && select[i] == '"') {
                std::string name;
                for (++i; i < n; ++i) {
                    if (select[i] == '"') {
                        if (i + 1 < n && select[i + 1] == '"') {
                            name += '"';
                            ++i;
                            continue;
                        }
                        return name;
                    }
                    name += select[i];
                }
                return {};
            }
            start = i;
            while (i < n && IsNameChar(select[i])) ++i;
            // "from sales" gives SALES. When something other than a name follows, as in "from
            // (select", the result is empty and no later "from" is tried.
            return text::UpperCase(select.substr(start, i - start));
        } else {
            ++i;
        }
    }
    return {};
}

TStatementText InsertStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote) {
    TStatementText out;
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        // The assigned flag decides where there is one, so a null set on purpose is written.
        // Without a flag, only a value that is not null counts as given.
        bool given = i < change.assigned.size()
                         ? change.assigned[i]
                         : (i < change.newValues.size() && change.newValues[i]);
        if (!given) continue;
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += QuoteName(columns[i].name, quote);
        marks += '?';
        out.params.push_back(i < change.newValues.size() ? change.newValues[i] : FieldValue());
    }
    out.text = "insert into " + QuoteName(table, quote);
    // With no column given, an empty column list would be invalid SQL, so the row is made from the
    // table's defaults.
    out.text += names.empty() ? " default values" : " (" + names + ") values (" + marks + ")";
    return out;
}

TStatementText UpdateStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly) {
    TStatementText out;
    std::string sets;
    for (size_t i = 0; i < columns.size(); ++i) {
        const FieldValue& before = i < change.oldValues.size() ? change.oldValues[i] : FieldValue();
        const FieldValue& after = i < change.newValues.size() ? change.newValues[i] : FieldValue();
        // Unchanged columns stay out of the set list but are still tested in the where clause. For
        // A and B changing from (1, null) to (1, x), this gives "set B = ? where A = ? and B is
        // null" with parameters x, 1.
        if (before == after) continue;
        if (!sets.empty()) sets += ", ";
        sets += QuoteName(columns[i].name, quote) + " = ?";
        out.params.push_back(after);
    }
    // Callers must check for empty text, which means there is nothing to run.
    if (sets.empty()) return TStatementText{};
    out.text = "update " + QuoteName(table, quote) + " set " + sets;
    // Must follow the set list, because its parameters come after the new values in the text.
    AppendRowTests(out.text, out.params, columns, change.oldValues, quote, firstRowOnly);
    return out;
}

TStatementText DeleteStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly) {
    TStatementText out;
    out.text = "delete from " + QuoteName(table, quote);
    AppendRowTests(out.text, out.params, columns, change.oldValues, quote, firstRowOnly);
    return out;
}

TStatementText CountStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                              const TRowValues& values, char quote) {
    TStatementText out;
    out.text = "select count(*) from " + QuoteName(table, quote);
    // No row limit here, so the count covers every matching row and can show duplicates.
    AppendRowTests(out.text, out.params, columns, values, quote, false);
    return out;
}

TStatementText ChangeStatement(std::string_view table, const std::vector<TColumnDesc>& columns,
                               const TPendingChange& change, char quote, bool firstRowOnly) {
    switch (change.kind) {
        case ukInsert:
            return InsertStatement(table, columns, change, quote);
        case ukModify:
            return UpdateStatement(table, columns, change, quote, firstRowOnly);
        case ukDelete:
            return DeleteStatement(table, columns, change, quote, firstRowOnly);
    }
    return TStatementText{};
}

}  // namespace db::sql
