#include "db/StringField.h"

#include "os/CodePage.h"

namespace db {

TStringField::TStringField(TDataSet& dataset, std::string fieldName, int size)
    : TField(dataset, std::move(fieldName), TFieldType::ftString) {
    SetSize(size);
}

FieldValue TStringField::Normalize(std::string_view text) const {
    // Cut by whole characters, so a double-byte character is never split.
    return TField::Normalize(os::TruncateAnsi(text, static_cast<size_t>(Size())));
}

}  // namespace db
