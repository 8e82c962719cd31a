// A field of a dataset: the metadata of one column as the rest of the system
// sees it, and access to that column's value in the dataset's current record.
//
// A field holds no value itself; it reads and writes the current record of
// its dataset (the edit buffer while the dataset edits or inserts). Fields are
// owned by their dataset (TDataSet::AddField).
//
// Values are 8-bit text in the ANSI code page, or null. Empty text given to
// a field is no value: AsString() of a null field is "", and assigning ""
// clears the field. A value read from the database stays as it is stored,
// so empty text that another program wrote is kept (and found) as such.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {

class TDataSet;

// A stored value: text bytes, or null (std::nullopt).
using FieldValue = std::optional<std::string>;

enum class TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftFloat,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftBoolean
};

// "String", "Integer", ... as used in the binding messages.
const char* FieldTypeName(TFieldType type);

class TField {
public:
    TField(TDataSet& dataset, std::string fieldName, TFieldType type);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return *dataset_; }
    const std::string& FieldName() const { return field_name_; }
    TFieldType DataType() const { return type_; }

    // Position among the dataset's fields (0-based, declaration order).
    int Index() const { return index_; }

    // Size in bytes (text fields); 0 where it does not apply.
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }

    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool readOnly) { read_only_ = readOnly; }

    // Title in grids and name in messages; the field name when none is set.
    std::string DisplayLabel() const {
        return display_label_.empty() ? field_name_ : display_label_;
    }
    void SetDisplayLabel(std::string label) { display_label_ = std::move(label); }
    // Width in characters for a grid column without a width of its own; the
    // size when none is set.
    int DisplayWidth() const { return display_width_ > 0 ? display_width_ : size_; }
    void SetDisplayWidth(int width) { display_width_ = width; }

    // The value in the current record ("" and true when there is none, or
    // when the dataset is closed or empty).
    std::string AsString() const;
    bool IsNull() const;
    FieldValue Value() const;

    // Assign in the current record; the dataset must be editing or inserting.
    // Text is cut to the field's size; empty text clears the field.
    void SetAsString(std::string_view text);
    void Clear();

    // True for a column of `type` that this field may be bound to.
    virtual bool AcceptsColumnType(TFieldType type) const { return type == type_; }

    // Asks the controls that show this field to take the focus.
    void FocusControl();

protected:
    // The value to store for assigned text (cut, empty text as null).
    virtual FieldValue Normalize(std::string_view text) const;

private:
    friend class TDataSet;
    TDataSet* dataset_;
    std::string field_name_;
    TFieldType type_;
    int index_ = -1;
    int column_ = -1;
    int size_ = 0;
    bool required_ = false;
    bool read_only_ = false;
    std::string display_label_;
    int display_width_ = 0;
};

}  // namespace db
