// The persistent fields of the head and line datasets: the column of
// VELMORA_M or VELMORA_S each holds, its size in bytes, whether it must have
// a value, its title and its display width in characters. The dialog's
// datasets are made from these, and so are the tests' datasets shaped like
// them.
#pragma once

#include "db/DataSet.h"
#include "db/StringField.h"

namespace data {

struct FieldDefinition {
    const char* name;
    int size;
    bool required;
    const char* labelUtf8;  // nullptr: the field's name
    int displayWidth;
};

inline constexpr FieldDefinition kHeadNo{"HEAD_NO", 20, true, "代號", 20};
inline constexpr FieldDefinition kHeadName{"HEAD_NAME", 50, false, "說明", 27};
inline constexpr FieldDefinition kLineHeadNo{"HEAD_NO", 20, true, nullptr, 20};
inline constexpr FieldDefinition kLineNo{"LINE_NO", 2, true, "序", 2};
inline constexpr FieldDefinition kLineName{"LINE_NAME", 100, false, "內容", 100};

// Adds the string field `definition` describes to `dataSet`.
db::TStringField& AddField(db::TDataSet& dataSet, const FieldDefinition& definition);

}  // namespace data
