/*
 * Turns a FieldDefinition into a string field of a dataset, converting its UTF-8 title, if it has
 * one, to the ANSI code page.
 */
#include "data/Fields.h"

#include "os/CodePage.h"

namespace data {

db::TStringField& AddField(db::TDataSet& dataSet, const FieldDefinition& definition) {
    auto& field = dataSet.AddField<db::TStringField>(definition.name, definition.size);
    field.SetRequired(definition.required);
    if (definition.labelUtf8) field.SetDisplayLabel(os::Utf8ToAnsi(definition.labelUtf8));
    field.SetDisplayWidth(definition.displayWidth);
    return field;
}

}  // namespace data
