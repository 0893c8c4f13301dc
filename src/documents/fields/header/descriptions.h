#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// What a typed item description means for an item without a code: the item of the code list with that
/// description (in capitals), or a refusal when there is none.
enum class DescriptionFound { FreeText, Filled, Unknown };
DescriptionFound describedItem(EditedDocument& doc, Record& item);

/// `V_POPIS`(item window): free text on an item with a code; otherwise the described code-list item fills the
/// line, and an unknown description opens the code list on the code field.
bool V_POPIS(const QString& itemWindow);

/// The caption of a control from POPISY.BUT in `folder`: its caption and window caption, or none. A line
/// with only one ";" gives a caption alone.
struct FileCaption {
    QString caption;
    std::optional<QString> windowCaption;
};
std::optional<FileCaption> captionFromFile(const QString& folder, const QString& control);

/// Whether the program has the caption table MAIN\SYCAPT00 open (as `sycapt`); POPISY.BUT is not read then.
bool hasCaptionTable();
/// The caption and window caption of a control in the caption table: under the current unit of the current
/// module and the control's name when `byUnit` and there is one, else under the name alone. None when the
/// table is not open or has neither.
std::optional<FileCaption> captionFromTable(const QString& control, bool byUnit);

} // namespace tavelorn
