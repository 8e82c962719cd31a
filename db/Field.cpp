/*
 * Passes a field's reads and writes on to its dataset, which finds the value of the current
 * record. Reads get a view that may be null and copy it; writes go through SetFieldValue, with
 * assigned text first passing Normalize.
 */
#include "db/Field.h"

#include "db/DataSet.h"

namespace db {

const char* FieldTypeName(TFieldType type) {
    switch (type) {
        case TFieldType::ftString:
            return "String";
        case TFieldType::ftInteger:
            return "Integer";
        case TFieldType::ftFloat:
            return "Float";
        case TFieldType::ftBCD:
            return "BCD";
        case TFieldType::ftDate:
            return "Date";
        case TFieldType::ftTime:
            return "Time";
        case TFieldType::ftDateTime:
            return "DateTime";
        case TFieldType::ftBlob:
            return "Blob";
        case TFieldType::ftBoolean:
            return "Boolean";
        case TFieldType::ftUnknown:
            break;
    }
    // Serves ftUnknown and also a value outside the enumeration, so the result is never null.
    return "Unknown";
}

TField::TField(TDataSet& dataset, std::string fieldName, TFieldType type)
    : dataset_(&dataset), field_name_(std::move(fieldName)), type_(type) {}

FieldValue TField::Value() const {
    const TValueView value = dataset_->CurrentValue(*this);
    // The view only refers to bytes held elsewhere, so they are copied; the result stays valid
    // when the record changes.
    return value ? FieldValue(std::string(*value)) : std::nullopt;
}

std::string TField::AsString() const {
    const TValueView value = dataset_->CurrentValue(*this);
    // Null and stored empty text both give "" here; IsNull() or Value() tells them apart.
    return value ? std::string(*value) : std::string();
}

bool TField::IsNull() const {
    return !dataset_->CurrentValue(*this).has_value();
}

void TField::SetAsString(std::string_view text) {
    // Normalize is virtual, so a derived field can change what is stored; Clear() bypasses it.
    dataset_->SetFieldValue(*this, Normalize(text));
}

void TField::Clear() {
    dataset_->SetFieldValue(*this, std::nullopt);
}

void TField::FocusControl() {
    dataset_->DataEvent(deFocusControl, reinterpret_cast<std::intptr_t>(this));
}

FieldValue TField::Normalize(std::string_view text) const {
    // Makes SetAsString("") store the same null as Clear().
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

}  // namespace db
