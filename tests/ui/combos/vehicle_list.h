/*
 * Builds the shared vehicle list that the suggestion tests read: it points the firm's record to
 * SPOL\, makes the folder and its database, describes the list in OVERCISL and fills it. It is
 * meant to run once per test, before a window with a suggestion box opens.
 */
#pragma once

#include "core/open_tables.h"
#include "handles/overcisl.h"
#include "handles/symain.h"
#include "platform/files/files.h"

#include <utility>
#include <vector>

namespace tavelorn {

/// The firm's shared code list of vehicles in SPOL\, SPZ with its driver RIDIC, described in OVERCISL, with
/// these plates and drivers.
inline void addVehicleList(const std::vector<std::pair<const char*, const char*>>& vehicles) {
    const auto text = [](const QString& name, int width) {
        return FieldDefinition{name, FieldType::Text, width};
    };
    // The path is stored before the folder and its database are made, so that all three agree on
    // SPOL\.
    openTable(symain::table).update({{symain::pathz, "SPOL\\"}});
    makeFolder("SPOL");
    Database& folder = Database::atOrCreate("SPOL\\");
    folder.create(
        {"OVERCISL",
         {text("CISELNIK", 20), text("POLE1", 10), text("CAPT1", 30), FieldDefinition::parse("LEN1", "I 3"),
          text("POLE2", 10), text("CAPT2", 30), FieldDefinition::parse("LEN2", "I 3")},
         {{"CISELNIK", "CISELNIK"}}});
    // CAPT1 is left out while CAPT2 is set, so the list covers both a field without a caption and
    // one with it.
    folder.open("OVERCISL")
        .insert({{overcisl::ciselnik, "SPZ"},
                 {overcisl::pole1, "SPZ"},
                 {overcisl::len1, 8},
                 {overcisl::pole2, "RIDIC"},
                 {overcisl::capt2, "Řidič"},
                 {overcisl::len2, 20}});
    folder.create({"SPZ", {text("SPZ", 8), text("RIDIC", 20)}});
    for (const auto& [plate, driver] : vehicles)
        folder.open("SPZ").insert({Change::named("SPZ", plate), Change::named("RIDIC", driver)});
}

} // namespace tavelorn
