// A text field. Its size is a byte count of ANSI text: an assigned text is
// cut to that many bytes, never inside a double-byte character. Empty text is
// no value (null), so a required text field refuses it.
#pragma once

#include "db/Field.h"

namespace db {

class TStringField : public TField {
public:
    TStringField(TDataSet& dataset, std::string fieldName, int size = 20);

    // Any text column serves; text sizes are not compared.
    bool AcceptsColumnType(TFieldType type) const override { return type == TFieldType::ftString; }

protected:
    FieldValue Normalize(std::string_view text) const override;
};

}  // namespace db
