#pragma once

#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

#include <utility>
#include <vector>

namespace tavelorn {

/// The caption table of MAIN\, open under `sycapt` as the program finds it, renaming each control named (its
/// CONTROLID, such as "01LPFVKOD") to its caption.
inline void renameCaptions(const std::vector<std::pair<QString, QString>>& captions) {
    Database& main = Database::at("MAIN\\");
    main.create({"SYCAPT00",
                 {{"CONTROLID", FieldType::Text, 20},
                  {"CAPTION", FieldType::Text, 50},
                  {"WINCAPT", FieldType::Text, 50}},
                 {{"CONTROLID", "CONTROLID"}}});
    const Field<QString> controlid{"CONTROLID"}, caption{"CAPTION"};
    Cursor rows = main.open("SYCAPT00");
    for (const auto& [control, text] : captions)
        rows.insert({{controlid, control}, {caption, text}});
    workAreas::add("sycapt", main.open("SYCAPT00", "CONTROLID"));
}

} // namespace tavelorn
