#pragma once

#include "consistency/inspection.h"

namespace tavelorn::consistency {

/// Caps the levels of requests at their quantity, and tests the levels of the stock state.
void TESTSKPZ(Inspection& run);
/// Tests the received, issued and stocked quantities of the stock state.
void TESTSKZB(Inspection& run);
/// Tests the states of serial numbers.
void TESTSCHB(Inspection& run);
/// Tests that layers have lost what was drawn on them, and that every issue has drawn on one.
void TESTFIFO(Inspection& run);
/// Tests that a product costs what went into it.
void TESTVYRO(Inspection& run);

/// Moves deliveries that are filed under another kind of document to their delivery note.
void checkStrayDeliveries(Inspection& run, const Unit& stock);

/// After a layer has been repaired.
void settleSerialState(Inspection& run, const Unit& stock, const Record& layer);

} // namespace tavelorn::consistency
