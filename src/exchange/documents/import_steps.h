#pragma once

#include "exchange/documents/import_run.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

/// The most frequent non-empty value of a field in a table, worked out once per table and field in a run.
QString VRATBEZNE(ImportRun& run, Cursor& table, const QString& field);
/// Replaces the document's texts by the rows of the file; the rows of a kind are numbered from "0".
void SaveDesc(const Unit& unit, const std::vector<Record>& texts, const DocumentNumber& document);
/// Merges the imported ledger lines by the sender's key and cancels the imported lines the sender dropped.
void SaveKohb(const Unit& unit, std::vector<Record> lines, const DocumentNumber& document);
/// Drops the lines whose account the chart does not have.
void KONTRIMPUCTY(const Unit& unit, std::vector<Record>& lines);
/// Completes the items before they are written, and adds the stock and work items the firm lacks.
void KONTRKODY(ImportRun& run, const Unit& unit, Cursor& items);
/// Hands the items to the installation's own check IOKONTRIMP, when the run asks for it; the check may change
/// the working copies before they are written.
void KONTRIMPDOKLAD(const ImportRun& run, const DocumentNumber& document, Cursor& items, Cursor& serials);
/// Writes the serviced device that the document carried, keeping who entered it and the fields the file
/// lacks.
void saveDevice(const Unit& unit, const Record& device, const RecordLayout& layout);
/// Whether every item that the file holds (`sent`, by key) was stored as it came and every item that the
/// import cancelled is cancelled; counts and logs the outcome.
bool KONTRULOZENE(ImportRun& run, const Unit& unit, const Cursor& items, const QStringList& sent,
                  const DocumentNumber& document, const QString& senders);

} // namespace tavelorn
